/*
 * Shows today's pack, has it paid out on request and opens the thank-you popup that fits what came
 * out. Opening only reads the pack from the interactor; collecting asks the interactor to pay and
 * then reads the awarded contents from the pack it returns. The thanks popup for buying the
 * subscription leads here by showing this popup as it closes, if a pack is due.
 */
#include "game/store/subscriptions/multiplayer_subscription_daily_bonus_popup.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/gear/store_gear_pack_data.h"
#include "game/gear/mods/store_mod_pack_data.h"
#include "game/gear/mods/ui/mod_buy_thanks.h"
#include "game/gear/store/gear_gacha_buy_thanks.h"
#include "game/services/analytics/subscription_events.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/subscription_overlays.h"
#include "game/weapons/arsenal/buy_weapon_thanks.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<MultiplayerSubscriptionDailyBonusPopup, MultiplayerSubscriptionBuyThanks> registered;

using Game::Subscription::MultiplayerSubscriptionInteractor;

// An empty reference counts as closed.
bool IsOpen(const engine::Ref<Window>& window) {
    return window && window->Owner().IsActive();
}

}  // namespace

void MultiplayerSubscriptionDailyBonusPopup::Describe(engine::Type<MultiplayerSubscriptionDailyBonusPopup>& type) {
    type.Base<PopupWindow>();
    type.Field("regularModBoxBuyThanks", &MultiplayerSubscriptionDailyBonusPopup::_regularModBoxBuyThanks).Required();
    type.Field("largeModBoxBuyThanks", &MultiplayerSubscriptionDailyBonusPopup::_largeModBoxBuyThanks).Required();
    type.Field("weaponBuyThanks", &MultiplayerSubscriptionDailyBonusPopup::_weaponBuyThanks).Required();
    type.Field("gearBuyThanks", &MultiplayerSubscriptionDailyBonusPopup::_gearBuyThanks).Required();
    type.Field("dayOfWeekLabel", &MultiplayerSubscriptionDailyBonusPopup::_dayOfWeekLabel).Required();
    type.Field("prizeRegularModBox", &MultiplayerSubscriptionDailyBonusPopup::_prizeRegularModBox).Required();
    type.Field("prizeRegularModBoxLabel", &MultiplayerSubscriptionDailyBonusPopup::_prizeRegularModBoxLabel).Required();
    type.Field("prizeLargeModBox", &MultiplayerSubscriptionDailyBonusPopup::_prizeLargeModBox).Required();
    type.Field("prizeLargeModBoxLabel", &MultiplayerSubscriptionDailyBonusPopup::_prizeLargeModBoxLabel).Required();
    type.Field("prizeGearBox", &MultiplayerSubscriptionDailyBonusPopup::_prizeGearBox).Required();
    type.Field("prizeGearBoxLabel", &MultiplayerSubscriptionDailyBonusPopup::_prizeGearBoxLabel).Required();
    // Not marked as required, so LogAnalytics checks it before use.
    type.Field("subscriptionAnalytics", &MultiplayerSubscriptionDailyBonusPopup::_subscriptionAnalytics);
    type.Method("CollectReward", &MultiplayerSubscriptionDailyBonusPopup::CollectReward);
    type.Method("LogAnalytics", &MultiplayerSubscriptionDailyBonusPopup::LogAnalytics);
}

// CollectReward opens a thank-you popup and then dismisses this one, so the owner's own state
// would report the sequence as over too early.
bool MultiplayerSubscriptionDailyBonusPopup::isVisible() const {
    return Owner().IsActive() || IsOpen(_regularModBoxBuyThanks) || IsOpen(_largeModBoxBuyThanks) ||
           IsOpen(_weaponBuyThanks) || IsOpen(_gearBuyThanks);
}

// The interactor is reached through the app, so the app is tested first. The conditions themselves
// all live in HasDailyReward.
bool MultiplayerSubscriptionDailyBonusPopup::CanGetPrize() const {
    const engine::Ref<MultiplayerSubscriptionInteractor> pass =
        App::IsValid() ? App::MultiplayerSubscriptionInteractor() : nullptr;
    return pass && pass->HasDailyReward();
}

