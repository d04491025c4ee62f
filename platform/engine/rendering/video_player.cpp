/*
 * Tracks playback as flags alone: Prepare arms a request that the next Update turns into ready,
 * while Play marks the player ready at once.
 */
#include "platform/engine/rendering/video_player.h"

namespace engine {

void VideoPlayer::Prepare() {
    prepared_ = false;
    preparing_ = !url.empty();
}

void VideoPlayer::Play() {
    if (url.empty()) return;
    prepared_ = true;
    preparing_ = false;
    playing_ = true;
    ++plays_;
}

void VideoPlayer::Stop() {
    playing_ = false;
}

void VideoPlayer::Update() {
    if (preparing_) {
        preparing_ = false;
        prepared_ = true;
    }
}

}  // namespace engine
