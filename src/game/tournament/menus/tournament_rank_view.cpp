/*
 * Builds the ranking list out of reward rows, each followed by the rows of the ranks it covers,
 * and paints both kinds of row. PopulateRewardList is the way in: it clears the list, creates the
 * reward rows, lets AddTierRows call back into AddRankItem for the players, and slides the reward
 * rows in once they are laid out. The list counts as filled only near the end of that routine,
 * when _listItems is set. A press on a prize travels the other way, from the reward row through
 * the view to the tournament controller.
 */
#include "game/tournament/menus/tournament_rank_view.h"

#include <algorithm>
#include <cmath>

#include "engine/base/enums.h"
#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/clans/badges/clan_badge.h"
#include "game/core/utils/scene_objects.h"
#include "game/pvp/meta/ranking/ranking_info.h"
#include "game/pvp/meta/ranking/ranking_reward.h"
#include "game/tournament/menus/tournament_controller.h"
#include "game/tournament/tournament_rank_data.h"
#include "game/tournament/tournament_rewards.h"
#include "game/ui/widgets/states.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/button.h"
#include "widgets/controls/center_on_child.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/label.h"
#include "widgets/layout/table.h"
#include "widgets/picture.h"
#include "widgets/sprite.h"
#include "widgets/tween/tweeners.h"

