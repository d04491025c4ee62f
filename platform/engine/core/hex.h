#pragma once
// Bytes as lower-case hexadecimal text, two digits a byte: the form digests,
// device ids and keys are stored and compared in.
#include <cstddef>
#include <string>

namespace engine {

inline std::string HexOf(const unsigned char* bytes, size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 0x0f]);
    }
    return out;
}

}  // namespace engine
