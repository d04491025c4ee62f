/*
 * Moves values over time along easing curves: object transforms, UI properties, or whatever a pair
 * of functions reads and writes. A maker builds a typed core and adds it to the manager, which
 * advances its tweens from a hook at Stage::Tweens; the returned Tween is a handle sharing that
 * core, used to configure, pause or kill it. Each advance turns elapsed time into a loop number
 * and a fraction, eases the fraction and hands the blended value to the setter. Callbacks run in
 * the middle of this and may end or add tweens, so activity is tested again after them and lists
 * are walked as copies.
 */
#include "platform/engine/animation/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/log.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/widgets.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
// Slack in seconds, so that rounding in the summed frame times does not push a start or a loop end
// to the next frame.
constexpr float kEps = 1e-5f;

float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are made exact here because some formulas miss them: InExpo would give 2^-10 at 0,
    // and OutExpo would stop about 0.001 short of 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    const float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The InOut power curves join two halves at 0.5: at t = 0.75 the second gives 1 -
            // 0.5^2 / 2 = 0.875, the mirror of 0.125 at t = 0.25.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InBack:
            // Back and Elastic curves leave 0..1 on the way: InBack at 0.5 gives 0.338 - 0.425,
            // about -0.088.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            return t < 0.5f
                       ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                       : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce:
            // An in-bounce is the out-bounce run backwards and turned upside down.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value without a case above, which then runs linearly.
    return t;
}

namespace detail {

// The timing and life of a tween, apart from the type of value it moves. Once active is cleared
// nothing sets it again, so an ended tween cannot be restarted.
struct TweenCore {
    virtual ~TweenCore() = default;
    /// Reads the start value from the target.
    virtual void Capture() = 0;
    /// Sets the value `eased` of the way through loop `loop` (0-based).
    virtual void ApplyAt(int loop, float eased) = 0;

    float delay = 0;
    float duration = 0;
    Ease ease = kDefaultEase;
    // Negative means endless; SetLoops turns 0 into 1.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::string id;
    bool unscaled = false;
    // Kept apart from target, because a handle whose object is gone reads as null just like one
    // that was never set.
    bool hasTarget = false;
    Handle<Object> target;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Time spent so far, delay included; it stands still while paused.
    float elapsed = 0;
    long long createdFrame = 0;
    int loopsDone = 0;
    bool started = false;
    bool active = true;
    bool paused = false;

