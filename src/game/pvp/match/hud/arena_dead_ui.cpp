/*
 * Drives the panel a player sees while dead, which also serves as the leaderboard and the
 * game-over screen. `Initialize` finds the respawn pack in the store and prepares the buy panel;
 * `UpdateGrid` fills the rows from the participants in the order given, and
 * `SetActivePlayersCount` decides how many rows show. `_canCountdown` links the rest:
 * `StartRespawnCountdown` sets it, `Show` leaves the fade-in to `OnUpdate` when it is set, and
 * hiding or disabling the panel clears it. For the fade-in, the countdown therefore has to start
 * before `Show`.
 */
#include "game/pvp/match/hud/arena_dead_ui.h"

#include <cmath>

#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/arena_player.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/score/arena_score.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/store.h"
#include "game/store/ui/buy_panel.h"
#include "game/ui/profile/patent_views.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/picture.h"
#include "widgets/tween/tweener.h"

namespace quorrel {

namespace {

const engine::Registered<ArenaPlayerInfoCell, ArenaDeadUI> registered;

// From clear to opaque in 0.2 s.
constexpr float FadeInRate = 5;  // alpha a second

}  // namespace

void ArenaPlayerInfoCell::Describe(engine::Type<ArenaPlayerInfoCell>& type) {
    type.Field("rank", &ArenaPlayerInfoCell::_rank).Required();
    type.Field("name", &ArenaPlayerInfoCell::_name).Required();
    type.Field("gearRating", &ArenaPlayerInfoCell::_gearRating).Required();
    type.Field("KillDeath", &ArenaPlayerInfoCell::_KillDeath).Required();
    type.Field("score", &ArenaPlayerInfoCell::_score).Required();
    type.Field("patent", &ArenaPlayerInfoCell::_patent);
    type.Field("weapon", &ArenaPlayerInfoCell::_weapon);
    type.Field("spriteCountryFlag", &ArenaPlayerInfoCell::_spriteCountryFlag);
    type.Field("playerHighlight", &ArenaPlayerInfoCell::_playerHighlight).Required();
}

// The patent, weapon and flag pictures are optional in the layout and are skipped when absent; the
// other widgets are required and used without a test.
void ArenaPlayerInfoCell::Setup(int position, const std::string& name, const engine::Ref<engine::Texture>& patent,
                                int gearRating, const engine::Ref<engine::Texture>& weapon, int kills, int deaths,
                                int score, bool isLocalPlayer, bool isLastKiller, const FlagData* flag) {
    _rank->SetText(std::to_string(position));
    _gearRating->SetText(std::to_string(gearRating));
    _score->SetText(std::to_string(score));
    if (_patent) {
        _patent->SetTexture(patent);
    }
    if (_weapon) {
        _weapon->SetTexture(weapon);
    }
    // The colour tags wrap the name only. The killer is tested first, so a row that is both the
    // last killer and the local player turns red, while `_playerHighlight` still marks it as
    // local.
    _name->SetText(isLastKiller ? "[bd0000]" + name + "[-]" : isLocalPlayer ? "[00bd00]" + name + "[-]" : name);
    _KillDeath->SetText(std::to_string(kills) + "/" + std::to_string(deaths));
    _playerHighlight->SetActive(isLocalPlayer);
    if (_spriteCountryFlag) {
        _spriteCountryFlag->SetTexture(flag != nullptr ? flag->Sprite() : nullptr);
        _spriteCountryFlag->Owner().SetActive(flag != nullptr);
    }
}

void ArenaDeadUI::Describe(engine::Type<ArenaDeadUI>& type) {
    type.Field("gridCells", &ArenaDeadUI::_gridCells).Required();
    type.Field("rootUiWidget", &ArenaDeadUI::_rootUiWidget).Required();
    type.Field("respawnTimeLeftLabel", &ArenaDeadUI::_respawnTimeLeftLabel).Required();
    type.Field("respawnLabelsGroup", &ArenaDeadUI::_respawnLabelsGroup).Required();
    type.Field("respawnTimerGroup", &ArenaDeadUI::_respawnTimerGroup).Required();
    type.Field("gameOverLabelGroup", &ArenaDeadUI::_gameOverLabelGroup).Required();
    type.Field("leaderBoardLabelGroup", &ArenaDeadUI::_leaderBoardLabelGroup).Required();
    type.Field("buyPanel", &ArenaDeadUI::_buyPanel);
    type.Field("buyPanelContainer", &ArenaDeadUI::_buyPanelContainer);
    type.Field("respawnDataName", &ArenaDeadUI::_respawnDataName);
    type.Method("Show", &ArenaDeadUI::Show);
    type.Method("Hide", &ArenaDeadUI::Hide);
    type.Method("Toggle", &ArenaDeadUI::Toggle);
}

void ArenaDeadUI::OnCreate() {
    Initialize();
}

// Runs its body once, however often it is called. The first pack with the configured name wins,
// and the cast passes over store items of other kinds. Without a store or a match `_respawnData`
// stays null, which makes `CanPayRespawn` false and keeps `EnableRebuy` from opening the offer.
void ArenaDeadUI::Initialize() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    _respawnData = nullptr;
    if (const engine::Ref<Store> store = App::Store()) {
        for (const engine::Ref<IBuyable>& item : store->Items()) {
            if (auto* pack = dynamic_cast<StoreItemPackData*>(item.Pointer());
                pack != nullptr && pack->Name() == _respawnDataName) {
                _respawnData = pack;
                break;
            }
        }
    }
    if (_buyPanel) {
        _buyPanel->Set(_respawnData.Pointer(), 1, Menu::BuyPanel::Options::All, widgets::Pivot::Center);
    }
    if (_buyPanelContainer) {
        // Kept for `EnableRebuy` and `Hide`, which play the same tweens forward and in reverse.
        _buyPanelTweeners = _buyPanelContainer->Owner().GetAllInChildren<widgets::Tweener>();
    }
    SetLeaderboard();
}

