#pragma once
// The running app inside the player: its runtime, the scene, and the frame pacing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "player/commands.h"

namespace engine {
class PrefStore;
class Runtime;
}  // namespace engine

class PlayerApp {
  public:
    /// `contentRoot`: the shipped content the app reads.
    /// `dataFolder` is the app's own folder (captures go there).
    /// `seed`: the random draws' seed; without one, a seed from the system, so that
    /// each run draws its own numbers (the status prints it for a repeat).
    PlayerApp(std::shared_ptr<engine::PrefStore> prefs, std::string contentRoot, bool realtime,
              std::string dataFolder = {}, std::optional<uint64_t> seed = {});
    ~PlayerApp();
    /// The app of this process (commands reach it here).
    static PlayerApp* Current();

    /// Builds the scene; `appMode` starts inside the app view.
    void Start(bool appMode);
    /// Runs `seconds` of app time: as fast as possible, or paced at the target frame
    /// rate; an interrupt stops it after the frame it arrives in.
    void RunFor(double seconds);
    /// Runs `n` frames of 1/60 s as fast as possible; an interrupt stops it likewise.
    void RunFrames(long long n);
    void PrintStatus(PlayerContext& ctx);
    void Stop();

    engine::Runtime& rt() { return *rt_; }
    /// The app's time; after Stop, the time it stopped at.
    double appTime() const;
    bool realtime() const { return realtime_; }
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    /// Ctrl-C (SIGINT) and SIGTERM from now on only set the interrupt flag, which
    /// every run of frames reads after each frame; a second one ends the process
    /// as usual.
    static void CatchInterrupts();
    /// The signal that interrupted the run, or 0.
    static int interruptedBy();

  private:
    std::unique_ptr<engine::Runtime> rt_;
    bool realtime_;
    bool quit_ = false;
    double stoppedAt_ = 0;
};
