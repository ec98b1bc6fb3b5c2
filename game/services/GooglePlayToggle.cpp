/*
 * Links a menu switch and GooglePlayManager: Start shows the current sign-in state, and later
 * changes of the switch go through ValueChanged to a forced sign-in or sign-out.
 */
#include "game/services/GooglePlayToggle.h"

#include "engine/ui/Toggle.h"
#include "game/services/GooglePlayManager.h"

namespace zorbin {

void GooglePlayToggle::Awake() {
    RegisterMessage("UncheckGooglePlay", [this](const std::string&) {
        if (Toggle* t = _toggle.Get()) t->SetIsOn(false);
    });
}

void GooglePlayToggle::Start() {
    Toggle* toggle = _toggle.Get();
    if (!toggle) return;
    _token = toggle->onValueChanged.Add([this](bool on) { ValueChanged(on); });
    _listening = true;
    GooglePlayManager* play = GooglePlayManager::Instance();
    // Set without notifying, since ValueChanged(false) would run ForceSignout and store the
    // player's wish as no.
    toggle->SetIsOnWithoutNotify(play && play->IsAuthenticated());
}

void GooglePlayToggle::OnDestroy() {
    if (Toggle* toggle = _toggle.Get(); toggle && _listening) _token.Reset();
    _listening = false;
}

void GooglePlayToggle::ValueChanged(bool on) {
    GooglePlayManager* play = GooglePlayManager::Instance();
    if (!play) return;
    if (!on) play->ForceSignout();
    else if (!play->IsAuthenticated()) play->ForceAuthentication();
}

}  // namespace zorbin