// The balance may equal the price: 50 pays for a cost of 50. A pack without a hard-currency cost
// counts as costing 0, so any balance that is not negative is enough.
bool ArenaDeadUI::CanPayRespawn() const {
    if (!_respawnData) {
        return false;
    }
    return App::User()->HardCurrency() >= _respawnData->HardCurrencyCost().value_or(0);
}

// Does nothing when the player cannot pay, so the offer is only opened to someone who can take it
// up at that moment.
void ArenaDeadUI::EnableRebuy() {
    if (!_buyPanelContainer || !CanPayRespawn()) {
        return;
    }
    _buyPanelContainer->Owner().SetActive(true);
    for (const engine::Ref<widgets::Tweener>& tweener : _buyPanelTweeners) {
        tweener->PlayForward();
    }
}

void ArenaDeadUI::DisableRebuy() {
    if (_buyPanelContainer) {
        _buyPanelContainer->Owner().SetActive(false);
    }
}

// The balance may have changed since the offer was opened, so it is checked again whenever the
// panel comes on. This only ever closes the offer; opening it is left to `EnableRebuy`.
void ArenaDeadUI::OnEnable() {
    if (_respawnData && !CanPayRespawn()) {
        DisableRebuy();
    }
}

// Searched on first use, so callers need not wait for `Initialize`. The separate flag keeps an
// empty grid from being searched again on each call, and the kept list still holds rows that were
// switched off later.
const std::vector<engine::Ref<ArenaPlayerInfoCell>>& ArenaDeadUI::Cells() {
    if (!_cellsFound) {
        _cells = _gridCells->GetAllInChildren<ArenaPlayerInfoCell>();
        _cellsFound = true;
    }
    return _cells;
}

void ArenaDeadUI::SetActivePlayersCount(int count) {
    const std::vector<engine::Ref<ArenaPlayerInfoCell>>& cells = Cells();
    for (size_t i = 0; i < cells.size(); ++i) {
        // With 8 rows and a count of 6, rows 0 to 5 show and 6 and 7 hide. The index is cast so
        // that a negative count compares as signed and hides every row; a count above the number
        // of rows shows them all.
        cells[i]->Owner().SetActive(static_cast<int>(i) < count);
    }
}

