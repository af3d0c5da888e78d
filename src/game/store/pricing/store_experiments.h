#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/core/ab_test.h"

namespace quorrel {

/// Decides whether a player who has never paid is offered the ultra discount: `App::NonPayerPacksInteractor()`.
class NonPayerPacksInteractor {
public:
    struct Player {
        ABTestHex group = ABTestHex::LegacyOff;
        /// The number of the furthest city, from 0.
        int topRegion = 0;
        int videosWatched = 0;
        bool paying = false;
    };

    static bool IsOfferedTo(const Player& player);

    ABTestHex Test() const;
    bool IsUltraDiscountAvailable() const;
    /// The cheaper of the two variants.
    bool IsLowerPrice() const { return Test() == ABTestHex::B || Test() == ABTestHex::C; }
};

/// Shows the card of the ultra discount that the player is offered, if any.
class NonPayerPacksABTestChooser : public engine::Component {
public:
    static void Describe(engine::Type<NonPayerPacksABTestChooser>& type);

    bool IsOneDollarChosen() const;

private:
    void OnEnable() override;

    engine::Ref<engine::SceneObject> _oneDollarPack;
    engine::Ref<engine::SceneObject> _twoDollarPack;
};

/// When it is created, moves the children at the places that the player's group lists to the end, in that order.
class ChildrenResortingAccordingToABTest : public engine::Component {
public:
    static void Describe(engine::Type<ChildrenResortingAccordingToABTest>& type);

private:
    void OnCreate() override;

    std::vector<int> _groupLegacyA;
    std::vector<int> _groupB;
    std::vector<int> _groupC;
};

}  // namespace quorrel
