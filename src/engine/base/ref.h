#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {

class Tracked;

/// What a `Tracked` and its references share. It lives until the last of them is gone.
struct Lifeline {
    Tracked* target = nullptr;
    uint32_t holders = 0;

    static void Release(Lifeline* lifeline);
};

/// The base of whatever a `Ref` can point to or an `Event` can call: all objects, and any plain class that wants it.
/// Main thread only. A copy is a new thing, with no references yet.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();

    /// True from the moment of destruction until the memory is freed at the frame's end.
    bool IsDestroyed() const { return _lifeline->target == nullptr; }
    uint32_t ReferenceCount() const { return _lifeline->holders - 1; }

protected:
    /// From now on every reference to this reads as none.
    void Expire() { _lifeline->target = nullptr; }

private:
    friend class RefBase;

    Lifeline* _lifeline;
};

/// The part of `Ref` that does not depend on the target's type.
class RefBase {
public:
    RefBase() = default;
    RefBase(const RefBase& other) : RefBase(other._pointer, other._lifeline) {}
    RefBase(RefBase&& other) noexcept
        : _pointer(std::exchange(other._pointer, nullptr)), _lifeline(std::exchange(other._lifeline, nullptr)) {}
    RefBase& operator=(RefBase other) noexcept {
        std::swap(_pointer, other._pointer);
        std::swap(_lifeline, other._lifeline);
        return *this;
    }
    ~RefBase() {
        if (_lifeline) {
            Lifeline::Release(_lifeline);
        }
    }

    Tracked* Target() const { return _lifeline ? _lifeline->target : nullptr; }
    /// Points at `twin` instead, which must be of the present target's class or of one derived from it.
    void Retarget(Tracked& twin);

protected:
    RefBase(void* pointer, const Tracked* tracked) : RefBase(pointer, tracked ? tracked->_lifeline : nullptr) {}

    void* Pointer() const { return Target() ? _pointer : nullptr; }
    void* CheckedPointer() const { return Target() ? _pointer : ThrowNone(); }

private:
    RefBase(void* pointer, Lifeline* lifeline) : _pointer(pointer), _lifeline(lifeline) {
        if (lifeline) {
            ++lifeline->holders;
        }
    }

    [[noreturn]] void* ThrowNone() const;

    void* _pointer = nullptr;
    Lifeline* _lifeline = nullptr;
};

/// A reference that reads as none once its target is destroyed; `->` and `*` then throw `Error`.
/// It converts to and from a plain pointer, and compares as one. `T` is a `Tracked` class or an interface of one,
/// and may be incomplete where the reference is only held. It owns nothing, but keeps an asset from being unloaded.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(const_cast<std::remove_const_t<T>*>(target), TrackedOf(target)) {}
    template <class Derived>
        requires std::convertible_to<Derived*, T*>
    Ref(const Ref<Derived>& other) : Ref(static_cast<T*>(other.Pointer())) {}

    T* Pointer() const { return static_cast<T*>(RefBase::Pointer()); }
    operator T*() const { return Pointer(); }
    T* operator->() const { return static_cast<T*>(CheckedPointer()); }
    T& operator*() const { return *operator->(); }

    /// The same target as another class or interface, or none if it is not one.
    template <class Other>
    Ref<Other> As() const {
        return dynamic_cast<Other*>(Target());
    }

private:
    static const Tracked* TrackedOf(T* target) {
        static_assert(sizeof(T) > 0, "include the target's header");
        if constexpr (std::derived_from<T, Tracked>) {
            return target;
        } else {
            return dynamic_cast<const Tracked*>(target);
        }
    }
};

}  // namespace engine
