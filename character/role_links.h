#pragma once
// Links from the character to the features built on top of her: her speech
// bubble, the alarm and note pop-up, the lucky chances and the random-outfit
// panel. Each link is an interface the feature implements and the composition
// root binds; until then the defaults do the minimum (with a log line where
// something is lost), so she runs on her own.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/service.h"

class Role;
class AlertData;

/// Her speech bubble (the bubble feature's).
class IRoleBubble {
  public:
    virtual ~IRoleBubble() = default;
    /// Creates her bubble and stores it in role.alert.
    virtual void CreateAlert(Role& role);
    /// Her bubble exists and shows.
    virtual bool AlertShows(const Role& /*role*/) const { return false; }
    /// AlertUI.ShowAlert / Hide / HideMainBtns on her bubble.
    virtual void ShowAlert(Role& role, const AlertData& data);
    virtual void HideAlert(Role& /*role*/) {}
    virtual void HideMainBtnsAlert(Role& /*role*/) {}
};

/// The states she cannot tell by herself, kept by features around her.
class IRoleSurroundings {
  public:
    virtual ~IRoleSurroundings() = default;
    /// An alarm's or a note's pop-up buttons show.
    virtual bool IsClockPopShowing() const { return false; }
    /// The random-outfit panel shows.
    virtual bool IsRandomSkinLockPanelShowing() const { return false; }
    /// Her spin ended: the random outfit is drawn and applied.
    virtual void OnRoundStateComplete() {}
    /// She finished eating: lucky chances change by `delta`.
    virtual void ChangeLuckyChance(int /*delta*/) {}
};

namespace RoleLinks {

// The speech bubble.
void CreateAlert(Role& role);
bool AlertShows(const Role& role);
/// The record's kind (0 NONE, 1 OK, 2 OK_AND_CANCEL, ...), whether she kneels while
/// it asks, and a handler added to its buttons' callback.
int AlertTypeOf(const AlertData& data);
bool IsKneel(const AlertData& data);
void AddClickHandler(AlertData& data, std::function<void(bool)> handler);
void ShowAlert(Role& role, std::shared_ptr<AlertData> data);
void HideAlert(Role& role);
void HideMainBtnsAlert(Role& role);
/// A pooled record of kind NONE: a fixed text, or a localisation key by name.
std::shared_ptr<AlertData> MakeSpeech(const std::string& text, const std::string& languageKey,
                                      float autoHideTime);
/// A pooled record of kind NONE carrying a localisation key, for the bus (ShowAlert event).
void SendSpeech(const std::string& languageKey, float autoHideTime);

// Around her.
bool IsClockPopShowing();
bool IsRandomSkinLockPanelShowing();
void OnRoundStateComplete();
void ChangeLuckyChance(int delta);

// Screens and touch.
/// UIManager.isActive(UIEnum.AiTalkUI).
bool IsAiTalkShown();
/// MouseController.OntouchNorra(), the empty touch hook after a reaction ends.
void OnTouchNorra();

}  // namespace RoleLinks
