/*
 * Adds up frame time after Play and stops itself once the duration is reached.
 */
#include "platform/engine/scene/particles.h"

#include "platform/engine/core/runtime.h"

namespace engine {

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    ++plays_;
}

void ParticleSystem::Stop() {
    if (!playing_) return;
    // Cleared before the callback, so onStopped may call Play again.
    playing_ = false;
    if (stopAction == StopAction::Callback && onStopped) onStopped();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    time_ += runtime().time().deltaTime;
    if (time_ >= duration) Stop();
}

}  // namespace engine
