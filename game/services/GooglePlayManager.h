#pragma once

#include "game/core/PersistentSingleton.h"

namespace zorbin {

// The game service's sign-in. This build has no service to sign in to: the request is
// counted and nothing else happens.
class GooglePlayManager final : public PersistentSingleton<GooglePlayManager> {
public:
    void EnsureAuthentication() { ++_authenticationRequests; }
    int AuthenticationRequests() const { return _authenticationRequests; }

private:
    int _authenticationRequests = 0;
};

}  // namespace zorbin
