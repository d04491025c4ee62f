/*
 * Wraps each route's handler so that it only sees a query that has been parsed. Add registers a
 * GET route that cuts the raw query out of the target, runs ParseQuery and passes the pairs on as
 * Args. Handlers refuse a request by throwing Bad, which becomes a 400; any other standard
 * exception becomes a 500 and a log line.
 */
#include "server/routes.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <thread>
#include <utility>

namespace server {

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Bytes that are not valid UTF-8 are replaced in the output; the default error handler would throw
// instead.
std::string Dump(const json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<long long> Number(const std::string& text, long long lo, long long hi) {
    // At most 18 characters keeps the value under 10^18, so stoll below cannot overflow and throw.
    if (text.empty() || text.size() > 18) return std::nullopt;
    size_t i = text[0] == '-' ? 1 : 0;
    // A lone "-" has no digits, and stoll would throw on it.
    if (i == text.size()) return std::nullopt;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    long long v = std::stoll(text);
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

void Reply(httplib::Response& res, const json& j) {
    res.set_content(Dump(j), "application/json; charset=utf-8");
}

void BadQuery(httplib::Response& res, const std::string& why) {
    res.status = 400;
    res.set_content("bad request: " + why + "\n", "text/plain; charset=utf-8");
}

bool Routes::Faulty(httplib::Response& res) const {
    // "slow" only delays: the function still returns false and the route answers as usual.
    if (fault == "slow") std::this_thread::sleep_for(std::chrono::seconds(3));
    if (fault == "malformed") {
        res.set_content("{\"ok\":true,\"msg\":", "application/json");
        return true;
    }
    return false;
}

void Routes::Add(const std::string& path, bool appPath, Handler fn) {
    srv.Get(path, [this, fn, appPath](const httplib::Request& req, httplib::Response& res) {
        if (appPath && Faulty(res)) return;
        // The target is still percent-encoded here, so an encoded "&" inside a value does not
        // split it.
        const auto q = req.target.find('?');
        std::string err;
        auto pairs = ParseQuery(q == std::string::npos ? "" : req.target.substr(q + 1), &err);
        if (!pairs) return BadQuery(res, err);
        // Bad is itself a std::exception, so its handler must stay first or refusals would turn
        // into 500s.
        try {
            fn(Args{std::move(*pairs)}, req, res);
        } catch (const Bad& b) {
            BadQuery(res, b.what());
        } catch (const std::exception& e) {
            res.status = 500;
            res.set_content("server error\n", "text/plain");
            std::lock_guard lock(logMutex);
            std::cerr << "norra-server: " << e.what() << "\n";
        }
    });
}

// Compares whole path components, so "/a/bc" is not within "/a/b" although the text starts the
// same.
bool Within(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return o == outer.end();
}

}  // namespace server
