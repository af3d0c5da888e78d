/*
 * Freezes the level while it sells packs of one power-up, and sets it going again as it closes.
 * Show records the power-up and asks for a filtering of the cards, which OnUpdate carries out; a
 * card that switches on or off asks for another through the same flag. While enabled it listens to
 * the store: a purchase of one of its packs is reported to the caller at once, but the popup goes
 * only when the thank-you popup is dismissed. OnEnable saves the time scale that OnDisable puts
 * back.
 */
#include "game/store/ui/buy_powerup_popup.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/game_time.h"
#include "game/mission/level_controller.h"
#include "game/shooter/powerups/powerup_data.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/store.h"
#include "game/store/ui/buy_popups.h"
#include "game/store/ui/store_item_pack.h"
#include "widgets/layout/grid.h"

namespace quorrel::Menu {
namespace {

using LevelState = LevelController::LevelState;

const engine::Registered<BuyPowerupPopup> registered;

void SetLevelState(LevelState state) {
    if (const engine::Ref<LevelController> level = LevelController::Instance()) {
        level->SetState(state);
    }
}

}  // namespace

void BuyPowerupPopup::Describe(engine::Type<BuyPowerupPopup>& type) {
    type.Base<PopupWindow>();
    type.Field("buyThanks", &BuyPowerupPopup::_buyThanks).Required();
    type.Method("OnGotPowerup", &BuyPowerupPopup::OnGotPowerup);
}

void BuyPowerupPopup::Show(Player::Powerup::PowerupData& powerup, std::function<void()> gotPowerup) {
    Window::Show();
    _gotPowerup = std::move(gotPowerup);
    _powerup = &powerup;
    CallAfter(0, [this] { _needsUpdate = true; });
}

// The callback is taken out before it runs, so a second pack, or a call made from within it, finds
// nothing left to run.
void BuyPowerupPopup::OnGotPowerup() {
    if (const auto gotPowerup = std::exchange(_gotPowerup, nullptr)) {
        gotPowerup();
    }
}

void BuyPowerupPopup::OnCreate() {
    PopupWindow::OnCreate();
    for (const engine::Ref<StoreItemPack>& card : Cards()) {
        card->EnabledChanged.Add(this, [this] { _needsUpdate = true; });
    }
}

void BuyPowerupPopup::OnEnable() {
    PopupWindow::OnEnable();
    _originalTimeScale = engine::Time::Scale();
    App::Store()->ItemBought.Add(this, [this](IBuyable& item, int /*quantity*/, StoreCurrency /*currency*/) {
        // Cards that the filter has hidden count as well, since Cards() includes inactive ones.
        const bool ours =
            std::ranges::any_of(Cards(), [&](const auto& card) { return card->Data().Pointer() == &item; });
        if (!ours || !Owner().IsActive()) {
            return;
        }
        OnGotPowerup();
        // Dropping the earlier listener first keeps it to one when a second pack is bought before
        // the thanks has closed.
        _buyThanks->WillDismiss.RemoveAll(this);
        _buyThanks->WillDismiss.Add(this, [this](Window&) {
            _buyThanks->WillDismiss.RemoveAll(this);
            Owner().SetActive(false);
        });
    });
    GameTime::Pause();
    SetLevelState(LevelState::Paused);
}

void BuyPowerupPopup::OnUpdate() {
    PopupWindow::OnUpdate();
    if (std::exchange(_needsUpdate, false)) {
        FilterCards();
    }
    // Zero means closed, or opened with time already stopped. Otherwise the scale is forced to
    // zero on every update, which undoes whatever set it in between.
    if (_originalTimeScale != 0) {
        engine::Time::SetScale(0);
    }
}

void BuyPowerupPopup::OnDisable() {
    PopupWindow::OnDisable();
    engine::Time::SetScale(_originalTimeScale);
    GameTime::Resume();
    SetLevelState(LevelState::Sniping);
    _originalTimeScale = 0;
    if (_buyThanks) {
        _buyThanks->WillDismiss.RemoveAll(this);
    }
    if (App::Instance()) {
        App::Store()->ItemBought.RemoveAll(this);
    }
}

void BuyPowerupPopup::FilterCards() {
    if (!_powerup) {
        return;
    }
    const Player::Powerup::PowerupData& powerup = *_powerup;
    for (const engine::Ref<StoreItemPack>& card : Cards()) {
        card->Owner().SetActive(card->Data()->ContainsItemOfType(typeid(powerup)));
    }
    if (const engine::Ref<widgets::Grid> grid = Owner().GetInChildren<widgets::Grid>(engine::Inactive::Include)) {
        grid->Reposition();
    }
    // The cards have just reported their own switching.
    _needsUpdate = false;
}

// Without the inactive ones, a card once hidden could not be shown again for another power-up.
std::vector<engine::Ref<StoreItemPack>> BuyPowerupPopup::Cards() const {
    return Owner().GetAllInChildren<StoreItemPack>(engine::Inactive::Include);
}

}  // namespace quorrel::Menu
