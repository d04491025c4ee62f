#pragma once
// Between the loopback server and the module that serves it with cpp-httplib
// (loopback_httplib.cpp, built as the loadable module norra_loopback). cpp-httplib
// sets OpenSSL up as soon as it is loaded, so the engine binds and listens on the
// port itself and loads the module only when the first connection waits on it: a
// process whose servers are never asked anything never pays for it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/network/http_server.h"

namespace engine::loopback {

/// What to answer: a status, headers, and a body unless there is none at all.
struct Response {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    bool hasContent = false;
    std::string body;
    std::string contentType;
};

/// Called on the module's threads, one call per request.
using Handler = std::function<void(const LoopbackServer::Request&, Response&)>;

/// Serves the connections of a socket that listens already, until it is deleted.
class Backend {
  public:
    virtual ~Backend() = default;
};

/// The module's one entry point:
/// `Backend* norra_loopback_start(const Handler*, int listeningSocket)`. The backend
/// owns the socket from then on and closes it when it stops.
using StartFunction = Backend* (*)(const Handler* handler, int listeningSocket);
inline constexpr const char* kStartSymbol = "norra_loopback_start";

}  // namespace engine::loopback
