/*
 * Runs five independent components of the character's scene: eye blink, ground shadow, shake
 * detection, scale reset and square image layout. They keep their own state and meet the rest of
 * the program at a few points. The shake detector sends a bus event, the shadow reads the shared
 * height posY, and the scale reset calls the skin manager. The blink and shake timers count down
 * by deltaTime and are tested once a frame, so a delay ends on the first frame past its time.
 */
#include "character/role_helpers.h"

#include "economy/skins/skin_manager.h"
#include "framework/core/const_value.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/role_event.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/accelerometer.h"
#include "platform/engine/scene/input.h"

// ---- EyeToolUtil -------------------------------------------------------------

void EyeToolUtil::Start() {
    SetEnable(true);
}

void EyeToolUtil::SetEnable(bool on) {
    // Setting the value it already has does nothing, so a blink under way is not restarted.
    if (on == enable_) return;
    enable_ = on;
    // Update stops working once disabled, so the weight is put to 0 here (index 4); otherwise a
    // blink cut short would leave its last weight on the face.
    if (!on)
        SetShape(4);
    else
        ToBlink();
}

void EyeToolUtil::ToBlink() {
    blinking = true;
    timer = 0;
    // Update adds one before it reads the index, so -1 makes the first shape index 0. With the
    // timer at 0, that step comes on the next frame that has a positive deltaTime.
    frameIndex = -1;
}

void EyeToolUtil::SetShape(int index) {
    if (index < 0 || index >= 5) return;
    if (auto* mesh = Face.get()) mesh->SetBlendShapeWeight(kBlinkShape, blinkWeights[index]);
}

void EyeToolUtil::Update() {
    if (!Face || !enable_) return;
    timer -= runtime().time().deltaTime;
    if (blinking) {
        if (timer < 0) {
            frameIndex += 1;
            timer = spaceTimer;
            // Indices 0 to 4 set the weights 100 down to 0, one per spaceTimer. The sixth expiry
            // brings the index to 5, which ends the blink and starts the long pause.
            if (frameIndex < 5) {
                SetShape(frameIndex);
                return;
            }
            blinking = false;
            timer = static_cast<float>(runtime().random().Range(3, 5));
        }
    } else if (timer < 0) {
        ToBlink();
    }
}

// ---- ShadowFollowUtil ----------------------------------------------------------

void ShadowFollowUtil::Start() {
    startPosition = transform().position();
    if (auto* t = target.get()) targetStartPosition = t->transform().position();
}

void ShadowFollowUtil::Update() {
    auto* t = target.get();
    if (!t) return;
    const engine::Vector3& s = startPosition;
    const engine::Vector3& ts = targetStartPosition;
    const engine::Vector3& o = offsetAll;
    // The target's move since Start is added to the shadow's own start in x and z. A target going
    // from x 1 to 4 takes a shadow that began at 3 to 6, before offsetAll. The target's height is
    // left out, so a jump does not lift the shadow.
    auto place = [&](engine::Vector3 p) {
        return engine::Vector3{p.x - ts.x + s.x + o.x, s.y + posY + o.y, p.z - ts.z + s.z + o.z};
    };
    // Her shadow hangs from her: her place and the shadow's parent are one walk up.
    if (gameObject().parent() == t) {
        const engine::Transform::World w = t->transform().world();
        // place() answers in world space, while localPosition is measured in the parent's frame,
        // hence the conversion.
        transform().localPosition = engine::Transform::InverseTransformPoint(w, place(w.position));
        return;
    }
    transform().SetPosition(place(t->transform().position()));
}

// ---- ShakePhoneUtil ------------------------------------------------------------

void ShakePhoneUtil::Start() {
    SetDistance(0.75f);
}

void ShakePhoneUtil::OnShake() {
    EventManager::Send<int>(RoleEvent::Shake, ConstValue::MainRoleId);
    MLog::Log("摇晃手机结束");
}

void ShakePhoneUtil::Shake() {
    float y = engine::Accelerometer::acceleration().y;
    accelDelta = y - lastAccelY;
    lastAccelY = y;
    // The wait is counted before this frame's jump is tested. Each new jump puts it back to 0.5 s,
    // so a long shake gives one event once it settles.
    if (shakePending) {
        if (settleTimer > 0) settleTimer -= runtime().time().deltaTime;
        if (settleTimer <= 0) {
            shakePending = false;
            OnShake();
        }
    }
    // The difference is signed: a change from -1.0 to -0.1 gives 0.9 and passes 0.75, while the
    // way back gives -0.9 and does not.
    if (accelDelta > distance_) {
        settleTimer = 0.5f;
        shakePending = true;
    }
}

// ---- WomanTransController ------------------------------------------------------

void WomanTransController::Start() {
    initialScale = transform().localScale;
}

void WomanTransController::reset_transform() {
    transform().localScale = initialScale;
    if (SkinManager::IsInit()) SkinManager::Instance()->ResetRoleSkin();
}

// ---- RoleRenderUtil ------------------------------------------------------------

void RoleRenderUtil::Update() {
    auto* rect = image.get();
    if (!rect) return;
    // Laying the rectangle out walks its subtree and its parents' sizes, and a wallpaper
    // runs all day: it is done again only once the screen or the rectangle has changed.
    const Applied now{rect,
                      engine::Screen::width(),
                      engine::Screen::height(),
                      rect->anchorMin(),
                      rect->anchorMax(),
                      rect->sizeDelta()};
    if (now == applied_) return;
    const float w = static_cast<float>(now.screenWidth);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, w);
    applied_ = now;
    // The two calls above can alter sizeDelta themselves. Keeping the value from before them would
    // make the next frame's comparison fail and lay out again.
    applied_.sizeDelta = rect->sizeDelta();
}
