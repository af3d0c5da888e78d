#include "game/core/app_start.h"

#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/core/app.h"

namespace quorrel {
namespace {

const engine::Registered<AppInitializer, Resetter> registered;

/// The classes whose objects a soft restart spares.
constexpr std::array Survivors{
    "App",
    "Resetter",
    "Analytics.Facade",
    "Bundles",
    "WWWDisposer",
    "Ovix.Modules.Analytics",
    "Ovix.Modules.Ads",
    "Ovix.Modules.RemoteConfig",
    "Ovix.Core.MainQueueDispatcher",
    "Ovix.Modules.IAPModule.AndroidBillingBinding",
    "ModulesVantor.Automation.AutomationListener",
};

bool Survives(const engine::SceneObject& object) {
    return std::ranges::any_of(Survivors, [&](std::string_view name) { return object.Get(name) != nullptr; });
}

// The root goes last, since its services still ask for it while they are destroyed.
void Dismantle(App& root) {
    engine::SceneObject& object = root.Owner();
    for (engine::SceneObject* child : object.Children()) {
        engine::DestroyImmediate(child);
    }
    engine::DestroyImmediate(object.Get("Store"));
    engine::DestroyImmediate(object.Get("Iap"));
    for (engine::Component* component : object.GetAll()) {
        if (component != &root) {
            engine::DestroyImmediate(component);
        }
    }
    engine::DestroyImmediate(&object);
}

}  // namespace

void AppInitializer::OnCreate() {
    // Without its root there is no game, only a black window.
    try {
        App::CreateSingleton();
    } catch (const std::exception& error) {
        engine::Runtime::Current().Fail(error.what());
    }
}

void Resetter::OnStart() {
    for (engine::SceneObject* object : engine::Scenes::AllRoots()) {
        if (object != nullptr && !Survives(*object)) {
            engine::DestroyImmediate(object);
        }
    }
    if (App* root = engine::Scenes::Find<App>()) {
        Dismantle(*root);
    }
    App::UnlockCreate();
    engine::Scenes::Load("Main");
}

}  // namespace quorrel