void MultiplayerSubscriptionDailyBonusPopup::OnEnable() {
    const engine::Ref<MultiplayerSubscriptionInteractor> pass = App::MultiplayerSubscriptionInteractor();
    // GetDailyReward goes by the weekday alone and does not test whether the pack is due;
    // CollectReward makes that test. With no pack the popup keeps whatever it showed before.
    StoreItemPackData* pack = pass ? pass->GetDailyReward() : nullptr;
    if (!pack) {
        return;
    }
    // The popup can be enabled many times, so all boxes are turned off before one is chosen;
    // otherwise the box of an earlier day could stay on beside today's.
    _prizeRegularModBox->SetActive(false);
    _prizeLargeModBox->SetActive(false);
    _prizeGearBox->SetActive(false);
    _dayOfWeekLabel->SetText(pass->GetDailyRewardWeekdayText());
    engine::Ref<widgets::Label> label;
    if (const auto* box = dynamic_cast<Player::Mods::StoreModPackData*>(pack)) {
        // The pack's amount picks the box: 1 turns on the regular one, any other amount, such as
        // 3, the large one.
        const bool single = box->Amount() == 1;
        (single ? _prizeRegularModBox : _prizeLargeModBox)->SetActive(true);
        label = single ? _prizeRegularModBoxLabel : _prizeLargeModBoxLabel;
    } else if (dynamic_cast<StoreGearPackData*>(pack)) {
        _prizeGearBox->SetActive(true);
        label = _prizeGearBoxLabel;
    }
    // A pack that is neither mods nor gear has no label here and leaves all three boxes hidden.
    if (label) {
        label->SetText(pack->Title());
    }
}

void MultiplayerSubscriptionDailyBonusPopup::CollectReward() {
    // With nothing due the pack is null, both casts below give null and only Dismiss runs.
    StoreItemPackData* pack = CanGetPrize() ? App::MultiplayerSubscriptionInteractor()->CollectDailyReward() : nullptr;
    if (auto* gearBox = dynamic_cast<StoreGearPackData*>(pack)) {
        if (const engine::Ref<Player::Gear::GearData> gear = gearBox->AwardedGear()) {
            // Only a gacha popup takes the gear itself, and it gets it before Show. Another kind
            // of thanks popup shows just the title.
            if (const engine::Ref<GearGachaBuyThanks> gacha = _gearBuyThanks.As<GearGachaBuyThanks>()) {
                gacha->InitializeUi(*gear);
            }
            _gearBuyThanks->Show(gear->Title(), "", {});
        }
    } else if (auto* modBox = dynamic_cast<Player::Mods::StoreModPackData*>(pack)) {
        const auto& lines = modBox->Items();
        // A weapon is looked for in the first line only, and the empty test keeps front() off an
        // empty list.
        auto* weapon = lines.empty() ? nullptr : dynamic_cast<WeaponData*>(lines.front().Item().Pointer());
        // Both conditions are needed: a pack that lists a weapon but did not give it goes on to
        // its mods.
        if (modBox->GotWeapon() && weapon) {
            _weaponBuyThanks->Show(*weapon, weapon->Title(), "", false);
        } else if (const auto mods = modBox->AwardedMods(); !mods.empty()) {
            // The number of mods awarded decides here, not the pack's amount as in OnEnable: 1 mod
            // uses the regular popup, 2 or more the large one.
            const engine::Ref<Mods::ModBuyThanks> thanks =
                mods.size() > 1 ? _largeModBoxBuyThanks : _regularModBoxBuyThanks;
            thanks->Init(mods);
            thanks->Show(modBox->Title(), "", {});
        }
    }
    Dismiss();
}

void MultiplayerSubscriptionDailyBonusPopup::LogAnalytics() {
    if (_subscriptionAnalytics) {
        _subscriptionAnalytics->UpdateAnalyticsInfo();
    }
    Analytics::LogSubscriptionCollectedDailyReward();
}

void MultiplayerSubscriptionBuyThanks::Describe(engine::Type<MultiplayerSubscriptionBuyThanks>& type) {
    type.Base<BuyThanks>();
    type.Field("rewardDailyBonusPopup", &MultiplayerSubscriptionBuyThanks::_rewardDailyBonusPopup).Required();
}

// A subscriber with no pack due, for instance one already collected today, just sees the thanks
// close. The base class handles the dismissal in either case.
void MultiplayerSubscriptionBuyThanks::OnWillDismiss() {
    if (_rewardDailyBonusPopup->CanGetPrize()) {
        _rewardDailyBonusPopup->Show();
    }
    BuyThanks::OnWillDismiss();
}

}  // namespace quorrel::Menu
