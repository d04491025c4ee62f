// Sound clips from WAV bytes (engine::DecodeWav), as the sound bundle hands them over.
#include "fuzz/fuzz_check.h"
#include "platform/engine/audio/audio.h"

// Decodes the input once and checks either outcome: a refusal must carry a reason, and an accepted
// clip must have a playable shape.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto clip = engine::DecodeWav("fuzz", data, size, &error);
    if (!clip) {
        FuzzCheck(!error.empty(), "a refused file has a reason");
        return 0;
    }
    FuzzCheck(clip->channels == 1 || clip->channels == 2, "one or two channels");
    // Six samples on two channels make three frames; five would leave half a frame.
    FuzzCheck(clip->samples.size() % static_cast<size_t>(clip->channels) == 0, "whole frames");
    FuzzCheck(clip->samples.size() <= size, "never more samples than bytes");
    // A NaN fails here too.
    for (float s : clip->samples) FuzzCheck(s >= -1.0f && s <= 1.0f, "samples in range");
    FuzzCheck(clip->length() >= 0, "a length");
    return 0;
}
