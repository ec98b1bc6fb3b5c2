/*
 * Ties the player's stored wish to be signed in to the state of the game service. Awake subscribes
 * to two events of the service; EnsureAuthentication and ForceAuthentication lead to the service's
 * Authenticate, whose event comes back to authenticationSucceeded, which stores the wish and tells
 * the menu. Signing out takes the same round trip through userSignedOut.
 */
#include "game/services/GooglePlayManager.h"

#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/GameServicesConfig.h"
#include "game/services/AnalyticsService.h"
#include "game/services/LocalGameService.h"

namespace zorbin {

namespace {

void Broadcast(const char* objectName, const char* message) {
    if (GameObject* go = GameObject::Find(objectName)) go->BroadcastMessage(message);
}

}  // namespace

void GooglePlayManager::Awake() { Listen(true); }

void GooglePlayManager::OnDestroy() {
    Listen(false);
    PersistentSingleton<GooglePlayManager>::OnDestroy();
}

// Switching on asks for the service outright, while switching off first checks that the singleton
// is still available, so teardown does not call Instance() for a service that is gone. A repeated
// call with the same state changes nothing, which keeps one subscription per event.
void GooglePlayManager::Listen(bool on) {
    LocalGameService* service = on || LocalGameService::IsSingletonAvailable() ? LocalGameService::Instance() : nullptr;
    if (on == _listening || !service) return;
    _listening = on;
    if (on) {
        _succeededToken = service->AuthenticationSucceededEvent.Add([this](const std::string& id) { authenticationSucceeded(id); });
        _signedOutToken = service->UserSignedOutEvent.Add([this] { userSignedOut(); });
    } else {
        _succeededToken.Reset();
        _signedOutToken.Reset();
    }
}

bool GooglePlayManager::IsAuthenticated() const {
    const LocalGameService* service = LocalGameService::Instance();
    return service && service->IsAuthenticated();
}

// Every call is counted and the first one starts analytics, even when the preference or an
// existing sign-in then stops it before Authenticate.
void GooglePlayManager::EnsureAuthentication() {
    ++_authenticationRequests;
    Log::Info("[Brevanti] Ensuring Authentication!");
    if (!flurryStarted) {
        Log::Info("[Brevanti] starting flurry!");
        AnalyticsService::StartSession(GameServicesConfig::Shared().AnalyticsKey(), false);
        flurryStarted = true;
    }
    if (PreferenceStore::Shared().GetInt(kUseGooglePlayKey, 1) != 1 || IsAuthenticated()) return;
    if (LocalGameService* service = LocalGameService::Instance()) service->Authenticate();
}

void GooglePlayManager::ForceAuthentication() {
    // Written first, because EnsureAuthentication returns early while the preference is not 1.
    PreferenceStore::Shared().SetInt(kUseGooglePlayKey, 1);
    EnsureAuthentication();
}

void GooglePlayManager::ForceSignout() {
    PreferenceStore::Shared().SetInt(kUseGooglePlayKey, 0);
    if (LocalGameService* service = LocalGameService::Instance()) service->SignOut();
}

void GooglePlayManager::authenticationSucceeded(const std::string& userId) {
    Log::Info("[Brevanti] authentication succeeded" + userId);
    PreferenceStore::Shared().SetInt(kUseGooglePlayKey, 1);
    Broadcast("MainMenu", "ActivateGamecenterButton");
}

void GooglePlayManager::authenticationFailed(const std::string& error) {
    Log::Info("[Brevanti] Authentication failed: " + error);
    // A refused sign-in stops the automatic attempts until the player asks again.
    PreferenceStore::Shared().SetInt(kUseGooglePlayKey, 0);
    Broadcast("Main", "UncheckGooglePlay");
}

void GooglePlayManager::userSignedOut() {
    PreferenceStore::Shared().SetInt(kUseGooglePlayKey, 0);
    Broadcast("MainMenu", "DeactivateGamecenterButton");
}

}  // namespace zorbin
