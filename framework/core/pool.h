#pragma once
// Reusable records: a record type T derives from Pool<T> and gets a per-type
// stack of spare instances, so records made and dropped often are not allocated
// each time.
//
// Ownership: records live in std::shared_ptr. Get() hands out a shared_ptr<T>
// (popped from the stack, or new); Put() resets the record and keeps its pointer
// on the stack. A user that is done with a record either puts it back or simply
// drops its pointer, which frees the record. A record put back while someone
// still holds it stays alive for both; the stack never frees what it was given.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/mlog.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

template <class T>
class Pool : public std::enable_shared_from_this<T> {
  public:
    virtual ~Pool() = default;

    /// The instance put back last, as it was reset; a new one when none is spare.
    static std::shared_ptr<T> Get() {
        auto& stack = Stack();
        if (stack.empty()) return std::make_shared<T>();
        std::shared_ptr<T> obj = std::move(stack.back());
        stack.pop_back();
        return obj;
    }

    /// Resets `obj` and keeps it for a later Get.
    static void Put(std::shared_ptr<T> obj) {
        if (!obj) {
            MLog::Error("Pool<" + engine::TypeName<T>() + ">.Put: no record given");
            return;
        }
        obj->Reset();
        Stack().push_back(std::move(obj));
    }

    /// Puts this record back (it must be held by a shared_ptr, as Get gives it).
    void Release() {
        std::shared_ptr<T> self = this->weak_from_this().lock();
        if (!self) {
            MLog::Error("Pool<" + engine::TypeName<T>() +
                        ">.Release: record not held by a pointer");
            return;
        }
        Put(std::move(self));
    }

    /// Spare instances waiting in this type's pool.
    static size_t SpareCount() { return Stack().size(); }

    /// Clears the record before it goes back into the pool.
    virtual void Reset() = 0;

  private:
    static std::vector<std::shared_ptr<T>>& Stack() {
        // Created on first use; a fresh app instance starts with an empty pool.
        static engine::PerRuntime<std::vector<std::shared_ptr<T>>> stack;
        return stack;
    }
};

/// A sample pooled record.
class TestPool : public Pool<TestPool> {
  public:
    std::string name;

    void Reset() override { MLog::Log("回收完成"); }
};
