/*
 * Holds the campaign subscription's state in one temporary item and turns changes of that item
 * into perks, events and saves. When the item's expiry changes, for instance through a copy from
 * the multiplayer subscription, OnExpirationChanged grants the one-time perks, raises OnChanged
 * and saves the game. Winning a level takes a separate path, which adds a share of the level's
 * soft currency to the profile if the player subscribes and the level is a repetition. The banner
 * checks combine the edition, the subscription and two saved flags.
 */
#include "game/store/subscriptions/single_player_subscription_interactor.h"

#include <cmath>

#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/mission/level_controller.h"
#include "game/persistence/items/temporary_item_data.h"
#include "game/persistence/profile/profile.h"
#include "game/services/config/remote_config.h"
#include "game/store/store.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/subscription_popup.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

const engine::Registered<SinglePlayerSubscriptionInteractor> registered;

}  // namespace

void SinglePlayerSubscriptionInteractor::Config::Describe(engine::Type<Config>& type) {
    type.Field("ShowWeeklyPrice", &Config::ShowWeeklyPrice);
}

void SinglePlayerSubscriptionInteractor::Describe(engine::Type<SinglePlayerSubscriptionInteractor>& type) {
    // This weapon and the item below are used without a null test from OnCreate and OnStart on, so
    // both must be set.
    type.Field("prizeWeapon", &SinglePlayerSubscriptionInteractor::_prizeWeapon).Required();
    type.Field("upgradeTimeMultiplier", &SinglePlayerSubscriptionInteractor::_upgradeTimeMultiplier);
    type.Field("item", &SinglePlayerSubscriptionInteractor::_item).Required();
    type.Field("repetitionSoftCurrencyRewardMultiplier",
               &SinglePlayerSubscriptionInteractor::_repetitionSoftCurrencyRewardMultiplier);
}

bool SinglePlayerSubscriptionInteractor::IsSubscriber() const {
    return _item->IsSubscriber();
}

engine::DateTime SinglePlayerSubscriptionInteractor::EndsAt() const {
    return _item->ExpiresAt();
}

std::string SinglePlayerSubscriptionInteractor::IapId() const {
    return _item->IapId();
}

bool SinglePlayerSubscriptionInteractor::IsEnabled() {
    return Edition::Current().singlePlayerSubscription;
}

void SinglePlayerSubscriptionInteractor::SetIsAbTestHigherPrice(bool higher) {
    _isAbTestHigherPrice = higher;
    // Raised even when the flag keeps its value, so listeners must bear a repeated call.
    PriceChanged();
}

bool SinglePlayerSubscriptionInteractor::CanApplySubscriptionReward() const {
    const engine::Ref<LevelData> level = LevelController::Data();
    return IsSubscriber() && level && level->IsRepetition();
}

int64_t SinglePlayerSubscriptionInteractor::SoftCurrencyReward() const {
    // Tests the same condition as ApplyLevelReward, so a caller that just displays the sum gets 0
    // for a non-subscriber or a level that is no repetition.
    return CanApplySubscriptionReward() ? RawSoftCurrencyReward() : 0;
}

int64_t SinglePlayerSubscriptionInteractor::RawSoftCurrencyReward() const {
    const engine::Ref<LevelData> level = LevelController::Data();
    if (!level) {
        return 0;
    }
    // The product is cut toward zero, not rounded: with the default multiplier of 0.2, a recent
    // reward of 1234 gives 246.8 and pays 246, and a reward of 4 pays nothing.
    return static_cast<int64_t>(std::trunc(static_cast<double>(level->RecentTotalSoftCurrencyReward()) *
                                           _repetitionSoftCurrencyRewardMultiplier));
}

void SinglePlayerSubscriptionInteractor::ApplyLevelReward() {
    if (CanApplySubscriptionReward()) {
        App::User()->SetSoftCurrency(App::User()->SoftCurrency() + SoftCurrencyReward());
    }
}

void SinglePlayerSubscriptionInteractor::ShowPopupAfterUpgrade(Menu::SubscriptionPopup& popup) {
    popup.Show();
    // Set on showing, whatever the player then does with the popup, so the offer after an upgrade
    // is not made again; Save carries the flag over to later sessions.
    _displayedBannerAfterUpgrade = true;
}

bool SinglePlayerSubscriptionInteractor::ShowWeeklyPrice() {
    return Ovix::Modules::RemoteConfig::Get<Config>("SinglePlayerSubscriptionInteractor")->ShowWeeklyPrice;
}

bool SinglePlayerSubscriptionInteractor::CanShowBanner() const {
    return IsEnabled() && Edition::Current().subscriptionBanners && !IsSubscriber();
}

