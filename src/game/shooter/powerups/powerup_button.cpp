/*
 * Ties a power-up's data to its button and to the feedback shown when it is used. The button
 * redraws its count when the data reports a new amount. A press either hands the power-up to the
 * HUD or, with none left, opens the purchase popup. The press does not change the sprites itself;
 * they switch when the data reports the activation.
 */
#include "game/shooter/powerups/powerup_button.h"

#include <fmt/format.h>

#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/powerups/powerup_data.h"
#include "game/store/ui/buy_powerup_popup.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

const engine::Registered<PowerupFeedback, PowerupButton> registered;

}  // namespace

void PowerupFeedback::FeedbackGroup::Describe(engine::Type<FeedbackGroup>& type) {
    type.Field("feedback", &FeedbackGroup::Feedback).Required();
    type.Field("powerupData", &FeedbackGroup::PowerupData).Required();
}

void PowerupFeedback::Describe(engine::Type<PowerupFeedback>& type) {
    type.Field("feedbacks", &PowerupFeedback::_feedbacks);
}

void PowerupFeedback::ShowFeedback(const Player::Powerup::PowerupData* powerup) {
    for (const FeedbackGroup& group : _feedbacks) {
        // Groups of other power-ups are switched off in the same pass, so an earlier feedback does
        // not linger. A power-up without a group hides them all.
        group.Feedback->SetActive(group.PowerupData == powerup);
    }
}

void PowerupButton::Describe(engine::Type<PowerupButton>& type) {
    type.Field("powerupName", &PowerupButton::_powerupName).Required();
    type.Field("powerupCount", &PowerupButton::_powerupCount).Required();
    type.Field("powerupData", &PowerupButton::_powerupData).Required();
    type.Field("plusIcon", &PowerupButton::_plusIcon).Required();
    type.Field("idleSprite", &PowerupButton::_idleSprite).Required();
    type.Field("activatedSprite", &PowerupButton::_activatedSprite).Required();
    type.Field("tutorialTip", &PowerupButton::_tutorialTip).Required();
    type.Field("feedback", &PowerupButton::_feedback).Required();
    type.Field("hud", &PowerupButton::_hud).Required();
    type.Method("OnPressed", &PowerupButton::OnPressed);
    type.Method("OnActivated", &PowerupButton::OnActivated);
    type.Method("OnDeactivated", &PowerupButton::OnDeactivated);
}

void PowerupButton::OnStart() {
    // The reported amounts are ignored, because the shown count also includes the extra ones.
    _powerupData->AmountChanged.Add(this, [this](int, int) { Refresh(); });
    _powerupData->Activated.Add(this, &PowerupButton::OnActivated);
    _powerupName->SetText(_powerupData->Title());
    // The event reports changes only, so the first count has to be drawn here.
    Refresh();
}

void PowerupButton::OnDestroy() {
    // The data may be gone before the button. If it is still there, it must drop the handlers,
    // which point to this object.
    if (_powerupData) {
        _powerupData->AmountChanged.RemoveAll(this);
        _powerupData->Activated.RemoveAll(this);
    }
}

void PowerupButton::SetExtraCount(int extra) {
    // Replaces the earlier extra instead of adding to it: setting 2 twice still gives 2.
    _extraAmount = extra;
    Refresh();
}

int PowerupButton::Count() const {
    return _powerupData->Amount() + _extraAmount;
}

void PowerupButton::Refresh() {
    const int count = Count();
    _powerupCount->SetText(fmt::format("{}", count));
    // An amount of 0 with 1 extra shows "1" and no plus icon; the icon appears only when the sum
    // is 0.
    _powerupCount->Owner().SetActive(count > 0);
    _plusIcon->SetActive(count == 0);
}

void PowerupButton::OnPressed() {
    if (_disable) {
        return;
    }
    // Extra ones count here too, so they can be used before anything has to be bought.
    if (Count() > 0) {
        _hud->OnActivatePowerup(*_powerupData);
        return;
    }
    // Searched for on first need, hidden popups included, and then kept. If none is found, this
    // press does nothing and the next one searches again.
    if (!_buyPowerupPopup) {
        _buyPowerupPopup = engine::Scenes::Find<Menu::BuyPowerupPopup>(engine::Inactive::Include);
    }
    if (_buyPowerupPopup) {
        _buyPowerupPopup->Show(*_powerupData, {});
    }
}

void PowerupButton::OnActivated() {
    _idleSprite->SetActive(false);
    _activatedSprite->SetActive(true);
    _feedback->ShowFeedback(_powerupData);
}

// Restores the sprites only; the feedback stays as ShowFeedback last left it.
void PowerupButton::OnDeactivated() {
    _idleSprite->SetActive(true);
    _activatedSprite->SetActive(false);
}

void PowerupButton::ShowTip(bool show) {
    _tutorialTip->SetActive(show);
}

}  // namespace quorrel
