#pragma once
// Managers: scene components that exist once and are reached through their class.
#include <string>

#include "framework/core/mlog.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/runtime.h"

/// What a layer calls on each manager it creates.
class IBaseInstance {
  public:
    virtual ~IBaseInstance() = default;
    virtual void OnCreate() = 0;
};

template <class T>
class BaseInstance : public engine::Component, public IBaseInstance {
  public:
    /// The live instance, or nullptr.
    static T* Instance() { return instance_.get(); }
    /// True while the instance exists.
    static bool IsInit() { return static_cast<bool>(instance_); }

    /// Logs the class name and initialises.
    void OnCreate() override {
        MLog::Log("初始化 " + engine::TypeName<T>());
        OnInit();
    }

  protected:
    /// The creation hook: the newest instance wins, an older one is destroyed.
    /// Subclasses that override Awake call this first.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (T* old = instance_.get(); old && old != self) runtime().Destroy(old);
        instance_ = engine::Handle<T>(self);
    }
    virtual void OnInit() {}

  private:
    static inline engine::Handle<T> instance_;
};
