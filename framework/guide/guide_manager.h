#pragma once
// The tutorial: an overlay that points at one thing at a time and waits for the
// user to tap it (once, or twice within 0.5 s), then moves to the next step or
// finishes for good ("isGuideAll"). The things it points at and what a tap on
// them does belong to the features above; they are reached through IGuideTargets.
// A step whose target does not exist ends without its tap action (nothing is paid
// or opened for a target that is not there) and the tutorial moves on. Between
// steps it pauses (1.5 s, 3 s after the random-outfit step); shake steps end on
// the character's own events, or on a shake sent for the user after 10 s; while
// the program runs as the wallpaper a due step is tried again every 2 s.
#include <map>
#include <string>
#include <vector>

#include "framework/core/base_instance.h"
#include "framework/core/service.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

enum class GuideEnum : int32_t {
    None = 0,
    ClickHead = 1,
    ClickNoteClose = 2,
    ClickBar = 3,
    ClickFoot_1 = 4,
    ClickFootDance = 5,
    ClickFootStopDance = 6,
    ClickShop = 7,
    ShakeLeave = 8,
    ShakeEnter = 9,
    OffLine = 10,
    OfflineGet = 11,
    ClickWeatherClose = 12,
    GuideRandomStart = 13,
    GuideRandomClose = 14,
    CloseAlertMainBnts = 15,
    Shake = 16,
    DanceBtn = 17,
    LuckySkin = 18,
};

/// What the tutorial's steps point at and do, bound by the composition root.
class IGuideTargets {
  public:
    virtual ~IGuideTargets() = default;
    /// The main character exists.
    virtual bool HasMainRole() { return false; }
    /// The step's target exists now.
    virtual bool HasTarget(GuideEnum) { return false; }
    /// Where the step's target is: a screen point (an interface element, `isScreenPoint`
    /// set) or a world position the main camera turns into one. False when it has none.
    virtual bool TargetPosition(GuideEnum, engine::Vector3* /*position*/, bool* /*isScreenPoint*/) {
        return false;
    }
    /// The step's tap action (the features' own: the heart, a shop page, ...).
    virtual void Tap(GuideEnum) {}
};

struct GuideState {
    GuideEnum guideEnum = GuideEnum::None;
    bool isComplete = false;
    explicit GuideState(GuideEnum e) : guideEnum(e) {}
    void ReadGuideState();
    void SaveGuideState() const;
    void GuideComplete();
};

/// The tutorial's manager (created by the app layer from its manager list): whether
/// the tutorial is finished.
class GuideManager : public BaseInstance<GuideManager> {
  public:
    std::map<GuideEnum, GuideState> guideStates;
    float nextUpdateTime = 3;
    /// The tutorial is complete: the bool preference "isGuideAll".
    static bool isAllGuideComplete();
    static void GuideComplete();
    static void GuideComplete(GuideEnum step);
};

/// The overlay (created by the app layer from its manager list): `content` shows
/// while the tutorial does; `contentMask` blocks touches while a step shows;
/// `guideBg` darkens the rest and takes the touches beside the target; `guideMask`
/// and `touchImage` sit over the target, and a tap on `touchImage` is the tap on the
/// target; `guideText` holds the hint; `shakeGuide` shows instead of `normalGuide`
/// on the shake steps.
class GuideUI : public BaseInstance<GuideUI> {
  public:
    engine::Handle<engine::Object> normalGuide, shakeGuide, guideBg, guideMask, touchImage,
        guideText, content, contentMask;
    /// The current target is a screen point (an interface element).
    bool targetIsScreenPoint = false;
    /// Where the pointer sits now, in screen pixels.
    engine::Vector2 targetScreenPoint{};

    /// The overlay's template, "GuideUI", and the manager's, "GuideManager".
    static void RegisterTemplates();
    /// Lays the overlay out from the tutorial's state.
    void Sync();

    /// Queues the tutorial's steps and starts the first, unless it shows already;
    /// a finished tutorial only hides the overlay.
    static void Show();
    static void Hide();
    static bool isShowing();
    static int showCount();
    /// A tap on the step's target.
    static void OnClickGuide();
    static void StartGuide();
    /// Runs these steps in order (the app itself queues the lucky heart only);
    /// nothing when the tutorial shows already or is finished.
    static void ShowSteps(const std::vector<GuideEnum>& steps);
    /// The step showing now (None when none shows).
    static GuideEnum currentStep();
    /// The hint's event and the step's row, for the player.
    static std::string Describe();
    /// Sends an analytics event once per installation (its bool preference).
    static void SendOnce(const std::string& event);
    /// Engine time in seconds for the double-tap window (a test may set it).
    static void SetTimeSource(double (*now)());

  protected:
    void Update() override { Sync(); }
};
