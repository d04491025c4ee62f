// The local data record's main values in the player's status.
#include <ostream>

#include "framework/data/local_data_manager.h"
#include "player/commands.h"
#include "player/registry.h"

namespace {
// One line for the status, read afresh from the record each time it is asked for.
const PlayerStatus kLocalDataStatus("LocalDataManager", [](PlayerContext& ctx) {
    // Status can be asked for before the record is loaded; that is reported as a state, not an
    // error.
    LocalDataManager* m = LocalDataManager::Instance();
    if (!m) {
        ctx.out << "  local data: not loaded\n";
        return;
    }
    ctx.out << "  local data: gold " << m->gold << ", mood " << m->GetMoodValue() << ", energy "
            << m->GetEnergyValue() << ", best score " << m->maxScore << ", random update chances "
            << m->RandomUpdateChance << ", music " << (m->musicEnable() ? "on" : "off") << "\n";
});
}  // namespace

// Adds the entry above, which has no name outside this source, to the registry.
void RegisterLocalDataStatus() {
    PlayerRegistry::AddStatus(kLocalDataStatus);
}
