// The bundle file reader (engine::Bundle::Open) over any bytes: header, manifest
// and data section as one file.
#include "fuzz/bundle_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CheckBundle(std::vector<unsigned char>(data, data + size));
    return 0;
}
