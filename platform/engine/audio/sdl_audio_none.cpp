// Built without SDL2: no sound device, the recording device stays.
#include "platform/engine/audio/sdl_audio.h"

namespace engine {

std::shared_ptr<AudioDevice> OpenSdlAudioDevice(std::string* error) {
    if (error) *error = "built without SDL2";
    return nullptr;
}

}  // namespace engine
