#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/core/PersistentSingleton.h"

namespace zorbin {

// Keeps the player signed in to the game service (the local one of this build, where sign-in
// always succeeds) and starts the analytics session once per run. The player's wish to be
// signed in is the preference "USE_GOOGLE_PLAY" (absent counts as yes).
class GooglePlayManager final : public PersistentSingleton<GooglePlayManager> {
public:
    static constexpr const char* kUseGooglePlayKey = "USE_GOOGLE_PLAY";

    void Awake() override;
    void OnDestroy() override;

    void EnsureAuthentication();
    void ForceAuthentication();
    void ForceSignout();
    bool IsAuthenticated() const;

    // The game service's notifications.
    void authenticationSucceeded(const std::string& userId);
    void authenticationFailed(const std::string& error);
    void userSignedOut();

    int AuthenticationRequests() const { return _authenticationRequests; }

    bool flurryStarted = false;

private:
    void Listen(bool on);

    int _authenticationRequests = 0;
    bool _listening = false;
    Subscription _succeededToken;
    Subscription _signedOutToken;
};

}  // namespace zorbin
