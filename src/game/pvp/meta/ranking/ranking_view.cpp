/*
 * Builds the arena's ranking as one table in which each reward tier is followed by the ranked rows
 * that belong to it. PopulateRewardsList drives it: it empties the list, works out which tiers to
 * mark, creates tier rows and ranked rows together, then waits a frame before showing the tier
 * rows and sliding them in. AddRankItem records the player's row in the base class's fields and
 * copies its data to the pinned row. A tap on a tier's weapon goes from the row to the view and on
 * to the arena screen.
 */
#include "game/pvp/meta/ranking/ranking_view.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/core/utils/scene_objects.h"
#include "game/persistence/items/item_data.h"
#include "game/pvp/meta/ranking/multiplayer_rank_controller.h"
#include "game/pvp/meta/ranking/rank_list_items.h"
#include "game/pvp/meta/ranking/ranking_info.h"
#include "game/pvp/meta/ranking/ranking_reward.h"
#include "game/pvp/meta/ranking/reward_list_items.h"
#include "game/pvp/meta/ui/multiplayer_arena_interactor.h"
#include "game/ui/widgets/states.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/button.h"
#include "widgets/controls/center_on_child.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/label.h"
#include "widgets/layout/table.h"
#include "widgets/sprite.h"
#include "widgets/tween/tweeners.h"