    void Apply(int loop, float raw) {
        // Yoyo turns the time round on odd loops before easing, so the way back retraces the same
        // curve: loop 1 at 0.25 gives EaseValue(ease, 0.75).
        bool backward = loopType == LoopType::Yoyo && (loop % 2) == 1;
        float t = backward ? 1 - raw : raw;
        // Only Incremental passes the loop number on; the other types move between the same two
        // values each time.
        ApplyAt(loopType == LoopType::Incremental ? loop : 0, EaseValue(ease, t));
    }
    void EnsureStarted() {
        if (started) return;
        // Set before the calls below, so that completing the tween from onStart does not capture
        // and start it again.
        started = true;
        // Read here and not on creation, so a delayed tween sets out from the value the target has
        // when the delay is over.
        Capture();
        if (onStart) onStart();
    }
    void End(bool runComplete) {
        if (!active) return;
        if (runComplete) {
            EnsureStarted();
            // Four Yoyo loops end on loop 3, which runs backwards, so the final value is the start
            // value. An endless tween finishes the loop it is in.
            int last = loops < 0 ? loopsDone : std::max(0, loops - 1);
            Apply(last, 1.0f);
            if (onStepComplete) onStepComplete();
        }
        // Cleared before onComplete and onKill, so a Kill from either returns at once.
        active = false;
        if (runComplete && onComplete) onComplete();
        if (onKill) onKill();
    }
    void Advance(float dt) {
        if (!active || paused) return;
        // A vanished target ends the tween without a final value or onComplete; onKill still runs.
        if (hasTarget && !target) {
            active = false;
            if (onKill) onKill();
            return;
        }
        elapsed += dt;
        if (elapsed + kEps < delay) return;
        EnsureStarted();
        // onStart may have killed the tween, and then no value may be written.
        if (!active) return;
        float run = std::max(0.0f, elapsed - delay);
        // A tween with no duration comes here even when it is endless, and finishes after one
        // step; the loop arithmetic further down would divide by zero.
        if (duration <= 0 || (loops >= 0 && run + kEps >= duration * static_cast<float>(loops))) {
            // Run the step completions of loops passed over in this one advance.
            int total = duration <= 0 ? std::max(1, loops) : loops;
            // The last step is left to End: duration 0.5, three loops and an advance of 2 seconds
            // give two calls here and the third there.
            while (active && loopsDone < total - 1) {
                ++loopsDone;
                if (onStepComplete) onStepComplete();
            }
            End(true);
            return;
        }
        // With duration 0.5 and run 1.2 this is loop 2, and raw below becomes (1.2 - 1.0) / 0.5 =
        // 0.4.
        int loop = static_cast<int>(std::floor((run + kEps) / duration));
        // These calls come before the new value is applied, so a callback that kills the tween
        // here also prevents that write.
        while (active && loopsDone < loop) {
            ++loopsDone;
            if (onStepComplete) onStepComplete();
        }
        if (!active) return;
        // The slack above can pick a loop that begins a hair later than run, which makes the
        // fraction slightly negative; the clamp brings it back to 0.
        float raw = std::clamp((run - static_cast<float>(loop) * duration) / duration, 0.0f, 1.0f);
        Apply(loop, raw);
        if (onUpdate) onUpdate();
    }
};

template <class T>
T LerpValue(const T& a, const T& b, float t) {
    // A plain if would have to compile every branch for every T, and a float has no x.
    if constexpr (std::is_same_v<T, float>)
        return a + (b - a) * t;
    else if constexpr (std::is_same_v<T, Vector2>)
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    else if constexpr (std::is_same_v<T, Vector3>)
        return Vector3::Lerp(a, b, t);
    else if constexpr (std::is_same_v<T, engine::Color>)
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    else {
        // Quaternion: shortest-arc spherical interpolation.
        float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        Quaternion e = b;
        // q and -q are the same rotation; flipping the sign picks the shorter way round.
        if (d < 0) {
            d = -d;
            e = {-b.x, -b.y, -b.z, -b.w};
        }
        float wa, wb;
        // Nearly equal rotations make sin(th) almost 0, and dividing by it would ruin the weights,
        // so these are blended linearly.
        if (d > 0.9995f) {
            wa = 1 - t;
            wb = t;
        } else {
            float th = std::acos(std::min(1.0f, d));
            float s = std::sin(th);
            wa = std::sin((1 - t) * th) / s;
            wb = std::sin(t * th) / s;
        }
        Quaternion q{a.x * wa + e.x * wb, a.y * wa + e.y * wb, a.z * wa + e.z * wb,
                     a.w * wa + e.w * wb};
        // Linear weights shorten the quaternion, so it is brought back to length 1; one too short
        // to divide by gives a instead.
        float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        return n > 1e-9f ? Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : a;
    }
}

template <class T>
T AddValue(const T& a, const T& b, float k) {
    if constexpr (std::is_same_v<T, Quaternion>)
        return a;  // rotations do not accumulate
    else
        return LerpValue(a, b, k);  // a + (b - a) * k
}

template <class T>
struct ValueTween : TweenCore {
    std::function<T()> get;
    std::function<void(T)> set;
    T from{};
    T to{};
    bool fixedFrom = false;

    void Capture() override {
        // Tweens::Number fixes its start and has no getter, so from must stay as it was set.
        if (!fixedFrom && get) from = get();
    }
    void ApplyAt(int loop, float eased) override {
        T a = from, b = to;
        // loop is above 0 only for Incremental. From 10 to 15, loop 2 runs from 20 to 25.
        if (loop > 0) {
            // Incremental: each loop starts where the previous one ended.
            a = AddValue(from, to, static_cast<float>(loop));
            b = AddValue(from, to, static_cast<float>(loop + 1));
        }
        if (set) set(LerpValue(a, b, eased));
    }
};

// Shares ownership of the running tweens with their Tween handles, so dropping a handle does not
// stop its tween.
struct Manager {
    Runtime* rt = nullptr;
    std::vector<std::shared_ptr<TweenCore>> list;

