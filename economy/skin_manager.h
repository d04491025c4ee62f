#pragma once
// The skin manager. (Thin for now: the editor flags the layers touch.)
#include "framework/base_instance.h"

class SkinManager : public BaseInstance<SkinManager> {
  public:
    static inline bool isUIShow = false;
    static inline bool isEditor = false;
    void ResetEditorData() {}
};

/// The random-outfit lock prompt of the app view; shows nothing in this build.
class RandomSkinLockController : public engine::Component {
  public:
    void ShowRandomCall() {}
};
