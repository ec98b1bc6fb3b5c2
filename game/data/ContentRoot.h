#pragma once

namespace zorbin {

// Points Resources at the build's content folder when nothing (the app, the test runner's
// ZORBIN_CONTENT_DIR) has chosen one, so the authored data loads from the build tree.
class ContentRoot final {
public:
    static void EnsureDefault();
};

}  // namespace zorbin
