/*
 * Spawns the copy on start and gives it up on a pool reset or on destruction, using the pool if
 * one was set and the engine otherwise. A reused owner is started again, and so gets a new copy.
 */
#include "game/core/pools/template_spawner.h"

#include "engine/scene/type.h"

namespace quorrel::Framework {

const engine::Registered<TemplateSpawner> registered;

void TemplateSpawner::Describe(engine::Type<TemplateSpawner>& type) {
    type.Field("template", &TemplateSpawner::_template).Required();
}

void TemplateSpawner::SetPool(SceneObjectPool* pool) {
    _pool = pool;
    if (_pool && _template) {
        // Prepares one nested copy for each pooled owner, so that its start can find one waiting.
        _pool->PreparePool(*_template, 1);
    }
}

void TemplateSpawner::OnStart() {
    // A repeated start keeps the existing copy.
    if (_instance) {
        return;
    }
    _instance = Manager().Instantiate(*_template, Owner().Position(), Owner().Rotation());
    _instance->SetName(_template->Name());
    _instance->SetParent(&Owner());
    _instance->SetLocalScale(_template->LocalScale());
}

void TemplateSpawner::Release() {
    // Clearing the field is what lets the next start spawn again.
    Manager().Destroy(std::exchange(_instance, nullptr), 0.0f);
}

Ovix::Core::ILudraObjectManager& TemplateSpawner::Manager() const {
    return _pool ? *_pool : Ovix::Core::LudraObjectManager::Default();
}

}  // namespace quorrel::Framework
