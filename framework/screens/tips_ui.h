#pragma once
// The toast: a short message many screens show. Its animation ends the showing;
// nothing else hides it but HideTips. Requests made while no toast exists are
// dropped.
#include <string>
#include <vector>

#include "framework/core/base_instance.h"
#include "framework/language/language_enum.h"
#include "framework/ui/widget_tree.h"
#include "platform/engine/animation/face.h"
#include "platform/engine/ui/widgets.h"

class TipsUI : public BaseInstance<TipsUI>, public IWidgetBindings {
  public:
    /// The toast's root, its show animation and its label.
    engine::Handle<engine::Object> bg;
    engine::Handle<engine::ClipPlayer> anim;
    engine::Handle<engine::Text> text;

    /// The localised text of `key`.
    static void ShowTips(LanguageEnum key);
    static void ShowTips(const std::string& text);
    static void HideTips();
    /// The last kShownKept texts a toast showed in this app instance, oldest first.
    static const std::vector<std::string>& shown();
    static constexpr size_t kShownKept = 100;

    bool BindField(const std::string& name, engine::Object& o) override;

  protected:
    void Update() override;

  private:
    bool playing_ = false;
};
