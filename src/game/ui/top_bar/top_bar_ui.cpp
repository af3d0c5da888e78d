/*
 * Chooses which energy bar a top bar shows and shrinks its row of counters to fit the space it is
 * given. Lock and view state live in one Shared per run; a real change to either raises a flag,
 * which OnUpdate takes down before it calls UpdateUI. UpdateUI also runs on enabling, on a change
 * of screen and on a change of subscription, and ends by swapping the bars from the view state it
 * has just set.
 */
#include "game/ui/top_bar/top_bar_ui.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/tournament/tournament_manager.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/widget.h"

namespace quorrel {
namespace {

struct Shared {
    bool locked = false;
    GameMode viewState = GameMode::Default;
    bool shouldUpdateView = false;
    engine::Event<> unlocked;
};

const engine::Registered<TopBarUI> registered;

}  // namespace

void TopBarUI::Describe(engine::Type<TopBarUI>& type) {
    type.Field("energyBar", &TopBarUI::_energyBar);
    type.Field("tournamentEnergyBar", &TopBarUI::_tournamentEnergyBar);
    type.Field("multiplayerEnergyBar", &TopBarUI::_multiplayerEnergyBar);
    type.Field("multiplayerScreens", &TopBarUI::_multiplayerScreens);
    type.Field("counters", &TopBarUI::_counters);
    type.Field("singlePlayerSubscriber", &TopBarUI::_singlePlayerSubscriber);
    type.Field("multiplayerPlayerSubscriber", &TopBarUI::_multiplayerPlayerSubscriber);
    type.Method("UpdateUI", &TopBarUI::UpdateUI);
}

bool TopBarUI::Locked() {
    return PerRun<Shared>().locked;
}

void TopBarUI::SetLocked(bool locked) {
    Shared& shared = PerRun<Shared>();
    // Setting the value it already has does nothing, so the event fires only on a step from locked
    // to unlocked. The new value is stored by then, and a handler that asks Locked() gets false.
    if (std::exchange(shared.locked, locked) == locked) {
        return;
    }
    shared.shouldUpdateView = true;
    if (!locked) {
        shared.unlocked();
    }
}

engine::Event<>& TopBarUI::Unlocked() {
    return PerRun<Shared>().unlocked;
}

GameMode TopBarUI::ViewState() {
    return PerRun<Shared>().viewState;
}

void TopBarUI::SetViewState(GameMode mode) {
    Shared& shared = PerRun<Shared>();
    if (std::exchange(shared.viewState, mode) != mode) {
        shared.shouldUpdateView = true;
    }
}

void TopBarUI::OnCreate() {
    if (_menus) {
        _menus->ScreenChanged.Add(this, [this](Menu::Screen&) { UpdateUI(); });
    }
    // An interactor may be none, and the bar then goes without that subscription's refreshes.
    if (const engine::Ref<SinglePlayerSubscriptionInteractor> single = App::SinglePlayerSubscriptionInteractor()) {
        single->OnChanged.Add(this, &TopBarUI::UpdateUI);
    }
    if (const auto multiplayer = App::MultiplayerSubscriptionInteractor()) {
        multiplayer->OnChanged.Add(this, &TopBarUI::UpdateUI);
    }
    UpdateUI();
}

void TopBarUI::OnDestroy() {
    if (const engine::Ref<SinglePlayerSubscriptionInteractor> single = App::SinglePlayerSubscriptionInteractor()) {
        single->OnChanged.RemoveAll(this);
    }
    if (const auto multiplayer = App::MultiplayerSubscriptionInteractor()) {
        multiplayer->OnChanged.RemoveAll(this);
    }
}

void TopBarUI::OnUpdate() {
    // Undoes the last FitCounters. A caller has to fit the row again in each frame, after this
    // update, for the shrinking to last.
    if (_counters) {
        _counters->SetLocalScale(engine::Vector3(1.0f));
    }
    // The flag is cleared before the refresh, not after it, because UpdateUI may raise it again
    // through SetViewState.
    if (std::exchange(PerRun<Shared>().shouldUpdateView, false)) {
        UpdateUI();
    }
}

void TopBarUI::UpdateUI() {
    if (const engine::Ref<SinglePlayerSubscriptionInteractor> single = App::SinglePlayerSubscriptionInteractor();
        single && single->IsSubscriber()) {
        // Nothing here reverts these callbacks, and they run again on each refresh, so they must
        // bear being repeated.
        _singlePlayerSubscriber();
    }
    if (const auto multiplayer = App::MultiplayerSubscriptionInteractor(); multiplayer && multiplayer->IsSubscriber()) {
        _multiplayerPlayerSubscriber();
    }
    // Has to come before the swap, which reads ViewState(). If the mode differs from the stored
    // one, this asks for one more refresh; that one finds the two equal and asks for no other.
    SetViewState(App::CurrentGameMode());
    SwapEnergyBars();
}

void TopBarUI::SwapEnergyBars() const {
    if (!_energyBar || !_tournamentEnergyBar) {
        return;
    }
    const engine::Ref<TournamentManager> tournament = App::TournamentManager();
    // The mode alone is not enough: with the tournament off or absent, the bar falls back to the
    // campaign's energy or the arena's.
    const bool worldOps = ViewState() == GameMode::WorldOps && tournament && tournament->IsEnabled();
    const engine::Ref<Menu::Screen> screen = _menus ? _menus->CurrentScreen() : nullptr;
    // Excluding worldOps keeps the choices apart, so at most one bar is switched on. Without menus
    // there is no current screen, and the arena's bar stays hidden.
    const bool arena = _multiplayerEnergyBar && !worldOps && screen && Edition::Current().pvpArena &&
                       std::ranges::find(_multiplayerScreens, screen) != _multiplayerScreens.end();
    _energyBar->SetActive(!worldOps && !arena);
    _tournamentEnergyBar->SetActive(worldOps);
    if (_multiplayerEnergyBar) {
        _multiplayerEnergyBar->SetActive(arena);
    }
}

std::optional<float> TopBarUI::CountersLeft(const engine::SceneObject& space) const {
    if (!_counters || !_counters->IsActive()) {
        return std::nullopt;
    }
    std::optional<float> left;
    for (const engine::Ref<engine::SceneObject>& child : _counters->Children()) {
        const engine::Ref<widgets::Widget> widget = child->IsActive() ? child->Get<widgets::Widget>() : nullptr;
        // A counter of no width shows nothing and must not pull the edge outwards: with widgets at
        // 420 and 380 and an empty one at 300, the result is 380.
        if (widget && widget->Width() > 0) {
            const float x = widget->RectIn(&space).x;
            left = left ? std::min(*left, x) : x;
        }
    }
    return left;
}

void TopBarUI::FitCounters(const engine::SceneObject& space, float left) {
    const std::optional<float> start = CountersLeft(space);
    const engine::Ref<widgets::Widget> row = _counters ? _counters->Get<widgets::Widget>() : nullptr;
    // A row that already starts at or right of the limit is left alone, so this only ever shrinks
    // it.
    if (!start || !row || *start >= left) {
        return;
    }
    const float right = row->RectIn(&space).XMax();
    const float scale = _counters->LocalScale().x;
    // Dividing by the present scale gives the full width, so a second call in the same frame does
    // not compound the first. With the right edge at 1000 and the start at 400, a limit of 550
    // gives 450 / 600 = 0.75; a later limit of 700 again finds 450 / 0.75 = 600 and sets 0.5.
    const float width = (right - *start) / scale;
    if (width > 0.0f) {
        // A limit beyond the right edge would give a negative scale and mirror the row; it is held
        // at 0 instead.
        _counters->SetLocalScale(engine::Vector3(std::max(0.0f, right - left) / width));
    }
}

}  // namespace quorrel
