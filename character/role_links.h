#pragma once
// Links from the character to parts that are being built beside her: her speech
// bubble, the screen manager's open-screen test and the touch hook. Each link
// forwards to the part where it is in, and does the minimum (with a log line where
// something is lost) where it is not yet; the bubble's issue fills these in.
#include <functional>
#include <memory>
#include <string>

class Role;
class AlertData;

namespace RoleLinks {

// The speech bubble.
/// AlertManager.CreateAlert(role): the character's bubble, stored in role.alert.
void CreateAlert(Role& role);
/// The bubble exists and shows.
bool AlertShows(const Role& role);
/// The record's kind (0 NONE, 1 OK, 2 OK_AND_CANCEL, ...), whether she kneels while
/// it asks, and a handler added to its buttons' callback.
int AlertTypeOf(const AlertData& data);
bool IsKneel(const AlertData& data);
void AddClickHandler(AlertData& data, std::function<void(bool)> handler);
/// AlertUI.ShowAlert / Hide / HideMainBtns on the character's bubble.
void ShowAlert(Role& role, std::shared_ptr<AlertData> data);
void HideAlert(Role& role);
void HideMainBtnsAlert(Role& role);
/// A pooled record of kind NONE: a fixed text, or a localisation key by name.
std::shared_ptr<AlertData> MakeSpeech(const std::string& text, const std::string& languageKey,
                                      float autoHideTime);
/// A pooled record of kind NONE carrying a localisation key, for the bus (ShowAlert event).
void SendSpeech(const std::string& languageKey, float autoHideTime);

// Screens and touch.
/// UIManager.isActive(UIEnum.AiTalkUI).
bool IsAiTalkShown();
/// MouseController.OntouchNorra(), the empty touch hook after a reaction ends.
void OnTouchNorra();

}  // namespace RoleLinks
