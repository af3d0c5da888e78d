/*
 * Finds, clones or makes the single instance of a class that is known here only by its
 * `type_info`, a match test and a factory, which the header's templates pass in. Both ways of
 * creating go through `MayCreate`, which searches the scenes first, so an active instance there is
 * registered and no second one is made. `MarkQuitting` then bars a slot from creating for the rest
 * of the run.
 */
#include "game/core/singleton.h"

#include <set>

#include "engine/assets/assets.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type_info.h"
#include "game/core/per_run.h"

namespace quorrel::Ovix {
namespace {

struct QuitSlots : std::set<const SingletonSlot*> {};

engine::Component* FirstMatch(const std::vector<engine::Ref<engine::Component>>& components,
                              SingletonSlot::Matches matches) {
    const auto found =
        std::ranges::find_if(components, [&](engine::Component* component) { return matches(*component); });
    return found == components.end() ? nullptr : found->Pointer();
}

}  // namespace

// While nothing is registered, each call searches the scenes again; a hit is remembered, a miss is
// not.
engine::Component* SingletonSlot::Find(Matches matches) {
    if (!instance && engine::Runtime::Exists()) {
        instance = FirstMatch(engine::Scenes::FindAll<engine::Component>(), matches);
    }
    return instance;
}

void SingletonSlot::CloneTemplate(const std::type_info& type, Matches matches) {
    if (!MayCreate(matches)) {
        return;
    }
    const std::string& name = engine::TypeInfo::Of(type).Name();
    const engine::Ref<engine::SceneObject> source = engine::Assets::TryLoadTemplate(name);
    if (const engine::Component* original = source ? FirstMatch(source->GetAll(), matches) : nullptr) {
        instance = engine::Instantiate(*original);
        if (instance) {
            instance->Owner().SetName(name);
        }
    }
}

void SingletonSlot::CreateObject(const std::type_info& type, Matches matches, Make make) {
    if (MayCreate(matches)) {
        instance = engine::SceneObject::Create(engine::TypeInfo::Of(type).Name())->Add(make());
    }
}

void SingletonSlot::Guard(engine::Component& manager) const {
    // A neighbour that was created first may already have found and registered this very manager.
    if (instance && instance != &manager) {
        throw engine::Error("Duplicated manager");
    }
    // Comes after the check, so a duplicate is not kept across scenes.
    engine::Scenes::Keep(manager.Owner());
}

void SingletonSlot::MarkQuitting() const {
    PerRun<QuitSlots>().insert(this);
}

// `Find` runs before the quit test, so a quitting class can still register an existing instance.
bool SingletonSlot::MayCreate(Matches matches) {
    return engine::Runtime::Exists() && Find(matches) == nullptr && !PerRun<QuitSlots>().contains(this);
}

}  // namespace quorrel::Ovix