// The rank is simply the place in `participants`, so the caller must pass them sorted.
// Participants beyond the last row are dropped, and rows beyond the last participant keep their
// old content until `SetActivePlayersCount` hides them. Nothing changes without a level and a
// local player, since the last killer is read from that player's score.
void ArenaDeadUI::UpdateGrid(const std::vector<IArenaPlayer*>& participants) {
    const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current();
    if (!level || level->LocalPlayer() == nullptr) {
        return;
    }
    const IArenaPlayer* lastKiller = level->LocalPlayer()->ScoreInfo().LastKiller();
    const std::vector<engine::Ref<ArenaPlayerInfoCell>>& cells = Cells();
    for (size_t i = 0; i < participants.size() && i < cells.size(); ++i) {
        IArenaPlayer& participant = *participants[i];
        PlayerScoreInfo& score = participant.ScoreInfo();
        const WeaponData* weapon = participant.CurrentWeapon();
        cells[i]->Setup(static_cast<int>(i) + 1, participant.DisplayName(),
                        PatentUtil::GetPatentTexture(participant.Patent()), participant.GearRating(),
                        weapon != nullptr ? weapon->Thumbnail() : nullptr, score.Kills(), score.Deaths(),
                        std::max(0, score.Score()), participant.IsLocal(), &participant == lastKiller,
                        participant.CountryFlag().Pointer());
    }
}

// The object is activated before its tweens are collected and played. The alpha starts at 0 for
// the fade-in, but `OnUpdate` raises it only during a countdown, so without one it is set to 1
// here or the panel would stay invisible.
void ArenaDeadUI::Show() {
    if (!Owner().IsActive()) {
        Owner().SetActive(true);
    }
    _rootUiWidget->SetAlpha(0);
    for (const engine::Ref<widgets::Tweener>& tweener : Owner().GetAllInChildren<widgets::Tweener>()) {
        tweener->PlayForward();
    }
    if (!_canCountdown) {
        _rootUiWidget->SetAlpha(1);
    }
}

void ArenaDeadUI::Hide() {
    for (const engine::Ref<widgets::Tweener>& tweener : _buyPanelTweeners) {
        tweener->PlayReverse();
    }
    // The panel hides as the player comes back; its offer of the way back must not come back with the leaderboard.
    DisableRebuy();
    _canCountdown = false;
    Owner().SetActive(false);
    // Puts the headings back, so that the next `Show` without a countdown opens as a plain
    // leaderboard.
    SetLeaderboard();
}

void ArenaDeadUI::Toggle() {
    if (Owner().IsActive()) {
        Hide();
    } else {
        Show();
    }
}

// Stores a deadline on the real clock, not a remainder to count down, so frame length adds no
// drift. A second call replaces the deadline.
void ArenaDeadUI::StartRespawnCountdown(float seconds) {
    _respawnTime = engine::Time::Real() + seconds;
    _canCountdown = true;
    SetCountDown();
}

void ArenaDeadUI::SetCountDown() {
    _respawnLabelsGroup->SetActive(true);
    _respawnTimerGroup->SetActive(true);
    _gameOverLabelGroup->SetActive(false);
    _leaderBoardLabelGroup->SetActive(false);
}

void ArenaDeadUI::SetLeaderboard() {
    _leaderBoardLabelGroup->SetActive(true);
    _respawnLabelsGroup->SetActive(false);
    _respawnTimerGroup->SetActive(false);
    _gameOverLabelGroup->SetActive(false);
}

// Stays until `SetCountDown` or `SetLeaderboard` puts another heading in its place; `Hide` does
// the latter.
void ArenaDeadUI::SetGameOver() {
    _gameOverLabelGroup->SetActive(true);
    _respawnLabelsGroup->SetActive(false);
    _leaderBoardLabelGroup->SetActive(false);
}

// Covers the panel being switched off by some way other than `Hide`, so that an old deadline does
// not carry over to the next `Show`.
void ArenaDeadUI::OnDisable() {
    _canCountdown = false;
}

void ArenaDeadUI::OnUpdate() {
    if (!_canCountdown) {
        return;
    }
    _rootUiWidget->SetAlpha(_rootUiWidget->Alpha() + FadeInRate * engine::Time::Delta());
    const double left = _respawnTime - engine::Time::Real();
    // Rounded up, so 2.3 s left reads "3" and 0.2 s reads "1". The sign is tested before rounding,
    // because -0.5 would round up to 0 and keep a number on screen. Reaching the end only blanks
    // the label; the respawn itself is not started here.
    _respawnTimeLeftLabel->SetText(left >= 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "");
}

}  // namespace quorrel
