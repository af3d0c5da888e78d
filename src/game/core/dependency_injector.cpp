/*
 * Keeps one entry per service type in a shared map, which Resolve fills on demand and Replace
 * overwrites.
 */
#include "game/core/dependency_injector.h"

#include <utility>

#include "engine/base/error.h"
#include "engine/scene/type_info.h"

namespace quorrel {

void DependencyInjector::ClearCache() {
    // The map is emptied first, so a service requested during disposal goes into the new map.
    for (const auto& [type, entry] : std::exchange(Components(), {})) {
        entry.dispose();
    }
}

std::map<std::type_index, DependencyInjector::Entry>& DependencyInjector::Components() {
    static std::map<std::type_index, Entry> components;
    return components;
}

std::shared_ptr<void> DependencyInjector::Resolve(const std::type_info& type, Entry (*make)()) {
    // The empty entry marks a service in the making. A nested request finds it without a service
    // and throws, as does any request after a failed making.
    if (Components().try_emplace(type).second) {
        Components()[type] = make();
    }
    const std::shared_ptr<void>& service = Components()[type].service;
    if (!service) {
        throw engine::Error("Cyclic dependency detected in {}", engine::TypeInfo::Of(type).Name());
    }
    return service;
}

void DependencyInjector::Replace(const std::type_info& type, Entry entry) {
    Components()[type] = std::move(entry);
    Fields ofThatType(&type);
    for (const auto& [known, holder] : Components()) {
        holder.inject(ofThatType);
    }
}

}  // namespace quorrel
