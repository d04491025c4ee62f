// The bundle manager in the player's status: the table's size and each loader's state,
// with the reason when its load failed.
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
            << *ABManager::ROOT_PATH << "\n";
    for (auto& loader : ab->fileLoaders) {
        // A shipped bundle that could not be opened completes all the same (as Loaded,
        // with nothing in it): what happened is that it failed.
        const bool failed = !loader->error.empty();
        const ABLoadState shown = failed ? ABLoadState::LoadError : loader->state;
        ctx.out << "    " << loader->path << " " << engine::EnumName(shown)
                << (loader->isStreaming ? " (shipped)" : "");
        if (failed) ctx.out << ": " << loader->error;
        ctx.out << "\n";
    }
});
}  // namespace

void RegisterBundleStatus() {
    PlayerRegistry::AddStatus(kBundleStatus);
}
