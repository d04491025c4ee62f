/*
 * Runs the opening and closing of a screen as a scale animation followed by a hook. Show and Hide
 * only pass the screen's id to UIManager; SyncShow and SyncHide do the work, ending in TweenShow
 * or TweenHide when the animation completes, or at once without UITween. Both directions share
 * showHideTween, so each first kills what is still running.
 */
#include "framework/ui/base_ui.h"

#include "framework/ui/ui_manager.h"

void BaseUI::KillTween() {
    if (showHideTween.IsActive()) showHideTween.Kill(false);
    showHideTween = engine::Tween();
}

engine::Object& BaseUI::ScaledRoot() {
    // A screen without its own root child scales its whole object.
    return root ? *root : gameObject();
}

void BaseUI::SyncShow() {
    gameObject().SetActive(true);
    KillTween();
    // RegisterBaseUI runs OnInit before the first opening, so a UITween switched off there already
    // counts here.
    if (!UITween) {
        TweenShow();
        return;
    }
    engine::Object& r = ScaledRoot();
    // A finished close leaves the scale at 0, and an interrupted one leaves it part way; each
    // animated opening restarts from 0.1.
    r.transform().localScale = {kOpenStartScale, kOpenStartScale, kOpenStartScale};
    // The callback holds a handle, not this: the screen may be destroyed during the 0.2 seconds.
    auto self = HandleTo<BaseUI>();
    showHideTween = engine::Tweens::LocalScale(r, engine::Vector3::one(), kTweenSeconds)
                        .SetEase(engine::Ease::InOutQuad)
                        .OnComplete([self] {
                            if (BaseUI* ui = self.get()) ui->TweenShow();
                        });
}

void BaseUI::TweenShow() {
    if (!isInit) {
        OnInit();
        isInit = true;
    }
    OnShow();
}

void BaseUI::SyncHide() {
    KillTween();
    if (!UITween) {
        TweenHide();
        return;
    }
    auto self = HandleTo<BaseUI>();
    showHideTween = engine::Tweens::LocalScale(ScaledRoot(), engine::Vector3::zero(), kTweenSeconds)
                        .SetEase(engine::Ease::InOutQuad)
                        .OnComplete([self] {
                            if (BaseUI* ui = self.get()) ui->TweenHide();
                        });
}

void BaseUI::TweenHide() {
    // Deactivation comes first, so isActive() is already false when OnHide runs.
    gameObject().SetActive(false);
    OnHide();
}

bool BaseUI::isActive() const {
    return gameObject().activeSelf();
}

void BaseUI::OnBackKey() {
    Hide();
}

bool BaseUI::BindField(const std::string& name, engine::Object& o) {
    if (name != "root") return false;
    root = o.handle();
    return true;
}

void BaseUI::Show() {
    if (UIManager* m = UIManager::Instance()) m->Show(uiEnum);
}

void BaseUI::Hide() {
    if (UIManager* m = UIManager::Instance()) m->Hide(uiEnum);
}

void BaseUI::RegisterBaseUI() {
    gameObject().SetActive(true);
    if (!isInit) {
        OnInit();
        isInit = true;
    }
    gameObject().SetActive(false);
}
