#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/base/recycled.h"

namespace wk {

/// The readable name of a type, without the project's namespace.
std::string TypeName(const std::type_info& type);

namespace detail {

/// A counted pointer to the flag that outlives an object and tells whether it has ended.
class Life {
public:
    Life() = default;
    Life(const Life& other) : flag_(other.flag_) {
        if (flag_) ++flag_->holders;
    }
    Life(Life&& other) noexcept : flag_(other.flag_) { other.flag_ = nullptr; }
    Life& operator=(Life other) noexcept {
        std::swap(flag_, other.flag_);
        return *this;
    }
    ~Life() {
        if (flag_ && --flag_->holders == 0) delete flag_;
    }

    static Life Begin() {
        Life life;
        life.flag_ = new Flag;
        return life;
    }
    void End() { flag_->alive = false; }
    bool Alive() const { return flag_ && flag_->alive; }
    const void* Identity() const { return flag_; }

private:
    /// Recycled: objects begin and end many times a frame, in a battle.
    struct Flag : Recycled {
        int holders = 1;
        bool alive = true;
    };
    Flag* flag_ = nullptr;
};

[[noreturn]] void ThrowBadRef(bool wasSet);

}  // namespace detail

/// Base of everything that handles, callbacks and tasks may outlive: nodes, components, views, monsters, skills.
/// When it is owned by a `shared_ptr`, its member coroutines and running callbacks keep its memory alive.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    /// A copy is a new object: handles to the original do not follow it.
    Object(const Object&) : enable_shared_from_this() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { life_.End(); }

    bool IsAlive() const { return life_.Alive(); }

protected:
    /// Ends the object ahead of its destructor: handles to it read as null and callbacks bound to it stop.
    void MarkDead() { life_.End(); }

private:
    template <class T>
    friend class Ref;

    detail::Life life_ = detail::Life::Begin();
};

/// The owning pointer of an object that is held by one.
template <std::derived_from<Object> T>
std::shared_ptr<T> Shared(T* object) {
    return std::shared_ptr<T>(object->shared_from_this(), object);
}

/// A weak handle to an `Object`. It reads as null once the object has ended, and dereferencing it then throws.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object) life_ = static_cast<const Object*>(object)->life_;
    }
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const std::shared_ptr<U>& object) : Ref(object.get()) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : object_(other.Get()), life_(other.life_) {}

    /// The object, or null when there is none or it has ended.
    T* Get() const { return life_.Alive() ? object_ : nullptr; }
    explicit operator bool() const { return life_.Alive(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!life_.Alive()) detail::ThrowBadRef(WasSet());
        return object_;
    }

    /// The same object as a `U`, or null when it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    /// True for a handle that was given an object, also after that object has ended.
    bool WasSet() const { return life_.Identity() != nullptr; }
    /// Stays the same after the object has ended, so a dead handle can still be found in a set.
    const void* Identity() const { return life_.Identity(); }

    bool operator==(const Ref& other) const { return Identity() == other.Identity(); }
    bool operator==(std::nullptr_t) const { return !life_.Alive(); }

private:
    template <class U>
    friend class Ref;

    T* object_ = nullptr;
    detail::Life life_;
};

}  // namespace wk

template <class T>
struct std::hash<wk::Ref<T>> {
    size_t operator()(const wk::Ref<T>& ref) const { return std::hash<const void*>()(ref.Identity()); }
};
