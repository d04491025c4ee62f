#pragma once
// The sound device of the player's real-time runs. Only the player links it (the
// library itself never needs a sound device): with SDL2's headers present at build
// time it mixes every voice through SDL2's audio, the library opened when the first
// device is asked for; without, it opens none.
#include <memory>
#include <string>

#include "platform/engine/audio/audio.h"

namespace engine {

/// A device that plays through SDL2's audio, or none (with the reason) when the
/// program was built without SDL2 or no sound device opens.
std::shared_ptr<AudioDevice> OpenSdlAudioDevice(std::string* error);

}  // namespace engine
