#pragma once
// A particle emitter without particles: it plays for `duration` seconds of frame
// time and then stops, which is all the app's code observes of a burst (its
// colour, whether it plays, and the report when it stops).
#include <functional>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace engine {

class ParticleSystem : public Component {
  public:
    enum class StopAction { None, Callback };

    float duration = 1;
    Color startColor = Color::white();
    StopAction stopAction = StopAction::None;
    /// Called once per stop while `stopAction` is Callback.
    std::function<void()> onStopped;

    /// Starts over from the beginning (also while playing).
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    /// Seconds since the last Play.
    float time() const { return time_; }
    int plays() const { return plays_; }

  protected:
    void Update() override;

  private:
    bool playing_ = false;
    float time_ = 0;
    int plays_ = 0;
};

}  // namespace engine
