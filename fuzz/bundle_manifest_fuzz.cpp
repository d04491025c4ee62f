// The bundle manifest: the input up to its first NUL byte is the manifest's JSON,
// the rest the data section; a valid header is put in front, so every input
// reaches the manifest's reading.
#include <algorithm>
#include <cstring>

#include "fuzz/bundle_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* end = data + size;
    const uint8_t* nul = std::find(data, end, 0);
    const uint32_t manifestSize = static_cast<uint32_t>(nul - data);
    std::vector<unsigned char> bytes = {'N', 'O', 'R', 'R', 'A', 'B', 'D', 'L', 1, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(manifestSize >> (8 * i)));
    bytes.insert(bytes.end(), data, nul);
    if (nul != end) bytes.insert(bytes.end(), nul + 1, end);
    fuzz::CheckBundle(std::move(bytes));
    return 0;
}
