#pragma once
// The bottom-right panel of the main canvas: the buttons that work on the home
// screen in wallpaper mode (her actions, the alarm and note shortcuts, the sound
// switch and the leave button). Every action addresses the main character through
// her events on the bus, and only when she may take a new action now.
#include <vector>

#include "framework/app/back_app_call_type.h"
#include "framework/ui/widget_tree.h"
#include "platform/engine/core/object.h"
#include "platform/engine/ui/widgets.h"

class Role;

class BottomRightController : public engine::Component, public IWidgetBindings {
  public:
    engine::Handle<engine::CanvasGroup> canvasGroup;
    /// The main character, set by the character manager when it creates her.
    engine::Handle<Role> role;
    /// The dance button's rectangle (the tutorial points at it).
    engine::Handle<engine::Object> DanceRec;
    std::vector<engine::Handle<engine::Object>> ARActiveObjs;
    engine::Handle<engine::Object> Sound_Open_State, Sound_Close_State, SoundImg;
    bool musicOn = true;
    engine::Handle<engine::Object> LeaveNorraBtn;
    bool isAway = false;

    void ButtonPressed_Dance();
    void ButtonPressed_ReadBook();
    void ButtonPressed_Pingpong();
    void ButtonPressed_ChangeCloth();
    void ButtonPressed_ChangePaper();
    void ButtonPressed_Bye();
    void ButtonPressed_Alarm();
    void ButtonPressed_Note();
    void OnSoundBtnPressed();

    /// May she be given a new action now? (Asks about food or play first when she
    /// is hungry or unhappy.)
    bool canChangeState();
    /// Opens the app (from the wallpaper) and records where to go there.
    void CallBackType(BackAppCallType type);
    void SetRole(Role* r);
    void SetcanvasGroupActive(bool on);
    void OnOpenARScene();
    void OnCloseARScene();

    bool BindField(const std::string& name, engine::Object& o) override;
    std::function<void()> Handler(const std::string& name) override;

  protected:
    void Update() override;

  private:
    /// Sends `event` for her with `analytics` when canChangeState allows it.
    void Act(const char* analytics, int event);
};
