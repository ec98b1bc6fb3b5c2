#include "game/data/ContentRoot.h"

#include "engine/platform/Resources.h"

namespace zorbin {

void ContentRoot::EnsureDefault() {
#ifdef ZORBIN_DEFAULT_CONTENT_DIR
    if (Resources::Root().empty()) Resources::SetRoot(ZORBIN_DEFAULT_CONTENT_DIR);
#endif
}

}  // namespace zorbin
