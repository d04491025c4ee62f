#pragma once
// A character in a fresh app instance: her template instantiated, the thin sound
// and lucky-chance managers beside her, a manual clock, clip events fired by hand
// (unless a test lets the clips drive them), and a record of the bus's sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/sound/music_manager.h"
#include "character/face_controller.h"
#include "character/role.h"
#include "economy/lucky/lucky_skin_manager.h"
#include "framework/core/base_instance.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/face.h"
#include "platform/engine/core/runtime.h"

class RoleFixture : public ::testing::Test {
  protected:
    static engine::Runtime::Options Options(std::shared_ptr<engine::ManualClock> clock) {
        engine::Runtime::Options o;
        o.clock = std::move(clock);
        return o;
    }
    RoleFixture() : clock(std::make_shared<engine::ManualClock>()), rt(Options(clock)) {
        MLog::SetLogger(true, true, true);
        EventManager::SetObserver(
            [this](const std::string& type, const std::string& member, const std::string& args) {
                sent.push_back(type + "." + member + (args.empty() ? "" : "(" + args + ")"));
            });
        engine::Object* managers = rt.CreateObject("Managers");
        music = managers->AddComponent<MusicManager>();
        lucky = managers->AddComponent<LuckySkinManager>();
        // Her speech bubble comes from the bubble manager, made before she starts.
        for (const char* name : {"UmengManager", "LanguageManager", "AlertManager"})
            if (engine::Object* m = rt.Instantiate(name))
                if (auto* init = m->GetComponent<IBaseInstance>()) init->OnCreate();
        engine::Object* obj = rt.Instantiate("Role");
        role = obj->GetComponent<Role>();
        animator = obj->GetComponent<engine::Animator>();
        face = role->face.get();
        animator->SetClipEventsDriven(false);
        Frame();  // she starts: Idle
    }
    ~RoleFixture() override { EventManager::SetObserver(nullptr); }

    void Frame() { rt.Step(kDt); }
    void Seconds(double s) { rt.RunFor(s, kDt); }
    void ClipStart() { animator->FireEvent("OnAnimationStart"); }
    void ClipEnd() { animator->FireEvent("OnAnimationComplete"); }
    RoleState State() const { return role->currentState().value_or(RoleState::Cast); }
    long long FacePlays() const { return face->faceAnimation->playCount(); }
    bool Sent(const std::string& what) const {
        for (auto& s : sent)
            if (s == what) return true;
        return false;
    }
    int CountSent(const std::string& what) const {
        int n = 0;
        for (auto& s : sent) n += s == what;
        return n;
    }

    static constexpr float kDt = 1.0f / 60.0f;
    std::shared_ptr<engine::ManualClock> clock;
    engine::Runtime rt;
    MusicManager* music = nullptr;
    LuckySkinManager* lucky = nullptr;
    Role* role = nullptr;
    engine::Animator* animator = nullptr;
    FaceController* face = nullptr;
    std::vector<std::string> sent;
};
