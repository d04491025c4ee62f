#pragma once
// A text widget's localiser: fills the Text on its own object with the text of
// `key` when it starts and whenever it is enabled, and again on every
// LANGUAGE_CHANGE while it lives.
#include "framework/language/language_enum.h"
#include "platform/engine/core/object.h"

class LanguageUtil : public engine::Component {
  public:
    LanguageEnum key = LanguageEnum::None;

    void UpdateLanguage() { OnLanguageChange(); }
    void OnLanguageChange();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    bool subscribed_ = false;
};
