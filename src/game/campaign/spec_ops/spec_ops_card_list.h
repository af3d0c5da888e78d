#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

class SpecOpsCard;
class SpecOpsDivision;

/// The strip of every city's Spec Ops cards, made anew each time it is shown. It glides by moving its own object.
/// A card's number may run on into the following cities; one beyond the last card is an `Error`.
class SpecOpsCardList final : public engine::Component {
public:
    static void Describe(engine::Type<SpecOpsCardList>& type);

    engine::Ref<SpecOpsCard> GetCard(int city, int card) const;
    /// Sets off towards the card, and gives it.
    engine::Ref<SpecOpsCard> MoveTo(int city, int card);
    /// Is there at once.
    engine::Ref<SpecOpsCard> SetPosition(int city, int card);
    bool IsMoving() const;
    void SetMoveSpeedMultiplier(float multiplier) { _moveSpeedMultiplier = multiplier; }

    /// Hides the cards of all other cities. They keep their room.
    void FilterCity(const std::vector<int>& cities);
    void Finished() { FilterCity({}); }
    void FadeOtherCards(int city, int card);

private:
    struct City {
        engine::Ref<SpecOpsDivision> division;
        std::vector<engine::Ref<SpecOpsCard>> cards;
    };

    void OnEnable() override;
    void OnUpdate() override;
    void LayOut();
    void PlaceAt(float x);

    engine::Ref<SpecOpsCard> _card;
    engine::Ref<SpecOpsDivision> _division;
    float _divisionWidth = 0;
    float _spacing = 0;
    float _positionY = 0;
    float _moveSpeed = 0;  // units a second, at most
    float _moveAccel = 1;  // the inverse of the smoothing's seconds
    float _startOffset = 0;
    /// Where the card that it moves to ends up.
    float _moveOffset = 0;
    float _movingThreshold = 1;

    std::vector<City> _cities;
    std::optional<float> _targetPosition;
    float _velocity = 0;
    float _moveSpeedMultiplier = 1;
};

}  // namespace quorrel
