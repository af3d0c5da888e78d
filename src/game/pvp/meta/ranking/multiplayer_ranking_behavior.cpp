/*
 * Runs the scrolling ranking list: its loading row, pull-to-refresh, and a second copy of the
 * player's row that is pinned to the edge of the view while the real row is scrolled out of sight.
 * Drag events from the scroll view set a flag, and OnUpdate then moves the reload indicator and
 * checks the pinned copy frame by frame. Rows, gaps and the loading row are children of the grid's
 * object, which ClearList empties; the pinned copy hangs under the scroll view and is merely
 * hidden. Raising updateView asks for a new layout on the next update.
 */
#include "game/pvp/meta/ranking/multiplayer_ranking_behavior.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/core/utils/scene_objects.h"
#include "game/pvp/meta/ranking/ranking_info.h"
#include "widgets/controls/button.h"
#include "widgets/controls/center_on_child.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/label.h"
#include "widgets/layout/table.h"
#include "widgets/tween/tweener.h"
#include "widgets/tween/tweeners.h"

namespace quorrel {

using engine::Ref;
using engine::SceneObject;

const engine::Registered<MultiplayerRankingBehavior> registered;

namespace {

/// Where the anchored copy waits until it is first placed: outside every view.
constexpr engine::Vector3 ParkedFarAway{99999.0f, 99999.0f, 99999.0f};
/// How far above the list's own depths the anchored copy is drawn.
constexpr int AnchoredDepthLift = 10;

}  // namespace

// The scroll view and the grid are required because ScrollY and GridObject use them unchecked; the
// optional objects are tested for null where they are used.
void MultiplayerRankingBehavior::Describe(engine::Type<MultiplayerRankingBehavior>& type) {
    type.Field("joinClanOverlay", &MultiplayerRankingBehavior::_joinClanOverlay);
    type.Field("scrollView", &MultiplayerRankingBehavior::_scrollView).Required();
    type.Field("dragScrollView", &MultiplayerRankingBehavior::_dragScrollView);
    type.Field("grid", &MultiplayerRankingBehavior::_grid).Required();
    type.Field("listItemInstance", &MultiplayerRankingBehavior::_listItemInstance);
    type.Field("playerRankListItemInstance", &MultiplayerRankingBehavior::_playerRankListItemInstance);
    type.Field("listItemInterval", &MultiplayerRankingBehavior::_listItemInterval);
    type.Field("listItemLoading", &MultiplayerRankingBehavior::_listItemLoading);
    type.Field("retryButton", &MultiplayerRankingBehavior::_retryButton);
    type.Field("labelTimeleft", &MultiplayerRankingBehavior::_labelTimeleft);
    type.Field("reloadMaskRoot", &MultiplayerRankingBehavior::_reloadMaskRoot);
    type.Field("rankFormatKey", &MultiplayerRankingBehavior::_rankFormatKey);
    type.Field("scoreFormatKey", &MultiplayerRankingBehavior::_scoreFormatKey);
    type.Field("dragUpdateTreshold", &MultiplayerRankingBehavior::_dragUpdateTreshold);
    type.Method("ClearList", &MultiplayerRankingBehavior::ClearList);
    type.Method("ShowLoadingItem", &MultiplayerRankingBehavior::ShowLoadingItem);
    type.Method("RemoveLoadingItem", &MultiplayerRankingBehavior::RemoveLoadingItem);
    type.Method("ShowUpdateButton", &MultiplayerRankingBehavior::ShowUpdateButton);
    type.Method("SetJoinClanEnabled", &MultiplayerRankingBehavior::SetJoinClanEnabled);
}

void MultiplayerRankingBehavior::OnCreate() {
    // These objects sit in the scene as patterns, so they are hidden here; the gap and loading
    // copies made from them are switched on one by one.
    for (SceneObject* each : {_listItemInstance.Pointer(), _playerRankListItemInstance.Pointer(),
                              _listItemInterval.Pointer(), _listItemLoading.Pointer()}) {
        if (each) {
            each->SetActive(false);
        }
    }
    if (_retryButton) {
        _retryButton->Owner().SetActive(false);
    }
    // Taken before any drag moves the indicator, since OnUpdate works out each position from this
    // height.
    if (_reloadMaskRoot) {
        _reloadHomeY = _reloadMaskRoot->LocalPosition().y;
    }
    if (_scrollView) {
        _scrollView->DragStarted.Add(this, [this] { OnDragstarted(); });
        _scrollView->DragFinished.Add(this, [this] { OnDragFinished(); });
        _scrollView->MomentumMoved.Add(this, [this] { OnDragMove(); });
    }
}

void MultiplayerRankingBehavior::OnUpdate() {
    if (_isDragging) {
        // Pulling past the threshold shows the indicator. With a threshold of -50 and a start of
        // 0, a scroll of -60 shows it and one of -30 does not. At -60 the indicator is also set 60
        // above its home height, which makes up for the scroll.
        ShowReloadIndicator(ScrollY() - _startYPos < _dragUpdateTreshold);
        if (_reloadMaskRoot) {
            // Stays at the top of what shows while the rows move under it.
            const engine::Vector3 at = _reloadMaskRoot->LocalPosition();
            _reloadMaskRoot->SetLocalPosition({at.x, _reloadHomeY + _startYPos - ScrollY(), at.z});
        }
    }
    // UpdateView lowers the flag itself; while it stays up, another routine is started on every
    // update.
    if (updateView) {
        Start(UpdateView());
    }
    if (_playerListItemWidget && _playerListItem && _playerListItemAnchored) {
        CheckAnchoredItemPosition();
    }
}

SceneObject& MultiplayerRankingBehavior::GridObject() const {
    return _grid->Owner();
}

// Adds the rows of one reward tier and takes them off the unplaced list, so a second call for the
// same tier adds none of them again. With tiers 0, 0 and 1, a call for 0 adds two rows and leaves
// the third for a call for 1. The two lists must be separate vectors, because erasing from the one
// being walked would break the loop. A null entry is a gap, and a negative rank is skipped.
void MultiplayerRankingBehavior::AddTierRows(const std::vector<const IRankingInfo*>& rows,
                                             std::vector<const IRankingInfo*>& unplaced, int rewardIndex,
                                             const std::function<void(const IRankingInfo&)>& add) {
    for (const IRankingInfo* entry : rows) {
        if (!entry) {
            if (_listItemInterval) {
                const Ref<SceneObject> gap = engine::Instantiate(*_listItemInterval, {.parent = &GridObject()});
                VantorUtils::ResetLocal(*gap);
                gap->SetActive(true);
            }
            continue;
        }
        if (entry->Rank() < 0) {
            continue;
        }
        const auto left = std::ranges::find(unplaced, entry);
        if (left != unplaced.end() && entry->RewardIndex() == rewardIndex) {
            add(*entry);
            unplaced.erase(left);
        }
    }
}

float MultiplayerRankingBehavior::ScrollY() const {
    return _scrollView->Panel().ScrollOffset().y;
}

void MultiplayerRankingBehavior::ShowReloadIndicator(bool show) {
    // OnUpdate calls this on every frame of a drag; without the check for an unchanged state the
    // animation would start over each time.
    if (!_reloadMaskRoot || _reloadMaskRoot->ActiveSelf() == show) {
        return;
    }
    if (show) {
        if (const Ref<widgets::Tweener> tweener = _reloadMaskRoot->Get<widgets::Tweener>()) {
            tweener->ResetToBeginning();
            tweener->PlayForward();
        }
    }
    _reloadMaskRoot->SetActive(show);
}

void MultiplayerRankingBehavior::OnDragstarted() {
    _isDragging = true;
}

void MultiplayerRankingBehavior::OnDragFinished() {
    // Measured before ResetPosition moves the list, which would lose the distance pulled.
    const float pulled = ScrollY() - _startYPos;
    _isDragging = false;
    ShowReloadIndicator(false);
    if (pulled < _dragUpdateTreshold) {
        _scrollView->ResetPosition();
        OnDragUpdateList();
    }
}

void MultiplayerRankingBehavior::OnDragMove() {
    CheckAnchoredItemPosition();
}

// Takes over a row as the pinned copy. It is hidden before it changes parent, and its scale is set
// afterwards so that it counts against the new parent. Outside the grid's children, it is neither
// laid out with the rows nor destroyed by ClearList.
void MultiplayerRankingBehavior::AddAnchoredItem(SceneObject& row) {
    _playerListItemAnchored = &row;
    row.SetActive(false);
    row.SetParent(&_scrollView->Owner());
    row.SetLocalScale(engine::Vector3(1.0f));
    row.SetPosition(ParkedFarAway);
}

void MultiplayerRankingBehavior::CheckAnchoredItemPosition() {
    const widgets::Panel& panel = _scrollView->Panel();
    const engine::Rect view = panel.ViewRect();
    // The view's edges are turned into world heights to compare with the row's world position.
    // With edges at -300 and 300, a row at -350 pins the copy to the bottom and one at 350 to the
    // top. A row exactly on an edge counts as in view.
    const float top = panel.Owner().TransformPoint({view.x, view.YMax(), 0.0f}).y;
    const float bottom = panel.Owner().TransformPoint({view.x, view.y, 0.0f}).y;
    if (!_playerListItem || bottom > _playerListItem->Position().y) {
        _currentPosition = ActiveItemPosition::Bottom;
        UpdatePlayerAnchoredItem(true, ActiveItemPosition::Bottom);
    } else if (top < _playerListItem->Position().y) {
        _currentPosition = ActiveItemPosition::Top;
        UpdatePlayerAnchoredItem(true, ActiveItemPosition::Top);
    } else {
        // The last side is passed on, so the copy hides where it was instead of jumping to the
        // other edge.
        UpdatePlayerAnchoredItem(false, _currentPosition);
    }
}

void MultiplayerRankingBehavior::UpdatePlayerAnchoredItem(bool enabled, ActiveItemPosition position) {
    if (!_playerListItemAnchored) {
        return;
    }
    const engine::Rect view = _scrollView->Panel().ViewRect();
    const Ref<widgets::Widget> widget = _playerListItemAnchored->Get<widgets::Widget>();
    const float half = widget ? static_cast<float>(widget->Height() / 2) : 0.0f;
    const float z = _playerListItemAnchored->Position().z;
    // Half the height keeps the copy inside the view: between -300 and 300, a copy 80 high is
    // centred at -260 or 260.
    const float y = position == ActiveItemPosition::Bottom ? view.y + half : view.YMax() - half;
    const engine::Vector2 at{view.Center().x, y};
    _playerListItemAnchored->SetLocalPosition({at.x, at.y, 0.0f});
    const engine::Vector3 placed = _playerListItemAnchored->Position();
    // The local placement set z to 0, so the world z read beforehand is put back.
    _playerListItemAnchored->SetPosition({placed.x, placed.y, z});
    // The place is refreshed on every call, but the depths are reworked only when the copy appears
    // or disappears.
    if (_playerListItemAnchored->ActiveSelf() != enabled) {
        _playerListItemAnchored->SetActive(enabled);
        BringAnchoredItemForward(_playerListItemAnchored);
    }
}

void MultiplayerRankingBehavior::BringAnchoredItemForward(SceneObject* row) {
    if (!row) {
        return;
    }
    for (const Ref<widgets::Widget>& widget : row->GetAllInChildren<widgets::Widget>(engine::Inactive::Include)) {
        // The first depth seen for a widget is kept, and later calls start from it, or the lift
        // would add up. With NextDepth() at 20, a widget of depth 3 goes to 33, and to 33 again on
        // the next call. Hidden widgets are included because the copy may be inactive at the time.
        const auto [first, _] = _originalDepths.try_emplace(widget.Pointer(), widget->Depth());
        widget->SetDepth(NextDepth() + first->second + AnchoredDepthLift);
        widget->UpdateAnchors();
    }
}

engine::Routine MultiplayerRankingBehavior::UpdateView() {
    _grid->Reposition();
    if (_playerListItemAnchored) {
        BringAnchoredItemForward(_playerListItemAnchored);
    }
    updateView = false;
    co_await engine::NextFrame();
}

void MultiplayerRankingBehavior::ShowLoadingItem() {
    if (!_listItemLoading) {
        return;
    }
    const Ref<SceneObject> loading = engine::Instantiate(*_listItemLoading, {.parent = &GridObject()});
    VantorUtils::ResetLocal(*loading);
    // It must be the first child, since RemoveLoadingItem looks at no other.
    loading->SetSiblingIndex(0);
    VantorUtils::ResetLocal(*loading);
    loading->SetActive(true);
    _grid->Reposition();
    _scrollView->ResetPosition();
    // Dragging stays off until RemoveLoadingItem turns it on again; ClearList destroys the loading
    // row but does not do that.
    if (_dragScrollView) {
        _dragScrollView->SetEnabled(false);
    }
}

void MultiplayerRankingBehavior::RemoveLoadingItem() {
    if (GridObject().ChildCount() > 0) {
        const Ref<SceneObject> first = GridObject().Child(0);
        // The name is checked because the first child may be an ordinary row, which has to stay.
        if (first->Name().find(LoadingItemName) != std::string::npos) {
            engine::Destroy(first);
        }
    }
    if (_dragScrollView) {
        _dragScrollView->SetEnabled(true);
    }
}

void MultiplayerRankingBehavior::ClearList() {
    if (_playerListItemAnchored) {
        _playerListItemAnchored->SetActive(false);
    }
    ShowUpdateButton(false);
    // The rows go only at the frame's end; until the next fill the copy must not come back for them.
    _playerListItem = nullptr;
    _playerListItemWidget = nullptr;
    for (const Ref<SceneObject>& row : GridObject().Children()) {
        engine::Destroy(row);
    }
}

void MultiplayerRankingBehavior::ShowUpdateButton(bool show) {
    if (_retryButton) {
        _retryButton->Owner().SetActive(show);
    }
}

void MultiplayerRankingBehavior::SetJoinClanEnabled(bool enabled) {
    if (_joinClanOverlay) {
        _joinClanOverlay->SetActive(enabled);
    }
}

// Slides rows in from the left and fades them up. The parameters are taken by value because the
// routine goes on using them after its waits, when a caller's own variables may be gone.
engine::Routine MultiplayerRankingBehavior::SlideIn(std::vector<engine::Ref<engine::SceneObject>> rows,
                                                    int framesBefore,
                                                    engine::Ref<widgets::CenterOnChild> centerOnChild) {
    // How far to the left a row starts its slide, in interface units.
    constexpr float SlideDistance = 500.0f;
    for (int frame = 0; frame < framesBefore; ++frame) {
        co_await engine::NextFrame();
    }
    for (const engine::Ref<engine::SceneObject>& row : rows) {
        if (!row) {
            continue;
        }
        // Read after the waiting frames, so a layout done in the meantime counts. A row placed at
        // x 0 starts at -500 and ends at 0.
        const engine::Vector3 place = row->LocalPosition();
        if (const engine::Ref<widgets::PositionTweener> slide = row->Get<widgets::PositionTweener>()) {
            slide->SetFrom(place - engine::Vector3(SlideDistance, 0.0f, 0.0f));
            slide->SetTo(place);
            slide->ResetToBeginning();
            slide->PlayForward();
        }
        if (const engine::Ref<widgets::AlphaTweener> fade = row->Get<widgets::AlphaTweener>()) {
            fade->SetFrom(0.0f);
            fade->SetTo(1.0f);
            fade->ResetToBeginning();
            fade->PlayForward();
        } else if (const engine::Ref<widgets::Widget> widget = row->Get<widgets::Widget>()) {
            widget->SetAlpha(1.0f);
        }
    }
    // Switched off as soon as the slides have started, without waiting for them to finish.
    if (centerOnChild) {
        centerOnChild->SetEnabled(false);
    }
}

}  // namespace quorrel
