#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Collider;
class Model;
}  // namespace engine

namespace quorrel {

/// On the root of a character's model: where things attach, what shots hit, and the hair that it grows.
class PersonModel : public engine::Component {
public:
    static void Describe(engine::Type<PersonModel>& type);

    engine::SceneObject& Head() const { return *_head; }
    engine::SceneObject& Body() const { return *_body; }
    engine::SceneObject& LeftHand() const { return *_leftHand; }
    engine::SceneObject& RightHand() const { return *_rightHand; }
    const engine::Ref<engine::Collider>& HeadHitCollider() const { return _headHitCollider; }
    const engine::Ref<engine::Collider>& BodyHitCollider() const { return _bodyHitCollider; }

    /// Hidden before the model's start, the hair never grows.
    void SetShowHair(bool show);

private:
    void OnStart() override;
    /// Sent by the death clips.
    void FallEnded();

    engine::Ref<engine::SceneObject> _head;
    engine::Ref<engine::SceneObject> _body;
    engine::Ref<engine::SceneObject> _leftHand;
    engine::Ref<engine::SceneObject> _rightHand;
    engine::Ref<engine::Collider> _headHitCollider;
    engine::Ref<engine::Collider> _bodyHitCollider;
    std::vector<engine::Ref<engine::Model>> _hair;
    bool _showHair = true;

    engine::Ref<engine::SceneObject> _hairInstance;
};

}  // namespace quorrel
