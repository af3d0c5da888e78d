/*
 * Holds the part of the accessors that needs the full `App`, so that the templates in the header
 * can be used without "app.h".
 */
#include "game/core/app_accessors.h"

#include "engine/scene/type_info.h"
#include "game/core/app.h"

namespace quorrel::AppAccess {

engine::Ref<engine::SceneObject> RootObject() {
    const engine::Ref<App> root = App::Instance();
    // No root gives none, which the component accessors pass on.
    return root ? &root->Owner() : nullptr;
}

engine::Ref<engine::SceneObject> CreateObjectFor(const std::type_info& type) {
    return engine::SceneObject::Create(engine::TypeInfo::Of(type).Name());
}

void ThrowMissing(const std::type_info& type) {
    throw engine::Error("The application has no {}", engine::TypeInfo::Of(type).Name());
}

}  // namespace quorrel::AppAccess
