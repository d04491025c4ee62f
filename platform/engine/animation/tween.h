#pragma once
// Value animation: tweens of positions, scales, rotations, colours, alphas, fills
// and plain numbers, advanced once per frame at the Tweens stage of the runtime.
//
// Rules every caller may rely on:
// - A tween does not advance in the frame it is created in: its time starts then,
//   and each later frame adds that frame's delta (scaled, or unscaled with
//   SetUnscaled). A 0.2 s tween made in frame N at 60 fps ends in frame N+12.
// - The start value is read from the target when the tween starts (its first
//   advance after the delay), so a tween "from the current value" sees whatever
//   was set before that advance.
// - At the end the exact end value is set, then OnStepComplete, OnComplete and
//   OnKill run, in that order. Kill(false) stops where it is and runs only OnKill;
//   Kill(true) sets the end value and runs OnComplete, then OnKill.
// - A tween bound to a scene object ends silently (OnKill only) once the object
//   is destroyed.
// - The default ease is Ease::OutQuad.
//
// Usage:
//   engine::Tween t = engine::Tweens::LocalScale(root, Vector3::one(), 0.2f)
//                         .SetEase(engine::Ease::InOutQuad)
//                         .OnComplete([this] { TweenShow(); });
//   t.Kill();  // without completing
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace engine {

class Runtime;
class Graphic;
class Image;
class CanvasGroup;
class RectTransform;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// The eased fraction of `t` in 0..1 (0 gives 0, 1 gives 1 for every ease).
float EaseValue(Ease ease, float t);

enum class LoopType {
    Restart,     // every loop runs from start to end
    Yoyo,        // every second loop runs back
    Incremental  // every loop continues from where the last ended (numbers and vectors)
};

namespace detail {
struct TweenCore;
}

/// A handle of a tween. Copies refer to the same tween; an empty or finished
/// handle answers false to IsActive and ignores every call.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    /// `loops` < 0 repeats without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(std::string id);
    /// Advance by unscaled (real) frame time.
    Tween& SetUnscaled(bool unscaled = true);
    /// Binds the tween to an object: it ends when the object is destroyed and is
    /// found by Tweens::KillOf.
    Tween& SetTarget(const Object* target);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    /// Stops the tween; with `complete` it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end (as Kill(true)).
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    /// Seconds advanced so far, the delay included.
    float Elapsed() const;
    float Duration() const;
    const std::string& id() const;
    explicit operator bool() const { return IsActive(); }

  private:
    std::shared_ptr<detail::TweenCore> core_;
};

/// Makers and queries of tweens in the current runtime.
struct Tweens {
    // Transforms.
    static Tween LocalScale(Object& o, Vector3 to, float duration);
    static Tween LocalMove(Object& o, Vector3 to, float duration);
    static Tween Move(Object& o, Vector3 worldTo, float duration);
    static Tween LocalRotate(Object& o, Quaternion to, float duration);
    static Tween Rotate(Object& o, Quaternion worldTo, float duration);
    // Rectangles and widgets.
    static Tween AnchorPos(RectTransform& r, Vector2 to, float duration);
    static Tween SizeDelta(RectTransform& r, Vector2 to, float duration);
    static Tween Color(Graphic& g, engine::Color to, float duration);
    /// The graphic's colour alpha.
    static Tween Fade(Graphic& g, float alpha, float duration);
    static Tween Fade(CanvasGroup& g, float alpha, float duration);
    static Tween Fill(Image& image, float amount, float duration);
    /// A plain number from `from` to `to`, handed to `set` on every advance.
    static Tween Number(float from, float to, float duration, std::function<void(float)> set);
    /// Any value through a getter and a setter (float, Vector2, Vector3, Color).
    template <class T>
    static Tween To(std::function<T()> get, std::function<void(T)> set, T to, float duration);

    /// Kills every tween with this id; returns how many.
    static int Kill(const std::string& id, bool complete = false);
    /// Kills every tween bound to `target`; returns how many.
    static int KillOf(const Object* target, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static int ActiveCount();
};

namespace detail {
Tween MakeFloat(std::function<float()> get, std::function<void(float)> set, float to, float d);
Tween MakeVector2(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                  float d);
Tween MakeVector3(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                  float d);
Tween MakeColor(std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                engine::Color to, float d);
}  // namespace detail

template <class T>
Tween Tweens::To(std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    if constexpr (std::is_same_v<T, float>)
        return detail::MakeFloat(std::move(get), std::move(set), to, duration);
    else if constexpr (std::is_same_v<T, Vector2>)
        return detail::MakeVector2(std::move(get), std::move(set), to, duration);
    else if constexpr (std::is_same_v<T, Vector3>)
        return detail::MakeVector3(std::move(get), std::move(set), to, duration);
    else {
        static_assert(std::is_same_v<T, engine::Color>, "tweens animate float, vectors, colours");
        return detail::MakeColor(std::move(get), std::move(set), to, duration);
    }
}

}  // namespace engine