namespace quorrel {

using engine::Ref;
using engine::SceneObject;

const engine::Registered<RankingView, MultiplayerRankView, MultiplayerRewardListItem> registered;

namespace {

/// Players up to this rank see every score.
constexpr int LastRankShownAllScores = 12;
/// Below the first tiers, scores show to everybody.
constexpr int TiersWithHiddenScores = 3;
/// Frames between the rows appearing and their slide, so that the table has settled.
constexpr int FramesBeforeSlide = 3;

}  // namespace

void RankingView::Describe(engine::Type<RankingView>& type) {
    type.Base<MultiplayerRankingBehavior>();
    type.Field("centerOnChild", &RankingView::_centerOnChild);
}

void RankingView::OnCreate() {
    MultiplayerRankingBehavior::OnCreate();
    if (_listItemInstance) {
        _listItemInstance->SetActive(false);
    }
}

void RankingView::InjectController(Game::Multiplayer::MultiplayerRankController* controller) {
    _controller = controller;
}

// ClearList destroys the loading row along with the others, but RemoveLoadingItem is still needed:
// it turns dragging back on after ShowLoadingItem turned it off.
engine::Routine RankingView::ResetList() {
    ClearList();
    _scrollView->ResetPosition();
    co_await engine::NextFrame();
    RemoveLoadingItem();
}

// The player's row is also remembered as `_playerListItem`, which tells PopulateRewardsList that
// the player has been placed. The pinned copy gets the same data and formats, so a hidden score is
// hidden there too. Without a pinned copy that step is skipped.
void RankingView::AddRankItem(const IRankingInfo& data, bool isPlayer, bool showScore) {
    const Ref<SceneObject> row = engine::Instantiate(*_playerRankListItemInstance, {.parent = &GridObject()});
    VantorUtils::ResetLocal(*row);
    row->SetActive(true);
    const Ref<MultiplayerRankListItem> item = row->Get<MultiplayerRankListItem>();
    const std::string scoreFormat = showScore ? widgets::Localization::Get(_scoreFormatKey) : std::string();
    const std::string rankFormat = widgets::Localization::Get(_rankFormatKey);
    item->SetRankData(data, scoreFormat, rankFormat);
    item->SetPlayerItemEnabled(isPlayer);
    if (isPlayer) {
        _playerListItem = row;
        if (_playerListItemAnchored) {
            _playerListItemAnchored->Get<MultiplayerRankListItem>()->SetRankData(data, scoreFormat, rankFormat);
        }
        _playerListItemWidget = item->GetItemBackground();
    }
}

// The player is held by reference and the entries by pointer, and both are read after ResetList
// has suspended, so the caller must keep them alive beyond the call itself.
engine::Routine RankingView::PopulateRewardsList(std::vector<Ref<RankingReward>> rewards,
                                                 std::vector<const IRankingInfo*> rows, const IRankingInfo& player,
                                                 bool isClan) {
    const int playerRank = player.Rank();
    // Rank 12 sees every score; rank 13 sees them only from tier index 3 down. A negative rank
    // counts as outside the top, so its holder doesn't see the scores of ranked rows in tiers 0 to
    // 2.
    const bool showTopScores = playerRank >= 0 && playerRank <= LastRankShownAllScores;
    co_await ResetList();

    std::vector<const IRankingInfo*> working = rows;
    const int currentTier = _controller ? _controller->CurrentRewardTier() : -1;
    const int pointsForNext = _controller ? _controller->PointsForNextReward() : -1;
    int pointsToNext = pointsForNext;
    // Better tiers have lower indices: from tier 3 the next is 2. From tier 0 it is -1, which
    // matches no row, so nothing is marked as next.
    int nextTier = currentTier - 1;
    // The pinned copy must exist before the rows are made, because AddRankItem fills it when it
    // meets the player's entry. It is kept and reused by later fills.
    if (!_playerListItemAnchored) {
        const Ref<SceneObject> copy = engine::Instantiate(*_playerRankListItemInstance);
        copy->Get<MultiplayerRankListItem>()->SetPlayerItemEnabled(true);
        AddAnchoredItem(*copy);
    }
    // -2 is what a current tier of -1 gives, which is also the value used without a controller.
    // With five rewards the next tier becomes index 4.
    if (nextTier == -2 && pointsForNext == -1) {
        // A player who holds no tier aims at the lowest one.
        pointsToNext = -1;
        nextTier = static_cast<int>(rewards.size()) - 1;
    }

    std::vector<Ref<MultiplayerRewardListItem>> made;
    for (int index = 0; index < static_cast<int>(rewards.size()); ++index) {
        const RankingReward& reward = *rewards[index];
        const Ref<SceneObject> object = engine::Instantiate(*_listItemInstance, {.parent = &GridObject()});
        const Ref<MultiplayerRewardListItem> row = object->Get<MultiplayerRewardListItem>();
        row->Setup();
        row->SetRewardData(reward, index == currentTier, index == nextTier, pointsToNext);
        row->SetSoftCurrentyReward(reward.BattleTokens());
        row->SetHardCurrencyReward(reward.Diamonds());
        row->SetClanInfo(isClan);
        VantorUtils::ResetLocal(*object);
        made.push_back(row);

        // `working` starts as a copy of all rows and shrinks as entries are placed, while `rows`
        // stays whole so that gaps keep their position. The player's entry is recognised by its
        // rank alone. The score rule uses the loop index, whereas the tier is matched by the
        // reward's own Index().
        AddTierRows(rows, working, reward.Index(), [&](const IRankingInfo& entry) {
            AddRankItem(entry, entry.Rank() == playerRank, showTopScores || index >= TiersWithHiddenScores);
        });
    }
    if (!_playerListItem) {
        // Unranked, or ranked where no tier pays, as before the first points: the player's row comes last.
        AddRankItem(player, true, true);
    }

    co_await engine::NextFrame();
    // Alpha goes to zero before the row is switched on, so it isn't drawn at full strength before
    // SlideIn fades it in.
    for (const Ref<MultiplayerRewardListItem>& row : made) {
        if (const Ref<widgets::Widget> widget = row->Get<widgets::Widget>()) {
            widget->SetAlpha(0.0f);
        }
        row->Owner().SetActive(true);
    }
    // Copied before `made` is moved into SlideIn; IsFilled reads this list.
    _listItems = made;
    _grid->Reposition();
    _scrollView->ResetPosition();
    co_await SlideIn(std::move(made));
}

engine::Routine RankingView::SlideIn(std::vector<Ref<MultiplayerRewardListItem>> rows) {
    std::vector<Ref<SceneObject>> objects;
    for (const Ref<MultiplayerRewardListItem>& row : rows) {
        if (row) {
            objects.push_back(&row->Owner());
        }
    }
    co_await MultiplayerRankingBehavior::SlideIn(std::move(objects), FramesBeforeSlide, _centerOnChild);
}

void MultiplayerRewardListItem::Describe(engine::Type<MultiplayerRewardListItem>& type) {
    type.Base<RankingRewardListItem>();
    type.Field("view", &MultiplayerRewardListItem::_view);
    type.Method("OpenArsenal", &MultiplayerRewardListItem::OpenArsenal);
}

void MultiplayerRewardListItem::SetRewardData(const RankingReward& reward, bool isCurrentTier, bool isNextTier,
                                              int pointsToNextTier) {
    ShowRankRange(reward);
    _weapon = reward.Weapon();
    const bool centred = !_weapon;
    // Both marks need a positive point count, so the -1 used for an unknown distance hides them
    // even on the matching tier.
    _currentRankObjective->SetActive(isCurrentTier && pointsToNextTier > 0);
    _nextRankObjective->SetActive(isNextTier && pointsToNextTier > 0);
    _currentRankObjective->SetCenter(centred);
    _nextRankObjective->SetCenter(centred);
    if (isNextTier) {
        // The text goes to whichever object the mark reports as active, hence after SetActive and
        // SetCenter. Inactive labels are included because PopulateRewardsList switches the row on
        // only later.
        if (const Ref<engine::SceneObject> shown = _nextRankObjective->ActiveObject()) {
            if (const Ref<widgets::Label> label = shown->GetInChildren<widgets::Label>(engine::Inactive::Include)) {
                label->SetText(widgets::Localization::Format("NextRankFormat", pointsToNextTier));
            }
        }
    }
    if (const Ref<widgets::Button> button = _spriteWeaponBg->Get<widgets::Button>()) {
        // Only a rifle has anything to show in the arsenal.
        button->SetEnabled(_weapon != nullptr);
    }
    if (!_weapon) {
        _spriteWeaponBg->SetSpriteName(_spriteBg2Name);
        _tapForInfo->Owner().SetActive(false);
    } else {
        _spriteWeaponBg->SetSpriteName(_spriteBg1Name);
        _tapForInfo->Owner().SetActive(true);
        // Reads `_weapon`, which therefore has to be assigned earlier in this method.
        UpdateWeaponThumbnail();
    }
}

void MultiplayerRewardListItem::OpenArsenal() {
    if (_weapon && _view) {
        _view->OpenArsenal(_weapon);
    }
}

void MultiplayerRankView::Describe(engine::Type<MultiplayerRankView>& type) {
    type.Base<RankingView>();
    type.Field("interactor", &MultiplayerRankView::_interactor);
}

void MultiplayerRankView::OnStart() {
    for (SceneObject* each : {_listItemInstance.Pointer(), _listItemInterval.Pointer(), _listItemLoading.Pointer()}) {
        if (each) {
            each->SetActive(false);
        }
    }
}

// Refreshes the pinned row without rebuilding the list, and does nothing until a first fill or an
// owner has created it. Unlike SetRankData, a rank below 1 leaves the label wholly empty, without
// the format's fixed text.
void MultiplayerRankView::SetPlayerData(const IRankingInfo& player) {
    if (!_playerListItemAnchored) {
        return;
    }
    const Ref<MultiplayerRankListItem> row = _playerListItemAnchored->Get<MultiplayerRankListItem>();
    row->SetPlayerName(player.Name());
    row->SetPlayerScore(widgets::Localization::Format(_scoreFormatKey, player.PvpScore()));
    row->SetRanking(player.Rank() >= 1 ? widgets::Localization::Format(_rankFormatKey, player.Rank()) : std::string());
    row->SetPlayerItemEnabled(true);
}

void MultiplayerRankView::OpenArsenal(WeaponData* weapon) {
    if (weapon && _interactor) {
        _interactor->ViewWeaponsDetailsOnArsenal(weapon);
    }
}

}  // namespace quorrel
