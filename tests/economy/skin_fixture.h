#pragma once
// Her dressed model in a fresh app instance: the local data record and the skin
// manager (whose record she wears), then her template, on a manual clock with an
// in-memory store. Part loads complete only when a test says so, in the order it
// chooses; a record of the bus's sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/sound/music_manager.h"
#include "character/pet/pet_controller.h"
#include "character/role.h"
#include "character/role_manager.h"
#include "economy/dressing/skin_controller.h"
#include "economy/lucky/lucky_skin_manager.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/base_instance.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/mesh.h"

class SkinFixture : public ::testing::Test {
  protected:
    static engine::Runtime::Options Options(std::shared_ptr<engine::ManualClock> clock) {
        engine::Runtime::Options o;
        o.clock = std::move(clock);
        return o;
    }
    SkinFixture() : clock(std::make_shared<engine::ManualClock>()), rt(Options(clock)) {
        MLog::SetLogger(true, true, true);
        EventManager::SetObserver(
            [this](const std::string& type, const std::string& member, const std::string& args) {
                sent.push_back(type + "." + member + (args.empty() ? "" : "(" + args + ")"));
            });
        engine::Object* managers = rt.CreateObject("Managers");
        managers->AddComponent<MusicManager>();
        managers->AddComponent<LuckySkinManager>();
        rt.resources().SetCompletion(engine::LoadCompletion::Manual);
        // Her manager passes the skin manager's events on to her.
        for (const char* name :
             {"LocalDataManager", "SkinManager", "LanguageManager", "AlertManager", "RoleManager"})
            if (engine::Object* m = rt.Instantiate(name))
                if (auto* init = m->GetComponent<IBaseInstance>()) init->OnCreate();
        skins = SkinManager::Instance();
        role = RoleManager::Instance()->mainRole();
        engine::Object* obj = &role->gameObject();
        obj->GetComponent<engine::Animator>()->SetClipEventsDriven(false);
        dresser = obj->GetComponent<SkinController>();
        pet = role->pet.get();
        Frame();  // she starts and asks for her parts
        rt.resources().CompleteAll();
        sent.clear();
    }
    ~SkinFixture() override { EventManager::SetObserver(nullptr); }

    void Frame() { rt.Step(kDt); }
    /// Completes the waiting loads of these paths, in this order.
    void Complete(std::initializer_list<const char*> paths) {
        for (const char* p : paths)
            for (auto& l : rt.resources().PendingLoads())
                if (l.name == p) {
                    rt.resources().CompleteLoad(l.id);
                    break;
                }
    }
    static std::string MeshOf(const engine::Handle<engine::Object>& part) {
        auto* o = part.get();
        auto* r = o ? o->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
        return r && r->sharedMesh() ? r->sharedMesh()->name : "";
    }
    bool Sent(const std::string& what) const {
        for (auto& s : sent)
            if (s == what) return true;
        return false;
    }

    static constexpr float kDt = 1.0f / 60.0f;
    std::shared_ptr<engine::ManualClock> clock;
    engine::Runtime rt;
    SkinManager* skins = nullptr;
    Role* role = nullptr;
    SkinController* dresser = nullptr;
    PetController* pet = nullptr;
    std::vector<std::string> sent;
};
