// The bundle manager in the player's status: the table's size and each loader's state.
#include <ostream>

#include "framework/bundles/ab_manager.h"
#include "platform/engine/core/enum_name.h"
#include "player/commands.h"
#include "player/registry.h"

namespace {
const PlayerStatus kBundleStatus("ABManager", [](PlayerContext& ctx) {
    ABManager* ab = ABManager::Instance();
    if (!ab) {
        ctx.out << "  bundles: no manager\n";
        return;
    }
    ctx.out << "  bundles: " << ab->versions.size() << " in the version table, content server "
            << ABManager::ROOT_PATH << "\n";
    for (auto& loader : ab->fileLoaders)
        ctx.out << "    " << loader->path << " " << engine::EnumName(loader->state)
                << (loader->isStreaming ? " (shipped)" : "") << "\n";
});
}  // namespace

void RegisterBundleStatus() {
    PlayerRegistry::AddStatus(kBundleStatus);
}
