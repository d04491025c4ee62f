#pragma once
// Plays a sound file from a local path on its own audio source, outside the sound
// switch. A file that cannot be loaded or decoded leaves the previous clip as it
// was, with one line in the error log.
#include <memory>
#include <string>

#include "platform/engine/animation/face.h"
#include "platform/engine/audio/audio.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/routine.h"

class MusicLoader : public engine::Component {
  public:
    engine::Handle<engine::AudioSource> audioSource;

    void PlayMusic(const std::string& path);
    /// Loads "file://" + path (each path segment percent-encoded), then plays it.
    engine::Routine LoadMusic(std::string filepath);
    /// The URL of a local path.
    static std::string FileUrl(const std::string& path);
};

/// The lip-sync settings of the character's face; it only resets blend shapes.
class SingController : public engine::Component {
  public:
    int audioChannel = 4;
    float audioSensibility = 0.15f;
    engine::Handle<engine::BlendShapeMesh> selfMeshRender;
    engine::Handle<engine::BlendShapeMesh> lassMeshRender, browMeshRender, eyeMeshRender;
    float lerpTime = 5;
    float power = 5;
    float resetWeight = 0.5f;
    bool resetPending = false;

    void ResetBlendShape() {
        resetWeight = 0.5f;
        resetPending = true;
    }
    /// Every blend shape of the mesh back to weight 0.
    static void ResetMeshRender(engine::BlendShapeMesh* mesh);

  protected:
    void Start() override;
};
