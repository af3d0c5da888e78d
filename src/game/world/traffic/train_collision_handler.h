#pragma once

#include "engine/scene/component.h"

namespace quorrel {

namespace Person {
class TrainMovement;
}

/// Makes a train's car knock down the people it runs into. Whether they die of it is for the train's collision action.
class TrainCollisionHandler : public engine::Component {
public:
    static void Describe(engine::Type<TrainCollisionHandler>& type);

private:
    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::Ref<Person::TrainMovement> _train;
};

}  // namespace quorrel
