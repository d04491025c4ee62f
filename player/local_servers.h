#pragma once
// The app server and the AI talk for a player given no servers: a small server on
// this machine's loopback, inside the player's own process, that keeps its users
// and chat lines in memory for the run. A first run then reaches no outside host.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class LoopbackServer;
}

class LocalServers {
  public:
    /// `now`: the time in seconds since the epoch the records carry.
    explicit LocalServers(std::function<double()> now);
    ~LocalServers();
    /// False when no loopback server could be started (the app then keeps its
    /// deployment's addresses).
    bool Start();
    /// "http://127.0.0.1:PORT", or "" when not started.
    std::string baseUrl() const;

  private:
    struct State;
    std::shared_ptr<State> state_;
    std::function<double()> now_;
    std::unique_ptr<engine::LoopbackServer> server_;
};
