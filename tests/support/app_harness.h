#pragma once
// A started app for tests: a runtime on a manual clock and an in-memory (or given)
// store, the scene, and a trace of every bus event as "Type.Member(args)".
#include <memory>
#include <string>
#include <vector>

#include "app/app_scene.h"
#include "framework/core/event_manager.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"

struct AppHarness {
    explicit AppHarness(std::shared_ptr<engine::PrefStore> prefs = nullptr,
                        engine::DateTime now = engine::DateTime::Make(2025, 3, 5, 14, 7, 9),
                        std::string dataPath = "")
        : clock(std::make_shared<engine::ManualClock>(now)) {
        engine::Runtime::Options o;
        o.clock = clock;
        o.persistentDataPath = std::move(dataPath);
        o.prefs = prefs ? prefs : std::make_shared<engine::MemoryPrefStore>();
        rt = std::make_unique<engine::Runtime>(o);
        EventManager::SetObserver(
            [this](const std::string& type, const std::string& member, const std::string& args) {
                events.push_back(type + "." + member + "(" + args + ")");
            });
    }
    ~AppHarness() { EventManager::SetObserver(nullptr); }

    void Build(const AppSceneConfig& cfg = {}) { BuildAppScene(*rt, cfg); }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) rt->Step(dt);
    }
    void Seconds(double s, float dt = 1.0f / 60) { rt->RunFor(s, dt); }
    /// Steps frames until `e` has been sent (at most `maxFrames`); false if it never was.
    bool FramesUntil(const std::string& e, int maxFrames = 1000, float dt = 1.0f / 60) {
        for (int i = 0; i < maxFrames && IndexOf(e) < 0; ++i) rt->Step(dt);
        return IndexOf(e) >= 0;
    }
    /// Index of the first event equal to `e`, or -1.
    int IndexOf(const std::string& e) const {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i] == e) return static_cast<int>(i);
        return -1;
    }
    int CountOf(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e;
        return n;
    }

    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::Runtime> rt;
    std::vector<std::string> events;
};
