/*
 * Reads the player's A/B test groups to pick which discount card the store shows and in what order
 * a component's children stand. The chooser asks the interactor each time it is enabled; the
 * interactor collects group, city, video count and payment state through `App` and hands them as
 * one plain value to a static rule. The resorting component shares no state with these two and
 * does its work once, at creation.
 */
#include "game/store/pricing/store_experiments.h"

#include "engine/scene/type.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/liveops/ads/ads_control.h"
#include "game/persistence/profile/profile.h"
#include "game/services/config/apple_test.h"

namespace quorrel {

// Inclusive: ten videos qualify, nine do not.
constexpr int VideosForUltraDiscount = 10;

const engine::Registered<NonPayerPacksABTestChooser, ChildrenResortingAccordingToABTest> registered;

// B and D need city number 1, C and E number 2, and no other group qualifies. With `IsLowerPrice`,
// the four groups cover each pairing of threshold and price: B is early and cheap, C late and
// cheap, D early and dear, E late and dear. A player of group C at city 1 with 20 videos gets
// nothing until city 2.
bool NonPayerPacksInteractor::IsOfferedTo(const Player& player) {
    using enum ABTestHex;
    const bool farEnough = ((player.group == B || player.group == D) && player.topRegion >= 1) ||
                           ((player.group == C || player.group == E) && player.topRegion >= 2);
    return farEnough && player.videosWatched >= VideosForUltraDiscount && !player.paying;
}

ABTestHex NonPayerPacksInteractor::Test() const {
    return App::NonPayerPacks();
}

// Both the video count and the paying flag come from the ads control, so without one the answer is
// no, and the null test has to stay first.
bool NonPayerPacksInteractor::IsUltraDiscountAvailable() const {
    const engine::Ref<Ads::Control> ads = App::Ads();
    return ads && IsOfferedTo({.group = Test(),
                               .topRegion = App::User()->Regions().Top()->Number(),
                               .videosWatched = ads->TotalVideosWatched(),
                               .paying = ads->PayingUser()});
}

void NonPayerPacksABTestChooser::Describe(engine::Type<NonPayerPacksABTestChooser>& type) {
    type.Field("oneDollarPack", &NonPayerPacksABTestChooser::_oneDollarPack).Required();
    type.Field("twoDollarPack", &NonPayerPacksABTestChooser::_twoDollarPack).Required();
}

bool NonPayerPacksABTestChooser::IsOneDollarChosen() const {
    return App::NonPayerPacksInteractor().IsLowerPrice();
}

void NonPayerPacksABTestChooser::OnEnable() {
    const bool underReview = App::AppleTest().Enabled();
    const bool available = App::NonPayerPacksInteractor().IsUltraDiscountAvailable();
    // While `AppleTest` is enabled both cards show, whatever the group. Otherwise at most one
    // does, since the two conditions differ only in the price choice.
    _oneDollarPack->SetActive(underReview || (available && IsOneDollarChosen()));
    _twoDollarPack->SetActive(underReview || (available && !IsOneDollarChosen()));
}

void ChildrenResortingAccordingToABTest::Describe(engine::Type<ChildrenResortingAccordingToABTest>& type) {
    type.Field("groupLegacyA", &ChildrenResortingAccordingToABTest::_groupLegacyA);
    type.Field("groupB", &ChildrenResortingAccordingToABTest::_groupB);
    type.Field("groupC", &ChildrenResortingAccordingToABTest::_groupC);
}

void ChildrenResortingAccordingToABTest::OnCreate() {
    const ABTestTriple group = App::StoreResorting();
    // The list is taken once, before any move, so places mean the original order. With children a,
    // b, c, d and places 0 and 2, the result is b, d, a, c. An empty list changes nothing, and a
    // place out of range makes `at` throw.
    const std::vector<engine::Ref<engine::SceneObject>> children = Owner().Children();
    for (const int place : group == ABTestTriple::B ? _groupB : group == ABTestTriple::C ? _groupC : _groupLegacyA) {
        children.at(place)->SetSiblingIndex(Owner().ChildCount() - 1);
    }
}

}  // namespace quorrel