bool SinglePlayerSubscriptionInteractor::CanShowSubscriptionBannerAfterDefeat() const {
    // Asking does not set the flag. Whoever shows this banner has to call
    // SetDisplayedBannerAfterDefeat, or the answer stays true.
    return CanShowBanner() && !_displayedBannerAfterDefeat;
}

bool SinglePlayerSubscriptionInteractor::CanShowSubscriptionBannerAfterUpgrade() const {
    return CanShowBanner() && !_displayedBannerAfterUpgrade;
}

SaveValue SinglePlayerSubscriptionInteractor::Save(const SaveDocument& /*document*/) const {
    SaveObject object;
    object.Set(SaveTag::DisplayedBannerAfterDefeat, _displayedBannerAfterDefeat);
    object.Set(SaveTag::DisplayedBannerAfterUpgrade, _displayedBannerAfterUpgrade);
    object.Set(SaveTag::GavePerks, _gavePerks);
    return object;
}

void SinglePlayerSubscriptionInteractor::Load(const SaveValue& value, const SaveDocument& /*document*/) {
    const SaveObject& object = value.AsObject();
    _displayedBannerAfterDefeat = object[SaveTag::DisplayedBannerAfterDefeat].AsBool();
    _displayedBannerAfterUpgrade = object[SaveTag::DisplayedBannerAfterUpgrade].AsBool();
    _gavePerks = object[SaveTag::GavePerks].AsBool();
}

void SinglePlayerSubscriptionInteractor::OnCreate() {
    App::OnABTestsChanged.Add(this, [this] {
        _prizeWeapon->SetForceAvailable(false);
        OnChanged();
    });
    // The region and level passed by the event are ignored: the reward is computed from the level
    // that LevelController holds at that moment.
    App::User()->Regions().RegionLevelWillWin.Add(
        this, [this](RegionData&, User::RegionList::Kind, LevelData&) { ApplyLevelReward(); });
    if (const engine::Ref<Game::Subscription::MultiplayerSubscriptionInteractor> multiplayer =
            App::MultiplayerSubscriptionInteractor()) {
        multiplayer->OnChanged.Add(this, &SinglePlayerSubscriptionInteractor::CopyMultiplayerSubscription);
    }
    // Listening starts here, ahead of the copy in OnStart, so an expiry changed by that copy
    // already reaches OnExpirationChanged.
    _item->ExpirationChanged.Add(this, &SinglePlayerSubscriptionInteractor::OnExpirationChanged);
}

void SinglePlayerSubscriptionInteractor::OnStart() {
    _prizeWeapon->SetForceAvailable(false);
    CopyMultiplayerSubscription();
}

void SinglePlayerSubscriptionInteractor::CopyMultiplayerSubscription() {
    const engine::Ref<Game::Subscription::MultiplayerSubscriptionInteractor> multiplayer =
        App::MultiplayerSubscriptionInteractor();
    // The copy goes one way and needs a running multiplayer subscription. Once that one has ended,
    // the item is left with the date it last received.
    if (multiplayer && multiplayer->IsSubscriber()) {
        _item->SetExpiresAt(multiplayer->EndsAt());
    }
}

void SinglePlayerSubscriptionInteractor::OnDestroy() {
    App::OnABTestsChanged.RemoveAll(this);
    if (const engine::Ref<User::Profile> user = App::User()) {
        user->Regions().RegionLevelWillWin.RemoveAll(this);
    }
    if (const engine::Ref<Game::Subscription::MultiplayerSubscriptionInteractor> multiplayer =
            App::MultiplayerSubscriptionInteractor()) {
        multiplayer->OnChanged.RemoveAll(this);
    }
    if (_item) {
        _item->ExpirationChanged.RemoveAll(this);
    }
}

void SinglePlayerSubscriptionInteractor::OnExpirationChanged(TemporaryItemData& item, bool valid) {
    if (&item != _item.Pointer()) {
        return;
    }
    // The order of the two tests matters: an invalid item must not touch the flag, or the first
    // valid one would grant nothing. The exchange sets the flag before the perks are given, so a
    // nested or later call finds it true and skips them. A subscription that lapses and is renewed
    // therefore gets no second refill.
    if (valid && !std::exchange(_gavePerks, true)) {
        _prizeWeapon->SetAmount(1);
        App::Store()->DeliverAllPendingOrders();
        App::User()->RefillEnergy();
    }
    // Listeners run after the perks are in place, and the save comes last so that it includes the
    // perks flag. Both also happen when the item becomes invalid.
    OnChanged();
    App::SaveGame();
}

}  // namespace quorrel
