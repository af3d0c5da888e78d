#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/scene/component.h"
#include "widgets/localization.h"

namespace widgets {
class Button;
class CenterOnChild;
class Label;
class ScrollView;
class Table;
class Widget;
}  // namespace widgets

namespace quorrel {

class IRankingInfo;

/// The scrolling list behind every ranking and reward list: one scroll view over a table of rows. It knows nothing of
/// where rows come from; subclasses and the screens that own it fill it. What it adds to a plain list:
///
/// - the player's own row is copied into an anchored row that stays pinned to the top or bottom edge of the view
///   while the real row is scrolled out of sight;
/// - a pull down past `_dragUpdateTreshold` shows the reload indicator and, once released, raises `OnDragUpdateList`;
/// - a loading row goes on top while data is fetched, with dragging off meanwhile;
/// - the join-a-clan overlay covers a clan ranking for a player with no clan.
///
/// Owners call, in this order: `ClearList`, `ShowLoadingItem`, fetch, fill, `RemoveLoadingItem`. Main thread only.
class MultiplayerRankingBehavior : public engine::Component {
public:
    enum class ActiveItemPosition { Top = 0, Bottom = 1 };

    static void Describe(engine::Type<MultiplayerRankingBehavior>& type);

    /// A pull past the threshold was released: the owner fetches the ranking again.
    engine::Event<> OnDragUpdateList;
    /// One-shot request to run `UpdateView` in the next frame.
    bool updateView = false;

    /// Adopts a row cloned from the ranking-row template as the anchored copy of the player's row.
    void AddAnchoredItem(engine::SceneObject& row);
    /// Places the anchored copy at that edge of the view, and shows or hides it.
    virtual void UpdatePlayerAnchoredItem(bool enabled, ActiveItemPosition position);
    /// Whether the anchored copy is needed, and at which edge.
    void CheckAnchoredItemPosition();
    /// Draws every widget of a row above the list. Calling it again raises nothing further.
    void BringAnchoredItemForward(engine::SceneObject* row);
    /// Repositions the table and brings the anchored copy forward.
    virtual engine::Routine UpdateView();
    /// The depth that `BringAnchoredItemForward` builds on.
    virtual int NextDepth() const { return 0; }

    /// Puts a loading row on top and stops dragging until `RemoveLoadingItem`. Each call adds one.
    void ShowLoadingItem();
    /// Removes the top row if it is a loading row, and lets the list be dragged again in any case.
    void RemoveLoadingItem();
    /// Hides the anchored copy and the retry button, and destroys every row.
    virtual void ClearList();
    void ShowUpdateButton(bool show);
    void SetJoinClanEnabled(bool enabled);

    void OnDragstarted();
    void OnDragFinished();
    void OnDragMove();

    static constexpr std::string_view LoadingItemName = "Loading Item";

    /// After that many frames, so that the table has settled, slides each row in from the left as it fades in, then
    /// lets the list scroll freely of the centring, where there is one.
    static engine::Routine SlideIn(std::vector<engine::Ref<engine::SceneObject>> rows, int framesBefore,
                                   engine::Ref<widgets::CenterOnChild> centerOnChild);

protected:
    void OnCreate() override;
    void OnUpdate() override;

    engine::SceneObject& GridObject() const;
    /// Lays the rows that fall in one reward tier under that tier's row: a gap row for each gap (an empty entry), and
    /// through `add` each ranked entry of the tier that `unplaced` still holds, which it then no longer does.
    void AddTierRows(const std::vector<const IRankingInfo*>& rows, std::vector<const IRankingInfo*>& unplaced,
                     int rewardIndex, const std::function<void(const IRankingInfo&)>& add);
    /// The pull as the toolkit measures it: negative while the list is pulled down.
    float ScrollY() const;
    void ShowReloadIndicator(bool show);

    engine::Ref<engine::SceneObject> _joinClanOverlay;
    engine::Ref<widgets::ScrollView> _scrollView;
    engine::Ref<widgets::ScrollView> _dragScrollView;
    engine::Ref<widgets::Table> _grid;
    engine::Ref<engine::SceneObject> _listItemInstance;
    engine::Ref<engine::SceneObject> _playerRankListItemInstance;
    engine::Ref<engine::SceneObject> _listItemInterval;
    engine::Ref<engine::SceneObject> _listItemLoading;
    engine::Ref<widgets::Button> _retryButton;
    engine::Ref<widgets::Label> _labelTimeleft;
    engine::Ref<engine::SceneObject> _reloadMaskRoot;
    widgets::TextKey _rankFormatKey;
    widgets::TextKey _scoreFormatKey;

    engine::Ref<engine::SceneObject> _playerListItemAnchored;
    engine::Ref<engine::SceneObject> _playerListItem;
    engine::Ref<widgets::Widget> _playerListItemWidget;
    ActiveItemPosition _currentPosition = ActiveItemPosition::Top;
    /// The depth each widget of the anchored copy had when first brought forward.
    std::map<const widgets::Widget*, int> _originalDepths;
    float _startYPos = 0.0f;
    bool _isDragging = false;
    /// Scroll units; negative is pulled down.
    float _dragUpdateTreshold = -50.0f;

private:
    float _reloadHomeY = 0.0f;
};

}  // namespace quorrel
