#pragma once

#include <memory>
#include <typeinfo>

#include "engine/scene/component.h"

// Bases for the components of which there is one. `T` is the class that derives from the base. A class that overrides
// `OnCreate`, `OnQuit` or `OnDestroy` calls the base's. Main thread only.

namespace quorrel::Ovix {

/// What the bases know about one class, apart from its type.
class SingletonSlot {
public:
    using Matches = bool (*)(engine::Component&);
    using Make = std::unique_ptr<engine::Component> (*)();

    /// The registered instance, else the first active one in the scenes, which is then registered.
    engine::Component* Find(Matches matches);
    void CloneTemplate(const std::type_info& type, Matches matches);
    void CreateObject(const std::type_info& type, Matches matches, Make make);
    void Guard(engine::Component& manager) const;
    void MarkQuitting() const;

    engine::Ref<engine::Component> instance;

private:
    bool MayCreate(Matches matches);
};

/// An instance that a scene brings along.
template <class T>
class Singleton : public engine::Component {
public:
    /// None if no scene holds an active one.
    static engine::Ref<T> Instance() { return static_cast<T*>(_slot.Find(IsOne)); }
    static void SetInstance(T* instance) { _slot.instance = instance; }

    /// Whether an instance is registered. Never searches or creates.
    static bool IsValid() { return _slot.instance != nullptr; }

    /// Forgets the instance without destroying it.
    static void Clear() { _slot.instance = nullptr; }

    /// Destroys the instance's object at once.
    static void Reset() {
        if (IsValid()) {
            engine::DestroyImmediate(&_slot.instance->Owner());
        }
    }

protected:
    static bool IsOne(engine::Component& component) { return dynamic_cast<T*>(&component) != nullptr; }

    void OnDestroy() override {
        if (_slot.instance == this) {
            Clear();
        }
    }

    static inline SingletonSlot _slot;
};

/// An instance that is cloned on first use from the template named after its class.
template <class T>
class AutoLoadSingleton : public Singleton<T> {
public:
    /// Does nothing if there is an instance, no such template, or the application is quitting.
    static void Create() { Singleton<T>::_slot.CloneTemplate(typeid(T), Singleton<T>::IsOne); }

    /// None where `Create` can do nothing.
    static engine::Ref<T> Instance() {
        if (!Singleton<T>::IsValid()) {
            Create();
        }
        return static_cast<T*>(Singleton<T>::_slot.instance.Pointer());
    }

protected:
    void OnQuit() override { Singleton<T>::_slot.MarkQuitting(); }
};

/// An instance that is made on first use, on a new object named after its class.
template <class T>
class AutoCreateSingleton : public Singleton<T> {
public:
    /// Does nothing if there is an instance or the application is quitting.
    static void Create() {
        Singleton<T>::_slot.CreateObject(typeid(T), Singleton<T>::IsOne,
                                         []() -> std::unique_ptr<engine::Component> { return std::make_unique<T>(); });
    }

    /// None where `Create` can do nothing.
    static engine::Ref<T> Instance() {
        if (!Singleton<T>::IsValid()) {
            Create();
        }
        return static_cast<T*>(Singleton<T>::_slot.instance.Pointer());
    }

protected:
    void OnQuit() override { Singleton<T>::_slot.MarkQuitting(); }
};

/// Makes a singleton a manager: it outlives scenes, and the creation of a second one throws "Duplicated manager".
template <class Base>
class Managed : public Base {
protected:
    void OnCreate() override { Base::_slot.Guard(*this); }
};

template <class T>
using Manager = Managed<Singleton<T>>;
template <class T>
using AutoLoadManager = Managed<AutoLoadSingleton<T>>;
template <class T>
using AutoCreateManager = Managed<AutoCreateSingleton<T>>;

}  // namespace quorrel::Ovix
