#pragma once
// The landing effects of the stacking game: a pool per kind of ready-made particle
// bursts. A landing takes one, places and plays it; the effect puts itself back
// when its particles stop, so after the first landings none is created unless
// several of one kind play at the same time.
#include <map>
#include <vector>

#include "framework/core/base_instance.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/scene/particles.h"

enum class EffectEnum { JumpComplete = 0, JumpComb = 1 };

class EffectController : public engine::Component {
  public:
    EffectEnum type = EffectEnum::JumpComplete;
    engine::ParticleSystem* ps = nullptr;

    void PlayEffect();

  protected:
    void Start() override;

  private:
    /// Makes the particle system report its stop (once per effect).
    void Hook();
    bool hooked_ = false;
};

class EffectManager : public BaseInstance<EffectManager> {
  public:
    /// The templates, one per kind; each builds an object with an EffectController.
    std::vector<engine::Template> effects;
    std::map<EffectEnum, std::vector<engine::Handle<EffectController>>> effectPools;
    std::map<EffectEnum, const engine::Template*> effectTemplates;

    /// An idle copy of `type`, or a new one (not parented) when the pool is empty; null when
    /// no template gives that kind.
    EffectController* GetEffectByType(EffectEnum type);
    void PlayEffect(EffectController& effect) { effect.PlayEffect(); }
    /// Back to its pool and under the manager, wherever it was.
    void PutEffect(EffectController& effect);
    /// Copies made so far, for the status and the tests.
    int created() const { return created_; }
    size_t idle(EffectEnum type) const;

    /// The two shipped bursts: a short burst and a combo ring.
    static std::vector<engine::Template> DefaultEffects();

  protected:
    void OnInit() override;

  private:
    EffectController* Copy(const engine::Template& tpl, engine::Object* parent);
    int created_ = 0;
};