    void Bind() {
        Runtime& cur = Runtime::Current();
        // Add calls this each time, but the hook must go in once per binding; a second one would
        // advance each tween twice a frame.
        if (rt == &cur) return;
        list.clear();
        rt = &cur;
        Runtime* bound = &cur;
        cur.AddStageHook(Stage::Tweens, [bound] { Instance().Advance(*bound); });
    }
    void Advance(Runtime& r) {
        if (rt != &r) return;
        const long long frame = r.time().frameCount;
        // Callbacks may add tweens to list, which can move its storage, so the loop walks a copy;
        // the copy also keeps each core alive while it runs.
        auto snapshot = list;
        for (auto& t : snapshot) {
            // A tween made during this frame waits for the next one, as this frame's delta time
            // covers time before it existed.
            if (!t->active || t->createdFrame >= frame) continue;
            try {
                t->Advance(t->unscaled ? r.time().unscaledDeltaTime : r.time().deltaTime);
            } catch (const std::exception& ex) {
                Log::Error(std::string("exception in a tween: ") + ex.what());
                // The throwing tween ends without onKill; the others still get their advance.
                t->active = false;
            }
        }
        // Tweens killed between two advances stay in the list until here, so other readers of list
        // must check active.
        std::erase_if(list, [](auto& t) { return !t->active; });
    }
    void Add(std::shared_ptr<TweenCore> t) {
        Bind();
        t->createdFrame = rt->time().frameCount;
        list.push_back(std::move(t));
    }
    static Manager& Instance() {
        static PerRuntime<Manager> m;
        return m;
    }
};

template <class T>
Tween Make(std::function<T()> get, std::function<void(T)> set, T to, float d,
           const Object* target = nullptr) {
    auto core = std::make_shared<ValueTween<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->to = to;
    // A negative, infinite or NaN duration becomes 0, which completes on the first advance after
    // the delay.
    core->duration = std::isfinite(d) ? std::max(0.0f, d) : 0.0f;
    if (target) {
        core->hasTarget = true;
        core->target = Handle<Object>(const_cast<Object*>(target));
    }
    Manager::Instance().Add(core);
    return Tween(core);
}

// This and the three makers below set no target. Without a later SetTarget, whatever the two
// functions touch must outlive the tween.
Tween MakeFloat(std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return Make<float>(std::move(get), std::move(set), to, d);
}
Tween MakeVector2(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                  float d) {
    return Make<Vector2>(std::move(get), std::move(set), to, d);
}
Tween MakeVector3(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                  float d) {
    return Make<Vector3>(std::move(get), std::move(set), to, d);
}
Tween MakeColor(std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                engine::Color to, float d) {
    return Make<engine::Color>(std::move(get), std::move(set), to, d);
}

}  // namespace detail

// ---- Tween handle ----

Tween& Tween::SetDelay(float s) {
    // On an empty handle the setters do nothing but still return it, so a chain of calls works
    // either way.
    if (core_) core_->delay = std::isfinite(s) ? std::max(0.0f, s) : 0.0f;
    return *this;
}
Tween& Tween::SetEase(Ease e) {
    if (core_) core_->ease = e;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        core_->loops = loops == 0 ? 1 : loops;
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetId(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}
Tween& Tween::SetUnscaled(bool u) {
    if (core_) core_->unscaled = u;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (core_) {
        core_->hasTarget = target != nullptr;
        core_->target = Handle<Object>(const_cast<Object*>(target));
    }
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_) core_->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}
void Tween::Kill(bool complete) {
    if (!core_ || !core_->active) return;
    // With the target gone there is nothing to finish, so the final value and onComplete are
    // dropped and only onKill may run.
    if (complete && core_->hasTarget && !core_->target) complete = false;
    // A callback may overwrite or destroy this handle; the copy keeps the core alive until End
    // returns.
    auto keep = core_;
    keep->End(complete);
}
void Tween::Pause() {
    if (core_) core_->paused = true;
}
void Tween::Play() {
    if (core_) core_->paused = false;
}
bool Tween::IsActive() const {
    return core_ && core_->active;
}
bool Tween::IsPlaying() const {
    return IsActive() && !core_->paused;
}
float Tween::Elapsed() const {
    return core_ ? core_->elapsed : 0;
}
float Tween::Duration() const {
    return core_ ? core_->duration : 0;
}
const std::string& Tween::id() const {
    static const std::string empty;
    return core_ ? core_->id : empty;
}

// ---- Makers ----

