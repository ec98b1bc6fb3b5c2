/*
 * Builds the offer in stages, returning early with whatever is known so far.
 */
#include "game/gameplay/BestRunOffer.h"

#include "game/gameplay/WatchRun.h"
#include "game/services/LocalGameService.h"

namespace zorbin {

BestRunOffer BestRunOffer::For(const std::string& leaderboardID, const std::string& sceneName, const LevelHash& levelHash) {
    BestRunOffer offer;
    const LocalGameService* service = LocalGameService::Instance();
    if (!service || leaderboardID.empty()) return offer;
    offer.run = service->BestRun(leaderboardID);
    if (!offer.run) return offer;
    // A missing callback counts the same as an unreadable level.
    const std::optional<std::uint32_t> hash = levelHash ? levelHash(sceneName) : std::nullopt;
    if (!hash) {
        offer.watchReasonKey = "WatchLevelChanged";
        return offer;
    }
    WatchRun::CanWatch(*offer.run, *hash, offer.watchReasonKey);
    // The checkpoints are found from the run's path, which only means something on its own level.
    if (offer.run->levelHash == *hash && !offer.run->path.empty())
        offer.checkpoints = static_cast<int>(offer.run->splits.size());
    return offer;
}

}  // namespace zorbin
