#pragma once

#include <vector>

#include "game/gear/gear/gear_person.h"

namespace quorrel::Game::Multiplayer {

/// A person of the arena, built from one of its own character templates, and always a target of the level. It wears
/// the gear of its participant's outfit. Without templates it logs so and builds no model, and so removes itself like
/// any person without one.
class MultiplayerPerson : public Player::Gear::GearPerson {
public:
    static void Describe(engine::Type<MultiplayerPerson>& type);

    bool IsTarget() const override { return true; }

protected:
    Template GetPrefab() override;

private:
    std::vector<Template> _characterTemplates;
};

/// The stand-in that the spawn spots' line-of-sight test shoots at: colliders tagged "Head" and "Body" where a
/// participant's would be, and optionally a person's model to look at.
class MultiplayerDummy : public engine::Component {
public:
    static void Describe(engine::Type<MultiplayerDummy>& type);

    virtual void SetCharacterModel(engine::SceneObject& model);

private:
    void OnStart() override;

    engine::Ref<engine::SceneObject> _personModel;
};

}  // namespace quorrel::Game::Multiplayer
