/*
 * Recycles particle effects through one first-in, first-out list per kind. OnInit seeds each list
 * with one copy; GetEffectByType hands a copy out, and the particle system's stop callback passes
 * it to PutEffect, which queues it again. The lists hold handles, so a copy destroyed in the
 * meantime reads as null.
 */
#include "activities/tofu/tofu_effects.h"

#include <algorithm>

#include "platform/engine/core/runtime.h"

void EffectController::Start() {
    Hook();
}

void EffectController::Hook() {
    // PlayEffect can come before Start, so both call this. The flag is set only once a particle
    // system is found, which lets a later call try again.
    if (hooked_) return;
    if (!ps) ps = gameObject().GetComponent<engine::ParticleSystem>();
    if (!ps) return;
    hooked_ = true;
    ps->stopAction = engine::ParticleSystem::StopAction::Callback;
    // The callback keeps a handle instead of this, so a stop reported after the component is gone
    // does nothing.
    engine::Handle<EffectController> self(this);
    ps->onStopped = [self] {
        EffectController* e = self.get();
        if (!e) return;
        if (EffectManager* m = EffectManager::Instance()) m->PutEffect(*e);
    };
}

void EffectController::PlayEffect() {
    Hook();
    if (ps) ps->Play();
}

void EffectManager::OnInit() {
    for (const engine::Template& tpl : effects) {
        EffectController* e = Copy(tpl, &gameObject());
        if (!e) continue;
        // One template per kind; a second one for the same kind is ignored.
        if (effectTemplates.count(e->type)) {
            runtime().Destroy(&e->gameObject());
            continue;
        }
        // Points into effects, so that vector must not grow or be replaced afterwards, or the
        // stored address dangles.
        effectTemplates[e->type] = &tpl;
        effectPools[e->type] = {engine::Handle<EffectController>(e)};
    }
}

EffectController* EffectManager::Copy(const engine::Template& tpl, engine::Object* parent) {
    engine::Object* o = runtime().Instantiate(tpl, parent);
    auto* e = o ? o->GetComponent<EffectController>() : nullptr;
    if (!e) {
        if (o) runtime().Destroy(o);
        return nullptr;
    }
    // Counts every copy with a controller, including a duplicate kind that OnInit then destroys.
    ++created_;
    return e;
}

EffectController* EffectManager::GetEffectByType(EffectEnum type) {
    auto& pool = effectPools[type];
    while (!pool.empty()) {
        engine::Handle<EffectController> h = pool.front();
        pool.erase(pool.begin());
        if (EffectController* e = h.get()) return e;  // a destroyed copy is skipped
    }
    auto t = effectTemplates.find(type);
    if (t == effectTemplates.end()) return nullptr;
    return Copy(*t->second, nullptr);
}

void EffectManager::PutEffect(EffectController& effect) {
    auto& pool = effectPools[effect.type];
    engine::Handle<EffectController> h(&effect);
    // An effect put back by hand and again by its stop callback is queued once; otherwise two
    // landings could receive the same copy.
    if (std::find(pool.begin(), pool.end(), h) == pool.end()) pool.push_back(h);
    effect.gameObject().SetParent(&gameObject(), false);
}

size_t EffectManager::idle(EffectEnum type) const {
    auto it = effectPools.find(type);
    return it == effectPools.end() ? 0 : it->second.size();
}

std::vector<engine::Template> EffectManager::DefaultEffects() {
    auto make = [](const char* name, EffectEnum type, float seconds) {
        return engine::Template{name, [type, seconds](engine::Object& o) {
                                    auto* ps = o.AddComponent<engine::ParticleSystem>();
                                    ps->duration = seconds;
                                    auto* e = o.AddComponent<EffectController>();
                                    e->type = type;
                                    e->ps = ps;
                                }};
    };
    return {make("JumpCompleteEffect", EffectEnum::JumpComplete, 0.6f),
            make("JumpCombEffect", EffectEnum::JumpComb, 0.8f)};
}