Tween Tweens::LocalScale(Object& o, Vector3 to, float d) {
    // The functions capture a handle, not a reference, so they can tell when the object is gone.
    // Passing &o as the target also lets KillOf and IsTweening find the tween.
    Handle<Object> h = o.handle();
    return detail::Make<Vector3>([h] { return h ? h->transform().localScale : Vector3{}; },
                                 [h](Vector3 v) {
                                     if (h) h->transform().localScale = v;
                                 },
                                 to, d, &o);
}
Tween Tweens::LocalMove(Object& o, Vector3 to, float d) {
    Handle<Object> h = o.handle();
    return detail::Make<Vector3>([h] { return h ? h->transform().localPosition : Vector3{}; },
                                 [h](Vector3 v) {
                                     if (h) h->transform().localPosition = v;
                                 },
                                 to, d, &o);
}
Tween Tweens::Move(Object& o, Vector3 to, float d) {
    Handle<Object> h = o.handle();
    return detail::Make<Vector3>([h] { return h ? h->transform().position() : Vector3{}; },
                                 [h](Vector3 v) {
                                     if (h) h->transform().SetPosition(v);
                                 },
                                 to, d, &o);
}
Tween Tweens::LocalRotate(Object& o, Quaternion to, float d) {
    Handle<Object> h = o.handle();
    return detail::Make<Quaternion>([h] { return h ? h->transform().localRotation : Quaternion{}; },
                                    [h](Quaternion q) {
                                        if (h) h->transform().localRotation = q;
                                    },
                                    to, d, &o);
}
Tween Tweens::Rotate(Object& o, Quaternion to, float d) {
    Handle<Object> h = o.handle();
    return detail::Make<Quaternion>([h] { return h ? h->transform().rotation() : Quaternion{}; },
                                    [h](Quaternion q) {
                                        if (h) h->transform().SetRotation(q);
                                    },
                                    to, d, &o);
}
Tween Tweens::AnchorPos(RectTransform& r, Vector2 to, float d) {
    // The component gets a handle of its own besides its object as target: if only the component
    // goes, the tween runs on and its setter does nothing.
    Handle<RectTransform> h(&r);
    return detail::Make<Vector2>([h] { return h ? h->anchoredPosition() : Vector2{}; },
                                 [h](Vector2 v) {
                                     if (h) h->SetAnchoredPosition(v);
                                 },
                                 to, d, &r.gameObject());
}
Tween Tweens::SizeDelta(RectTransform& r, Vector2 to, float d) {
    Handle<RectTransform> h(&r);
    return detail::Make<Vector2>([h] { return h ? h->sizeDelta() : Vector2{}; },
                                 [h](Vector2 v) {
                                     if (h) h->SetSizeDelta(v);
                                 },
                                 to, d, &r.gameObject());
}
Tween Tweens::Color(Graphic& g, engine::Color to, float d) {
    Handle<Graphic> h(&g);
    return detail::Make<engine::Color>([h] { return h ? h->color : engine::Color{}; },
                                       [h](engine::Color c) {
                                           if (h) h->color = c;
                                       },
                                       to, d, &g.gameObject());
}
Tween Tweens::Fade(Graphic& g, float alpha, float d) {
    Handle<Graphic> h(&g);
    return detail::Make<float>([h] { return h ? h->color.a : 0.0f; },
                               [h](float a) {
                                   // Writes alpha alone, so a change of red, green or blue during
                                   // the fade is kept.
                                   if (h) h->color.a = a;
                               },
                               alpha, d, &g.gameObject());
}
Tween Tweens::Fade(CanvasGroup& g, float alpha, float d) {
    Handle<CanvasGroup> h(&g);
    return detail::Make<float>([h] { return h ? h->alpha : 0.0f; },
                               [h](float a) {
                                   if (h) h->alpha = a;
                               },
                               alpha, d, &g.gameObject());
}
Tween Tweens::Fill(Image& image, float amount, float d) {
    Handle<Image> h(&image);
    return detail::Make<float>([h] { return h ? h->fillAmount : 0.0f; },
                               [h](float a) {
                                   // Back and Elastic curves overshoot, so an OutBack fill to 1
                                   // would pass above 1 without the clamp.
                                   if (h) h->fillAmount = Clamp01(a);
                               },
                               amount, d, &image.gameObject());
}
// Starts from the given number instead of reading one. There is no target unless SetTarget adds
// one, so what set touches must live until the tween ends or is killed.
Tween Tweens::Number(float from, float to, float d, std::function<void(float)> set) {
    auto core = std::make_shared<detail::ValueTween<float>>();
    core->set = std::move(set);
    core->from = from;
    core->fixedFrom = true;
    core->to = to;
    core->duration = std::isfinite(d) ? std::max(0.0f, d) : 0.0f;
    detail::Manager::Instance().Add(core);
    return Tween(core);
}

int Tweens::Kill(const std::string& id, bool complete) {
    // A copy, since callbacks run by Kill may add tweens to the list. active is tested at each
    // turn because an earlier callback may have ended a later tween, which is then not counted.
    auto snapshot = detail::Manager::Instance().list;
    int n = 0;
    for (auto& t : snapshot)
        if (t->active && t->id == id) {
            Tween(t).Kill(complete);
            ++n;
        }
    return n;
}
int Tweens::KillOf(const Object* target, bool complete) {
    auto snapshot = detail::Manager::Instance().list;
    int n = 0;
    for (auto& t : snapshot)
        if (t->active && t->hasTarget && t->target.get() == target) {
            Tween(t).Kill(complete);
            ++n;
        }
    return n;
}
void Tweens::KillAll(bool complete) {
    auto snapshot = detail::Manager::Instance().list;
    // Tween::Kill passes over ended tweens. Those that callbacks add during this loop are not in
    // the copy and go on running.
    for (auto& t : snapshot) Tween(t).Kill(complete);
}
bool Tweens::IsTweening(const Object* target) {
    // Paused and still delayed tweens count as well.
    for (auto& t : detail::Manager::Instance().list)
        if (t->active && t->hasTarget && t->target.get() == target) return true;
    return false;
}
int Tweens::ActiveCount() {
    int n = 0;
    // Adds 1 for each active tween; the size of the list would include ended ones not yet removed.
    for (auto& t : detail::Manager::Instance().list) n += t->active;
    return n;
}

}  // namespace engine
