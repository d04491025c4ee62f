#pragma once
// Waiting for a peer from a player command: a server's reply takes real time, so the
// frames run at the real pace (app time and the servers' time agree).
#include <functional>

struct PlayerContext;

/// Runs frames at 60 a second of wall-clock time until `done` or `seconds` have passed
/// (or Ctrl-C/SIGTERM arrived); false when it stopped without `done`.
bool RunUntil(PlayerContext& ctx, const std::function<bool()>& done, double seconds);
