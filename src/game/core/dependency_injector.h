#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

namespace quorrel {

/// Makes one shared service of each type on first demand, and fills the fields that ask for them. Main thread only.
///
/// A class names those fields in `void Injectables(DependencyInjector::Fields& fields)`, with `fields.Inject(_client)`
/// for each `shared_ptr` of its own, and then calls its base's `Injectables`.
class DependencyInjector {
public:
    class Fields {
    public:
        template <class Service>
        void Inject(std::shared_ptr<Service>& field) const {
            if (_only == nullptr || *_only == typeid(Service)) {
                field = Resolve<Service>();
            }
        }

    private:
        friend class DependencyInjector;
        explicit Fields(const std::type_info* only) : _only(only) {}

        const std::type_info* _only;
    };

    template <class Target>
    static void InjectObject(Target& target) {
        Fields all(nullptr);
        target.Injectables(all);
    }

    template <class Component>
    static void Inject(Component& component) {
        InjectObject(component);
    }

    /// A new service is not itself injected. One whose making needs itself, or failed before, is an `Error`.
    template <class Service>
    static std::shared_ptr<Service> Resolve() {
        return std::static_pointer_cast<Service>(
            Resolve(typeid(Service), [] { return EntryFor(std::make_shared<Service>()); }));
    }

    /// Installs a service by hand, also in every known service that has a field of exactly its type.
    template <class Service>
    static void ReplaceComponent(std::shared_ptr<Service> service) {
        Replace(typeid(Service), EntryFor(std::move(service)));
    }

    /// Forgets all services, after calling `Dispose` on those that have it.
    static void ClearCache();

private:
    struct Entry {
        std::shared_ptr<void> service;  // none while it is being made
        std::function<void(Fields&)> inject = [](Fields&) {};
        std::function<void()> dispose = [] {};
    };

    template <class Service>
    static Entry EntryFor(std::shared_ptr<Service> service) {
        Entry entry{service};
        if constexpr (requires(Fields& fields) { service->Injectables(fields); }) {
            entry.inject = [service](Fields& fields) { service->Injectables(fields); };
        }
        if constexpr (requires { service->Dispose(); }) {
            entry.dispose = [service] { service->Dispose(); };
        }
        return entry;
    }

    static std::map<std::type_index, Entry>& Components();
    static std::shared_ptr<void> Resolve(const std::type_info& type, Entry (*make)());
    static void Replace(const std::type_info& type, Entry entry);
};

}  // namespace quorrel
