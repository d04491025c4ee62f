#pragma once
// The tutorial. (Thin for now: its completion flag and the overlay's show/hide.)
#include "framework/core/base_instance.h"

class GuideManager : public BaseInstance<GuideManager> {
  public:
    /// The tutorial is complete: the bool preference "isGuideAll".
    static bool isAllGuideComplete();
};

class GuideUI : public BaseInstance<GuideUI> {
  public:
    static void Show();
    static void Hide();
    static bool isShowing();
    static int showCount();
};
