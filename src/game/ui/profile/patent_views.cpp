/*
 * Shows the player's insignia and the progress towards the next one. One view clones a template
 * into a grid, one item for each insignia, and marks the current one; another component listens
 * for rank changes and refreshes a badge, a bar and a label. Smaller components move a list to the
 * current tier and show a notice while the arena is off. Throughout, the numeric value of a Patent
 * serves as its tier, so the order of that enumeration matters.
 */
#include "game/ui/profile/patent_views.h"

#include <cmath>

#include "engine/assets/assets.h"
#include "engine/base/format.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/scene_objects.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/ui/widgets/scrolling.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/label.h"
#include "widgets/layout/container.h"
#include "widgets/picture.h"
#include "widgets/sprite.h"

namespace quorrel {

using engine::Ref;
using engine::SceneObject;

namespace {

// Counted from the last enumerator: GoldenSkull must stay the highest value, and the values must
// run from 0 without gaps, because Build() casts each number below this back to a Patent.
constexpr int PatentCount = static_cast<int>(Patent::GoldenSkull) + 1;
/// What the bar of the highest insignia reads, which has no next bound.
constexpr std::string_view TopRankBarText = "65536000 / 65536000";

}  // namespace

// The enumerator's name doubles as the asset's name, so renaming an enumerator means renaming its
// picture too. Build() uses the same name as the localization key.
Ref<engine::Texture> PatentUtil::GetPatentTexture(Patent patent) {
    return engine::Assets::TryLoad<engine::Texture>("insignia/" + engine::EnumName(patent));
}

namespace Player::Info::UI {

const engine::Registered<PlayerInfoPatentViewItem, PatentInfoView> registered;

void PlayerInfoPatentViewItem::Describe(engine::Type<PlayerInfoPatentViewItem>& type) {
    type.Field("selectedSize", &PlayerInfoPatentViewItem::_selectedSize);
    type.Field("notSelectedSize", &PlayerInfoPatentViewItem::_notSelectedSize);
    type.Field("patentTexture", &PlayerInfoPatentViewItem::_patentTexture).Required();
    type.Field("patentLabel", &PlayerInfoPatentViewItem::_patentLabel).Required();
    type.Field("selectedOffSet", &PlayerInfoPatentViewItem::_selectedOffSet);
    type.Field("selectedColor", &PlayerInfoPatentViewItem::_selectedColor);
    type.Field("notSelectedColor", &PlayerInfoPatentViewItem::_notSelectedColor);
}

// Moves the picture and the label relative to where they stand, so selecting and deselecting must
// alternate. With an offset of 10 in y, selecting goes from 0 to 10 and deselecting returns to 0.
// The early return stops a repeated call from adding the offset twice; force bypasses that guard,
// and the offset is applied again.
void PlayerInfoPatentViewItem::SetSelected(bool selected, bool force) {
    if (selected == _isSelected && !force) {
        return;
    }
    const engine::Vector3 offset = selected ? _selectedOffSet : -_selectedOffSet;
    _patentTexture->Owner().SetLocalPosition(_patentTexture->Owner().LocalPosition() + offset);
    _patentLabel->Owner().SetLocalPosition(_patentLabel->Owner().LocalPosition() + offset);
    _patentLabel->SetFontSize(selected ? _selectedSize : _notSelectedSize);
    _patentLabel->SetColor(selected ? _selectedColor : _notSelectedColor);
    _isSelected = selected;
}

void PlayerInfoPatentViewItem::SetPatentName(const std::string& name) {
    _patentLabel->SetText(name);
}

void PlayerInfoPatentViewItem::SetPatentTexture(Ref<engine::Texture> texture) {
    _patentTexture->SetTexture(std::move(texture));
}

void PlayerInfoPatentViewItem::OnDestroy() {
    // The picture may already have been destroyed when this item goes.
    if (_patentTexture) {
        _patentTexture->SetTexture(nullptr);
    }
}

void PatentInfoView::Describe(engine::Type<PatentInfoView>& type) {
    type.Field("uigrid", &PatentInfoView::_uigrid).Required();
    type.Field("patentItem", &PatentInfoView::_patentItem).Required();
    type.Field("selectObjParent", &PatentInfoView::_selectObjParent).Required();
    type.Field("progressBarCurrentRank", &PatentInfoView::_progressBarCurrentRank).Required();
    type.Field("labelCurrentRank", &PatentInfoView::_labelCurrentRank).Required();
    type.Field("rankFormat", &PatentInfoView::_rankFormat).Required();
    type.Field("snap", &PatentInfoView::_snap);
}

void PatentInfoView::OnCreate() {
    // The template stays inactive and only its clones are shown. The grid waits for Build(), and
    // the marker for Select().
    _patentItem->SetActive(false);
    _uigrid->Owner().SetActive(false);
    _selectObjParent->SetActive(false);
}

// Fills the grid in one go, then makes the first selection a frame later. Run it once for a view:
// each run adds a full set of clones and removes none.
engine::Routine PatentInfoView::Build() {
    SceneObject& grid = _uigrid->Owner();
    grid.SetActive(true);
    for (int tier = 0; tier < PatentCount; ++tier) {
        const auto patent = static_cast<Patent>(tier);
        const Ref<SceneObject> clone = engine::Instantiate(*_patentItem, {.parent = &grid});
        const Ref<PlayerInfoPatentViewItem> item = clone->Get<PlayerInfoPatentViewItem>();
        item->SetItemPatent(patent);
        clone->SetName(engine::EnumName(patent));
        VantorUtils::ResetLocal(*clone);
        clone->SetActive(true);
        item->SetPatentName(widgets::Localization::Get(engine::EnumName(patent)));
        item->SetPatentTexture(PatentUtil::GetPatentTexture(patent));
        item->SetSelected(false);
    }
    _uigrid->Reposition();
    // Select() may scroll to an item, so it waits until the grid has had a frame to settle after
    // being laid out.
    co_await engine::NextFrame();
    grid.SetActive(true);
    // Read after the wait, so an insignia set in the meantime is the one selected. CopperRaven is
    // marked if none has been set.
    Select(_currentPatent.value_or(Patent::CopperRaven));
}

void PatentInfoView::SetPlayerCurrentPatent(Patent patent, float currentRankXp, float nextRankXp) {
    _currentPatent = patent;
    _currentRankXp = currentRankXp;
    _nextRankXp = nextRankXp;
    // May be called before Build(). The values are then only stored, and Build() makes the
    // selection once the items exist.
    if (_uigrid->Owner().ChildCount() > 0) {
        Select(patent);
    }
}

// Goes through all the children without stopping at the match, so that an old mark is cleared
// wherever it sits. There is a single marker object, which is moved under the chosen item;
// children without an item component are passed over.
void PatentInfoView::Select(Patent patent) {
    for (const Ref<SceneObject>& child : _uigrid->Owner().Children()) {
        const Ref<PlayerInfoPatentViewItem> item = child->Get<PlayerInfoPatentViewItem>();
        if (!item) {
            continue;
        }
        if (item->ItemPatent() != patent) {
            // After a rank-up the insignia held before must not stay marked beside the new one.
            item->SetSelected(false);
            continue;
        }
        _selectObjParent->SetParent(child, false);
        VantorUtils::ResetLocal(*_selectObjParent);
        _selectObjParent->SetActive(true);
        item->SetSelected(true);
        // The highest insignia has no next bound to count towards, so its label is hidden.
        _labelCurrentRank->Owner().SetActive(patent != Patent::GoldenSkull);
        _labelCurrentRank->SetText(
            widgets::Localization::Format(_rankFormat, std::lround(_currentRankXp), std::lround(_nextRankXp)));
        // Without a positive next bound there is nothing to divide by, and the bar is shown full.
        // Otherwise 300 of 1200 gives 0.25.
        _progressBarCurrentRank->SetValue(_nextRankXp > 0.0f ? _currentRankXp / _nextRankXp : 1.0f);
        if (_snap) {
            if (const Ref<widgets::Widget> widget = child->Get<widgets::Widget>()) {
                // The layout is brought up to date first, because the snap needs the item's final
                // position.
                _uigrid->Reposition();
                _snap->To(*widget);
            }
        }
    }
}

}  // namespace Player::Info::UI

const engine::Registered<ShowPlayerPatent, SnapScrollOnCurrentPatent, View::PatentsComingSoon> registeredMore;

void ShowPlayerPatent::Describe(engine::Type<ShowPlayerPatent>& type) {
    type.Field("currentPatentUISprite", &ShowPlayerPatent::currentPatentUISprite);
    type.Field("nextPatentUISprite", &ShowPlayerPatent::nextPatentUISprite);
    type.Field("uiProgressBar", &ShowPlayerPatent::uiProgressBar);
    type.Field("progressLabel", &ShowPlayerPatent::progressLabel);
    type.Field("onPatentChange", &ShowPlayerPatent::onPatentChange);
    type.Field("badgeMaxSize", &ShowPlayerPatent::_badgeMaxSize);
    type.Method("UpdatePatent", &ShowPlayerPatent::UpdatePatent);
    type.Method("UpdateRankBar", &ShowPlayerPatent::UpdateRankBar);
}

// The colour repeats every three tiers: values 1 and 4 both leave a remainder of 1 and share the
// second colour.
engine::Color ShowPlayerPatent::MetalColor(Patent patent) {
    switch (static_cast<int>(patent) % 3) {
        case 0:
            return {0.88f, 0.44f, 0.25f, 1.0f};
        case 1:
            return {0.62f, 0.62f, 0.62f, 1.0f};
        default:
            return {0.62f, 0.45f, 0.0f, 1.0f};
    }
}

// The format keeps up to seven significant digits, so 1500 and 4000 read "1500 / 4000".
std::string ShowPlayerPatent::RankBarText(float progress, float span) {
    return engine::ToText(progress, "G7") + " / " + engine::ToText(span, "G7");
}

void ShowPlayerPatent::OnCreate() {
    // The handler captures this component, so it must not outlive it. It is registered under the
    // same pointer that OnDestroy() uses to remove it.
    App::User()->RankChanged.Add(this, [this](int, int) { Refresh(); });
    // With no picture linked, one on the same object is used.
    if (!currentPatentUISprite) {
        currentPatentUISprite = Get<widgets::Picture>();
    }
    if (!currentPatentUISprite) {
        engine::Log::Warning("GetPatent in {}is missing a link", Owner().Name());
    }
}

void ShowPlayerPatent::OnEnable() {
    Refresh();
}

void ShowPlayerPatent::OnDestroy() {
    // The profile may be gone before this component is, and there is then nothing to unsubscribe
    // from.
    if (const engine::Ref<User::Profile> user = App::User()) {
        user->RankChanged.RemoveAll(this);
    }
    currentPatentUISprite = nullptr;
}

void ShowPlayerPatent::Refresh() {
    // The order matters: UpdatePatent() sets myColor, which UpdateRankBar() then gives to the
    // label.
    UpdatePatent();
    UpdateRankBar();
}

void ShowPlayerPatent::UpdatePatent() {
    // Called on every refresh, including each time the component is enabled, whether or not the
    // insignia has changed, and before the new pictures are set.
    onPatentChange();
    const Patent patent = App::User()->Patent();
    myColor = MetalColor(patent);
    currentPatentUISprite->SetTexture(PatentUtil::GetPatentTexture(patent));
    if (uiProgressBar) {
        uiProgressBar->SetColor(myColor);
    }
    if (nextPatentUISprite) {
        // Nothing follows the highest insignia, so the picture is cleared; adding one to its value
        // would leave the enumeration.
        nextPatentUISprite->SetTexture(patent == Patent::GoldenSkull ? nullptr
                                                                     : PatentUtil::GetPatentTexture(static_cast<Patent>(
                                                                           static_cast<int>(patent) + 1)));
    }
}

void ShowPlayerPatent::UpdateRankBar() {
    if (!uiProgressBar) {
        return;
    }
    const engine::Ref<User::Profile> user = App::User();
    const bool top = user->Patent() == Patent::GoldenSkull;
    const User::Profile::RankBounds bounds = user->RankToNextLevel();
    // Progress is counted within the current band, not from zero. Rank 1500 between bounds of 1000
    // and 3000 is 500 out of 2000, which fills the bar to 0.25 and reads "500 / 2000".
    const float progress = static_cast<float>(user->Rank()) - bounds.previousRank;
    const float span = bounds.nextRank - bounds.previousRank;
    // The top case is decided first, so the division is never made for the insignia that has no
    // next bound.
    uiProgressBar->SetFillAmount(top ? 1.0f : progress / span);
    if (progressLabel) {
        progressLabel->SetText(top ? std::string(TopRankBarText) : RankBarText(progress, span));
        progressLabel->SetColor(myColor);
    }
}

// Scales the badge until its longer side equals _badgeMaxSize, keeping its proportions: with a
// limit of 100, 200 by 50 becomes 100 by 25. Smaller badges are enlarged in the same way. A badge
// without a positive width and height is left alone, as it has no proportions to keep.
void ShowPlayerPatent::ResizeBadge(widgets::Sprite& badge) {
    const auto picture = badge.Size();
    if (picture.x <= 0.0f || picture.y <= 0.0f) {
        return;
    }
    const auto longest = static_cast<float>(_badgeMaxSize);
    if (picture.x > picture.y) {
        badge.SetSize({longest, std::round(longest * picture.y / picture.x)});
    } else {
        badge.SetSize({std::round(longest * picture.x / picture.y), longest});
    }
}

void SnapScrollOnCurrentPatent::Describe(engine::Type<SnapScrollOnCurrentPatent>& type) {
    type.Field("amount", &SnapScrollOnCurrentPatent::amount);
    type.Field("selected", &SnapScrollOnCurrentPatent::selected);
}

void SnapScrollOnCurrentPatent::OnEnable() {
    const int tier = static_cast<int>(App::User()->Patent());
    // The position is absolute, so enabling the object again does not add up. Tier 3 with an
    // amount of 120 gives a y of 360; x and z are set to 0.
    Owner().SetLocalPosition({0.0f, static_cast<float>(tier) * amount, 0.0f});
    // The list is indexed by tier and may have empty entries. If it is shorter than the current
    // tier, none of its objects is left active.
    for (size_t index = 0; index < selected.size(); ++index) {
        if (selected[index]) {
            selected[index]->SetActive(static_cast<int>(index) == tier);
        }
    }
}

namespace View {

void PatentsComingSoon::Describe(engine::Type<PatentsComingSoon>& type) {
    type.Field("scroll", &PatentsComingSoon::_scroll).Required();
    type.Field("comingSoon", &PatentsComingSoon::_comingSoon).Required();
}

void PatentsComingSoon::OnEnable() {
    // Read only on enabling, so a change to the arena's availability shows the next time this is
    // enabled.
    const bool arena = Game::Multiplayer::MultiplayerManager::IsPvpArenaEnabled();
    _comingSoon->SetActive(!arena);
    _scroll->SetEnabled(arena);
}

}  // namespace View
}  // namespace quorrel
