#pragma once
// The bound on the bytes one connection may send between two replies (a request's
// line, headers and body); see request_guard.cpp.
#include <cstddef>

namespace server {

inline constexpr size_t kMaxUnansweredBytes = 64 * 1024;
/// False in the sanitizer builds, where the bound is not applied.
bool RequestGuardActive();

}  // namespace server
