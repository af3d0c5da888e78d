/*
 * Supplies the models of arena people: a person gets one of its templates at random, and a dummy
 * takes a given model as its child. A dummy adopts its model at start if one is set, or later
 * through `SetCharacterModel`.
 */
#include "game/pvp/match/characters/multiplayer_person.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/type.h"
#include "game/world/people/person_model.h"

namespace quorrel::Game::Multiplayer {

namespace {

const engine::Registered<MultiplayerPerson> registeredPerson;
const engine::Registered<MultiplayerDummy> registeredDummy;

}  // namespace

void MultiplayerPerson::Describe(engine::Type<MultiplayerPerson>& type) {
    type.Base<Player::Gear::GearPerson>();
    type.Field("characterTemplates", &MultiplayerPerson::_characterTemplates);
}

quorrel::Person::Person::Template MultiplayerPerson::GetPrefab() {
    if (_characterTemplates.empty()) {
        engine::Log::Warning("{} has no character template to build", Owner().Name());
        return nullptr;
    }
    // The list is known to hold something here, so the range from 0 to its size has at least one
    // index.
    return _characterTemplates[engine::Random::Range(0, static_cast<int>(_characterTemplates.size()))];
}

void MultiplayerDummy::Describe(engine::Type<MultiplayerDummy>& type) {
    type.Field("personModel", &MultiplayerDummy::_personModel);
}

void MultiplayerDummy::OnStart() {
    if (_personModel) {
        // The field just says that a model is wanted. The one adopted is found among the children,
        // inactive ones included, and then replaces the field's value.
        if (const engine::Ref<PersonModel> model = Owner().GetInChildren<PersonModel>(engine::Inactive::Include)) {
            SetCharacterModel(model->Owner());
        }
    }
}

void MultiplayerDummy::SetCharacterModel(engine::SceneObject& model) {
    _personModel = &model;
    // The parent is changed first, because the local position, rotation and scale below are
    // relative to it.
    model.SetParent(&Owner(), false);
    model.SetLocalPosition(engine::Vector3(0.0f));
    model.SetLocalRotation(engine::NoRotation);
    model.SetLocalScale(engine::Vector3(1.0f));
}

}  // namespace quorrel::Game::Multiplayer
