/*
 * Fills one card per day from the daily bonus's state when the window is enabled, and pays the
 * prize that is due when the window goes. The collect button and the WillDismiss handler both end
 * in CollectOnce, which asks DailyBonus for the prize and then takes the handler off the event.
 * Paying therefore has to come before dismissing: the dismissal that follows a collect finds no
 * handler, so it neither pays nor shows the toast. The cards are filled on enabling and are not
 * refreshed while the window stays open.
 */
#include "game/liveops/daily/daily_bonus_popup.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/services/time/trusted_clock.h"
#include "game/ui/widgets/presenters.h"
#include "game/weapons/arsenal/buy_weapon_thanks.h"
#include "game/weapons/view/weapon_view.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

namespace Localization = widgets::Localization;

const engine::Registered<DailyBonusCard> registeredCard;
const engine::Registered<DailyBonusPopup> registeredPopup;

// Accepts an empty reference because the weapon object of a card is optional; most cards can do
// without one.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Cards count from 0, as CurrentDay does. With CurrentDay 2 and a prize due, cards 0 and 1 are
// Collected, 2 is Collect, 3 is Next and the rest are Later. With nothing due, card 2 itself is
// Next and card 3 is already Later.
DailyBonusCard::CardState StateOf(int card, const DailyBonus& bonus) {
    using State = DailyBonusCard::CardState;
    const bool due = bonus.CanGetPrize();
    if (card < bonus.CurrentDay()) {
        return State::Collected;
    }
    if (card == bonus.CurrentDay()) {
        return due ? State::Collect : State::Next;
    }
    if (card == bonus.CurrentDay() + 1) {
        return due ? State::Next : State::Later;
    }
    return State::Later;
}

}  // namespace

void DailyBonusCard::Describe(engine::Type<DailyBonusCard>& type) {
    type.Field("dayLabel", &DailyBonusCard::_dayLabel).Required();
    type.Field("softAmountLabel", &DailyBonusCard::_softAmountLabel).Required();
    type.Field("hardAmountLabel", &DailyBonusCard::_hardAmountLabel).Required();
    type.Field("weaponNameLabel", &DailyBonusCard::_weaponNameLabel);
    type.Field("softPrize", &DailyBonusCard::_softPrize).Required();
    type.Field("hardPrize", &DailyBonusCard::_hardPrize).Required();
    type.Field("weaponPrize", &DailyBonusCard::_weaponPrize);
    type.Field("collect", &DailyBonusCard::_collect).Required();
    type.Field("collected", &DailyBonusCard::_collected).Required();
    type.Field("next", &DailyBonusCard::_next).Required();
    type.Field("weaponView", &DailyBonusCard::_weaponView);
    type.Field("weaponInstance", &DailyBonusCard::_weaponInstance);
}

// The day is the number shown, counted from 1, whereas StateOf takes the card's index from 0.
void DailyBonusCard::SetInfo(int day, DailyBonus::PrizeType type, int amount, CardState state, WeaponData* weapon) {
    using Type = DailyBonus::PrizeType;
    _dayLabel->SetText(Localization::Format("DayFormat", day));
    SetActive(_softPrize, type == Type::Soft);
    SetActive(_hardPrize, type == Type::Hard);
    SetActive(_weaponPrize, type == Type::Weapon);
    // Both labels get the amount whatever the type is; the switches above decide which prize
    // object is active.
    _softAmountLabel->SetText(std::to_string(amount));
    _hardAmountLabel->SetText(std::to_string(amount));
    SetActive(_collect, state == CardState::Collect);
    SetActive(_collected, state == CardState::Collected);
    SetActive(_next, state == CardState::Next);
    // The weapon fields are not required by Describe, so each is tested before use. Without a
    // weapon the view keeps what it showed before.
    if (weapon && _weaponView) {
        _weaponView->SetWeapon(weapon);
        if (_weaponNameLabel) {
            _weaponNameLabel->SetText(weapon->Title() + " " + weapon->WeaponCategoryText());
        }
    }
}

void DailyBonusPopup::Describe(engine::Type<DailyBonusPopup>& type) {
    type.Base<PopupWindow>();
    type.Field("dailyBonusCards", &DailyBonusPopup::_dailyBonusCards).Required();
    type.Field("buyWeaponThanks", &DailyBonusPopup::_buyWeaponThanks).Required();
    type.Method("OnCollect", &DailyBonusPopup::OnCollect);
}

void DailyBonusPopup::OnEnable() {
    PopupWindow::OnEnable();
    // Removing first keeps a single subscription when the window is enabled again without having
    // collected.
    WillDismiss.Remove(this, &DailyBonusPopup::CollectDismissing);
    WillDismiss.Add(this, &DailyBonusPopup::CollectDismissing);
    const DailyBonus& bonus = *App::DailyBonus();
    const std::vector<DailyBonus::Bonus>& week = bonus.CurrentBonusSequence();
    for (size_t i = 0; i < _dailyBonusCards.size(); ++i) {
        const int card = static_cast<int>(i);
        const DailyBonusCard::CardState state = StateOf(card, bonus);
        // The sequence holds the ordinary days alone, so a card beyond it stands for the rifle
        // day. With six entries, card index 6 falls through to the branches below and is shown as
        // day 7.
        if (i < week.size()) {
            _dailyBonusCards[i]->SetInfo(card + 1, week[i].PrizeType(), week[i].PrizeValue(), state, nullptr);
        } else if (const engine::Ref<WeaponData> weapon = bonus.CurrentWeaponPrize()) {
            _dailyBonusCards[i]->SetInfo(card + 1, DailyBonus::PrizeType::Weapon, 0, state, weapon.Pointer());
        } else {
            // No rifle is left to win, so the card shows the bonus that is paid in its place.
            const DailyBonus::Bonus& last = bonus.LastBonus();
            _dailyBonusCards[i]->SetInfo(card + 1, last.PrizeType(), last.PrizeValue(), state, nullptr);
        }
    }
}

void DailyBonusPopup::OnUpdate() {
    PopupWindow::OnUpdate();
    if (!App::DateTime().Validated()) {
        Dismiss();
    }
}

void DailyBonusPopup::OnCollect() {
    Collect();
    Dismiss();
}

void DailyBonusPopup::Collect() {
    CollectOnce();
}

std::optional<DailyBonus::Prize> DailyBonusPopup::CollectOnce() {
    std::optional<DailyBonus::Prize> prize = App::DailyBonus()->CollectBonus();
    if (prize && prize->WeaponPrize) {
        WeaponData& weapon = *prize->WeaponPrize;
        _buyWeaponThanks->Show(weapon, weapon.Title(), "", true, {}, "DailyBonusWeaponThanks");
    }
    // Runs even when nothing was paid. CollectDismissing reaches this line while WillDismiss is
    // being raised, so the event must allow a handler to be removed during the call.
    WillDismiss.Remove(this, &DailyBonusPopup::CollectDismissing);
    return prize;
}

void DailyBonusPopup::CollectDismissing(Window&) {
    // Closed while the clock cannot be trusted, nothing is paid, and nothing may claim it was.
    if (CollectOnce()) {
        App::Toast().Show(Localization::Get("DailyBonusCollectConfirmationToast"));
    }
}

}  // namespace quorrel::Menu
