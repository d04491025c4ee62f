/*
 * Registers the ABManager template, reads a text table of bundle versions and loads assets by name
 * through the engine's resources. LoadVersion refills the table before it runs the static
 * delegate, so handlers can read the new entries.
 */
#include "framework/ab_manager.h"

#include "platform/engine/format.h"

namespace {
engine::TemplateRegistrar kTemplate("ABManager",
                                    [](engine::Object& root) { root.AddComponent<ABManager>(); });
const bool kReset =
    (engine::StaticResets::Add([] { ABManager::loadVersionComplete.Clear(); }), true);
}  // namespace

void ABManager::PreLoadLocal(const std::string& assetBundle) {
    MLog::Log("PreLoadLocal Android/" + assetBundle);
}

void ABManager::LoadVersion() {
    versions.clear();
    if (auto* table = runtime().resources().LoadText("version"))
        for (const auto& line : engine::Split(table->text, '\n')) {
            // A line "ui:12:x" stores "12" under "ui"; a line without a colon is skipped, and a
            // repeated name keeps its last value.
            auto parts = engine::Split(engine::Trim(line), ':');
            if (parts.size() >= 2) versions[parts[0]] = parts[1];
        }
    MLog::Log("获取版本信息完成");
    if (!loadVersionComplete.empty()) loadVersionComplete.Invoke();
}

void ABManager::LoadAsset(const std::string& assetBundle, const std::string& assetName,
                          std::function<void(engine::AssetPtr)> complete) {
    (void)assetBundle;
    runtime().resources().LoadAsync(assetName, std::move(complete));
}
