#pragma once

#include <memory>
#include <typeinfo>

#include "engine/scene/scenes.h"
#include "game/core/per_run.h"

// The kinds of accessor through which `App` hands out its services. Each is an empty object that is called like a
// function, as in `App::Store()`. Only the caller has to include the service's header, which keeps "app.h" light.

namespace quorrel::AppAccess {

/// The root's object, which is created if need be. None once that is no longer possible.
engine::Ref<engine::SceneObject> RootObject();
engine::Ref<engine::SceneObject> CreateObjectFor(const std::type_info& type);
[[noreturn]] void ThrowMissing(const std::type_info& type);

/// A component on the root's own object; none if the template lacks it.
template <class T>
struct OnRoot {
    engine::Ref<T> operator()() const {
        const engine::Ref<engine::SceneObject> root = RootObject();
        if (!root) {
            return nullptr;
        }
        // Asked for every frame by many, and a search of the root's many components by type is dear. Components are
        // only ever added after the others, so the first one found stays the first for as long as it lives.
        Known& known = PerRun<Known>();
        if (!known.component || known.root != root) {
            known.root = root;
            known.component = root->template Get<T>();
        }
        return known.component;
    }

private:
    struct Known {
        engine::Ref<engine::SceneObject> root;
        engine::Ref<T> component;
    };
};

/// The first such component on the root's object or below it; none if the template lacks it.
template <class T>
struct BelowRoot {
    engine::Ref<T> operator()() const {
        const engine::Ref<engine::SceneObject> root = RootObject();
        return root ? root->template GetInChildren<T>(engine::Inactive::Include) : nullptr;
    }
};

/// A component on an object of its own: the first in the open scenes, else a new one.
template <class T>
struct Unique {
    engine::Ref<T> operator()() const {
        static engine::Ref<T> known;
        if (!known) {
            known = engine::Scenes::Find<T>();
        }
        if (!known) {
            known = CreateObjectFor(typeid(T))->template Add<T>();
        }
        return known;
    }
};

/// A plain object that the root's creation step makes and `Set`s. It stays until the next root replaces it.
/// Asking for one that has not been set is an `Error`.
template <class T>
struct Service {
    T& operator()() const { return *Shared(); }

    const std::shared_ptr<T>& Shared() const {
        if (!Exists()) {
            RootObject();
        }
        if (!Exists()) {
            ThrowMissing(typeid(T));
        }
        return PerRun<Held>().service;
    }

    bool Exists() const { return PerRun<Held>().service != nullptr; }
    void Set(std::shared_ptr<T> service) const { PerRun<Held>().service = std::move(service); }

private:
    struct Held {
        std::shared_ptr<T> service;
    };
};

}  // namespace quorrel::AppAccess