namespace quorrel::Game::Tournament {

using engine::Ref;
using engine::SceneObject;

namespace {

const engine::Registered<TournamentRankView, TournamentRankListItem, TournamentRewardPerRankListItem> registered;

/// Frames between the rows appearing and their slide, so that the table has settled.
constexpr int FramesBeforeSlide = 2;

}  // namespace

void TournamentRankView::Describe(engine::Type<TournamentRankView>& type) {
    type.Base<MultiplayerRankingBehavior>();
    // Neither field is marked as required. OpenArsenal checks the controller before using it, and
    // the centring helper is only passed on to SlideIn, which the tier list calls with null.
    type.Field("tournamentController", &TournamentRankView::_tournamentController);
    type.Field("centerOnChild", &TournamentRankView::_centerOnChild);
}

void TournamentRankView::OnCreate() {
    MultiplayerRankingBehavior::OnCreate();
    if (_listItemInstance) {
        _listItemInstance->SetActive(false);
    }
    if (_labelTimeleft) {
        _labelTimeleft->SetText({});
    }
}

// The flag any makes the first widget's depth the starting value instead of 0, so negative depths
// count correctly: depths of -8 and -5 give -4, not 1. Inactive widgets are measured too, and a
// root without widgets gives 0.
int TournamentRankView::NextDepth() const {
    const bool fromRow = !_listItems.empty() && _listItems.front();
    SceneObject& root = fromRow ? _listItems.front()->Owner() : Owner();
    int deepest = 0;
    bool any = false;
    for (const Ref<widgets::Widget>& widget : root.GetAllInChildren<widgets::Widget>(engine::Inactive::Include)) {
        if (!fromRow && _playerListItemAnchored && widget->Owner().IsChildOf(*_playerListItemAnchored)) {
            continue;
        }
        deepest = any ? std::max(deepest, widget->Depth()) : widget->Depth();
        any = true;
    }
    return any ? deepest + 1 : 0;
}

// Emptying _listItems makes IsFilled false and sends NextDepth back to measuring the whole view
// until the next fill has finished.
void TournamentRankView::ClearList() {
    MultiplayerRankingBehavior::ClearList();
    _listItems.clear();
}

void TournamentRankView::OpenArsenal(WeaponData* weapon) {
    if (weapon && _tournamentController) {
        _tournamentController->ViewWeaponsDetailsOnArsenal(weapon);
    }
}

// Copies the row template into the grid and fills it. For the player's row the same data also goes
// to the pinned copy, if there is one, so the two read alike, and the row's object and background
// are kept in the base's fields.
void TournamentRankView::AddRankItem(const IRankingInfo& row, bool isPlayer, int tierLevel) {
    const Ref<SceneObject> object = engine::Instantiate(*_playerRankListItemInstance, {.parent = &GridObject()});
    VantorUtils::ResetLocal(*object);
    const Ref<TournamentRankListItem> item = object->Get<TournamentRankListItem>();
    const std::string rankFormat = widgets::Localization::Get(_rankFormatKey);
    const std::string scoreFormat = widgets::Localization::Get(_scoreFormatKey);
    item->SetRankData(row, rankFormat, scoreFormat, tierLevel);
    item->SetPlayerItemEnabled(isPlayer);
    object->SetActive(true);
    if (isPlayer) {
        _playerListItem = object;
        if (_playerListItemAnchored) {
            const Ref<TournamentRankListItem> pinned = _playerListItemAnchored->Get<TournamentRankListItem>();
            pinned->SetRankData(row, rankFormat, scoreFormat, tierLevel);
            pinned->SetPlayerItemEnabled(true);
        }
        _playerListItemWidget = item->GetItemBackground();
    }
}

// Expects the rewards best first, as currentTier and nextTier are indexes into them. The vectors
// are taken by value, so the routine owns them across its waits; the rows themselves are only
// pointed to and must outlive the fill.
engine::Routine TournamentRankView::PopulateRewardList(std::vector<Ref<TournamentReward>> rewards,
                                                       std::vector<const IRankingInfo*> rows,
                                                       const TournamentRankData& player, int currentTier, int nextTier,
                                                       int pointsForNext) {
    ClearList();
    co_await engine::NextFrame();

    _scrollView->ResetPosition();
    _grid->Reposition();
    std::vector<const IRankingInfo*> working = rows;
    int pointsToNext = pointsForNext;
    // With five rewards nextTier becomes 4, and the row at index 4 asks for 1 point. Other
    // negative values, such as the -100 of the squad list, pass unchanged and mark no row.
    if (nextTier == -2 && pointsForNext == -1) {
        // A player who holds no tier aims at the lowest one.
        pointsToNext = 1;
        nextTier = static_cast<int>(rewards.size()) - 1;
    }
    // The pinned copy has to exist before rows are added, because AddRankItem fills it only when
    // it finds one.
    if (!_playerListItemAnchored) {
        AddAnchoredItem(*engine::Instantiate(*_playerRankListItemInstance));
    }
    std::vector<Ref<TournamentRewardPerRankListItem>> made;
    for (int index = 0; index < static_cast<int>(rewards.size()); ++index) {
        const TournamentReward& reward = *rewards[index];
        const Ref<SceneObject> object = engine::Instantiate(*_listItemInstance, {.parent = &GridObject()});
        VantorUtils::ResetLocal(*object);
        const Ref<TournamentRewardPerRankListItem> row = object->Get<TournamentRewardPerRankListItem>();
        row->Setup();
        row->SetRewardData(reward, index == currentTier, index == nextTier, pointsToNext);
        row->SetSoftCurrentyReward(reward.Coins());
        row->SetHardCurrencyReward(reward.Diamonds());
        made.push_back(row);

        AddTierRows(rows, working, reward.Index(), [&](const IRankingInfo& entry) {
            // Rows that are not TournamentRankData carry no score tier and get 0, which
            // PaintTierBadge shows with every bar. The player is recognised by rank alone: the
            // entry whose rank equals his position.
            const auto* data = dynamic_cast<const TournamentRankData*>(&entry);
            AddRankItem(entry, entry.Rank() == player.Position(), data ? data->TierLevel() : 0);
        });
    }
    // A negative position stands for a player without a rank. No entry was marked as his above, so
    // his own data is added after the last tier.
    if (player.Position() < 0) {
        AddRankItem(player, true, player.TierLevel());
    }
    co_await engine::NextFrame();

    // The rows turn transparent before they are activated, so they do not flash up in their final
    // place ahead of the slide.
    for (const Ref<TournamentRewardPerRankListItem>& row : made) {
        if (const Ref<widgets::Widget> widget = row->Get<widgets::Widget>()) {
            widget->SetAlpha(0.0f);
        }
        row->Owner().SetActive(true);
    }
    // From here on IsFilled is true and NextDepth measures the first reward row. The grid is then
    // laid out again, now that the reward rows are active.
    _listItems = made;
    _grid->Reposition();
    std::vector<Ref<SceneObject>> sliding;
    for (const Ref<TournamentRewardPerRankListItem>& row : made) {
        sliding.push_back(&row->Owner());
    }
    co_await SlideIn(std::move(sliding), FramesBeforeSlide, _centerOnChild);
}

void TournamentRankListItem::Describe(engine::Type<TournamentRankListItem>& type) {
    type.Base<RankListItemBase>();
    type.Field("spritesTierLevel", &TournamentRankListItem::_spritesTierLevel);
    type.Field("defaultBgSpriteName", &TournamentRankListItem::_defaultBgSpriteName);
    type.Field("playerBgSpriteName", &TournamentRankListItem::_playerBgSpriteName);
    type.Field("playerLabelColor", &TournamentRankListItem::_playerLabelColor);
    type.Field("spriteItemBg", &TournamentRankListItem::_spriteItemBg).Required();
    type.Field("textureClan", &TournamentRankListItem::_textureClan);
}

// The score label is switched both ways, not just hidden, because the pinned copy is filled again
// by later loads and must not keep an earlier state.
void TournamentRankListItem::SetRankData(const IRankingInfo& row, const std::string& rankFormat,
                                         const std::string& scoreFormat, int tierLevel) {
    const int rank = row.Rank();
    SetRanking(rank >= 1 ? engine::Format(rankFormat, rank) : engine::Format(rankFormat, std::string()));
    _labelScore->Owner().SetActive(!scoreFormat.empty());
    if (!scoreFormat.empty()) {
        SetPlayerScore(engine::Format(scoreFormat, row.WorldOpsScore()));
    }
    SetPlayerName(row.Name());
    SetTier(tierLevel);
    SetClanEmblem(row.Emblem());
    if (_countryFlag) {
        _countryFlag->Owner().SetActive(false);
    }
}

void TournamentRankListItem::SetClanEmblem(quorrel::ClanEmblem emblem) {
    if (!_textureClan) {
        return;
    }
    const engine::Ref<engine::Texture> picture = ClanBadgeFactory::GetClanTexture(engine::EnumName(emblem));
    _textureClan->SetTexture(picture);
    // Without a picture for the emblem the texture is cleared and its object hidden, so a refilled
    // row does not keep the last squad's badge.
    _textureClan->Owner().SetActive(picture != nullptr);
}

// Red falls by 25 for each tier and by 20 for each bar, and stops at 80: tier 1 gives 205 on the
// first bar and 165 on the third, while the fifth bar of tier 5 would be 25 and is held at 80.
// Green and blue rise by 6 for each bar.
void PaintTierBadge(const std::vector<Ref<widgets::Sprite>>& bars, int tier) {
    const int count = static_cast<int>(bars.size());
    for (int i = 0; i < count; ++i) {
        const float red = static_cast<float>(std::max(80, 230 - 25 * tier - 20 * i)) / 255.0f;
        const float dark = static_cast<float>(6 * i) / 255.0f;
        bars[i]->SetColor({red, dark, dark, 1.0f});
    }
    // The value is the last index shown, not a count. With five bars, tiers 1 and 2 show all five,
    // tier 3 shows four, tier 4 three, and from tier 5 on the floor of 1 leaves the bars at index
    // 0 and 1.
    const int shown = std::max(1, count - tier + 1);
    for (int i = count - 1; i >= 0; --i) {
        bars[i]->Owner().SetActive(i <= shown);
    }
}

void TournamentRankListItem::SetTier(int tier) {
    PaintTierBadge(_spritesTierLevel, tier);
}

void TournamentRankListItem::SetPlayerItemEnabled(bool enabled) {
    _spriteItemBg->SetSpriteName(enabled ? _playerBgSpriteName : _defaultBgSpriteName);
    _labelPlayerName->SetColor(enabled ? _playerLabelColor : engine::Colors::White);
}

void TournamentRewardPerRankListItem::Describe(engine::Type<TournamentRewardPerRankListItem>& type) {
    type.Base<RankingRewardListItem>();
    type.Field("view", &TournamentRewardPerRankListItem::_view);
    type.Method("OpenArsenal", &TournamentRewardPerRankListItem::OpenArsenal);
}

// The prize weapon decides the layout: without one the tier markers are centred, the background
// changes, and the button and the tap hint are off. The weapon is kept in _weapon for OpenArsenal.
void TournamentRewardPerRankListItem::SetRewardData(const RankingReward& reward, bool isCurrentTier, bool isNextTier,
                                                    int pointsToNextTier) {
    ShowRankRange(reward);
    _weapon = reward.Weapon();
    const bool centred = !_weapon;
    _currentRankObjective->SetActive(isCurrentTier);
    _nextRankObjective->SetActive(isNextTier);
    _currentRankObjective->SetCenter(centred);
    _nextRankObjective->SetCenter(centred);
    // ActiveObject is asked only after SetActive and SetCenter have been applied, so the points go
    // to the marker that is in use. Inactive labels are searched too, as the row is still hidden
    // while it is being filled.
    if (isNextTier) {
        if (const Ref<SceneObject> shown = _nextRankObjective->ActiveObject()) {
            if (const Ref<widgets::Label> label = shown->GetInChildren<widgets::Label>(engine::Inactive::Include)) {
                label->SetText(widgets::Localization::Format("NextRankFormat", pointsToNextTier));
            }
        }
    }
    if (const Ref<widgets::Button> button = _spriteWeaponBg->Get<widgets::Button>()) {
        button->SetEnabled(_weapon != nullptr);
    }
    _spriteWeaponBg->SetSpriteName(_weapon ? _spriteBg1Name : _spriteBg2Name);
    _tapForInfo->Owner().SetActive(_weapon != nullptr);
    if (_weapon) {
        UpdateWeaponThumbnail();
    }
}

// Does nothing for a tier without a weapon or a row without a view. The view in turn checks that
// it has a controller before passing the weapon on.
void TournamentRewardPerRankListItem::OpenArsenal() {
    if (_weapon && _view) {
        _view->OpenArsenal(_weapon);
    }
}

}  // namespace quorrel::Game::Tournament
