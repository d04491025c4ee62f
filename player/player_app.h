#pragma once
// The running app inside the player: its runtime, the scene, and the frame pacing.
#include <chrono>
#include <cstdint>
#include <functional>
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
    /// What the "status" command shows: the status as printed, unless the program
    /// shows it its own way (as one JSON line).
    void ShowStatus(PlayerContext& ctx) { statusShower ? statusShower(ctx) : PrintStatus(ctx); }
    std::function<void(PlayerContext&)> statusShower;
    void Stop();

    engine::Runtime& rt() { return *rt_; }
    /// The app's time; after Stop, the time it stopped at.
    double appTime() const;
    bool realtime() const { return realtime_; }
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    /// Runs one frame at the real pace (the target frame rate of wall-clock time,
    /// whatever the run's pace): the frames between an interactive session's commands.
    /// The first one after other frames waits one frame.
    void RunPacedFrame();

    /// Ctrl-C (SIGINT) and SIGTERM from now on only set the interrupt flag, which
    /// every run of frames reads after each frame. `again`: every later one does the
    /// same (an interactive session decides what it ends); else a second one ends
    /// the process as usual.
    static void CatchInterrupts(bool again = false);
    /// The signal that interrupted the run, or 0.
    static int interruptedBy();
    /// How many signals arrived since the last ClearInterrupt.
    static int interruptCount();
    /// Forgets the interrupt (the command it stopped has ended).
    static void ClearInterrupt();

  private:
    std::unique_ptr<engine::Runtime> rt_;
    bool realtime_;
    bool quit_ = false;
    double stoppedAt_ = 0;
    // When the last paced frame ran; unset after other frames.
    std::chrono::steady_clock::time_point lastPaced_{};
};
