#pragma once
// The running app inside the player: its runtime, the scene, and the frame pacing.
#include <atomic>
#include <memory>

#include "player/commands.h"

namespace engine {
class PrefStore;
class Runtime;
}  // namespace engine

class PlayerApp {
  public:
    PlayerApp(std::shared_ptr<engine::PrefStore> prefs, bool realtime);
    ~PlayerApp();
    /// The app of this process (commands reach it here).
    static PlayerApp* Current();

    /// Builds the scene; `appMode` starts inside the app view.
    void Start(bool appMode);
    /// Runs `seconds` of app time: as fast as possible, or paced at the target frame rate.
    void RunFor(double seconds, const std::atomic<bool>* stop = nullptr);
    void PrintStatus(PlayerContext& ctx);
    void Stop();

    engine::Runtime& rt() { return *rt_; }
    bool realtime() const { return realtime_; }
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

  private:
    std::unique_ptr<engine::Runtime> rt_;
    bool realtime_;
    bool quit_ = false;
};
