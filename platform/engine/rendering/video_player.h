#pragma once
// A video player, stood in for: it takes a URL, prepares (ready on the frame after
// Prepare, when it has a URL) and plays. Nothing is decoded here.
#include <string>

#include "platform/engine/core/object.h"

namespace engine {

class VideoPlayer : public Component {
  public:
    std::string url;
    void Prepare();
    bool isPrepared() const { return prepared_; }
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    int playCount() const { return plays_; }

  protected:
    void Update() override;

  private:
    bool preparing_ = false, prepared_ = false, playing_ = false;
    int plays_ = 0;
};

}  // namespace engine
