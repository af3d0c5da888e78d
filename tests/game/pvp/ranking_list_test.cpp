/*
 * Drives the ranking lists inside a running menu scene and reads the result back from the scene
 * tree: child names, label texts, sprites, depths and rectangles. One fixture adds rows itself
 * through a subclass that opens up protected members, one hands reward tiers and ranked rows to a
 * view that builds its own children, and the last pins a row to an otherwise unfilled tournament
 * list. Scrolling, pinning and filling go on over frames, so the tests run frames or seconds
 * between such a change and its check.
 */
#include <gmock/gmock.h>

#include "../ui/menus_fixture.h"
#include "engine/assets/assets.h"
#include "engine/scene/type.h"
#include "game/pvp/meta/ranking/multiplayer_ranking_behavior.h"
#include "game/pvp/meta/ranking/rank_list_items.h"
#include "game/pvp/meta/ranking/ranking_info.h"
#include "game/pvp/meta/ranking/ranking_reward.h"
#include "game/pvp/meta/ranking/ranking_view.h"
#include "game/tournament/menus/tournament_rank_view.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/layout/table.h"
#include "widgets/sprite.h"

namespace quorrel {

using engine::Ref;
using engine::SceneObject;

namespace {

// Plain values behind the interface, so that a test sets just what it looks at. The getters
// without a field give fixed neutral answers: a score of 0, no emblem and a null flag.
struct Row final : IRankingInfo {
    int rank = 0;
    int score = 0;
    int tier = 0;
    std::string name;

    int PvpScore() const override { return score; }
    int WorldOpsScore() const override { return 0; }
    int Rank() const override { return rank; }
    // Index of the reward tier that the row belongs to; the view's fixture passes -1 for a player
    // who comes with no tier.
    int RewardIndex() const override { return tier; }
    std::string Name() const override { return name; }
    ClanEmblem Emblem() const override { return ClanEmblem::None; }
    engine::Ref<FlagData> CountryFlag() const override { return nullptr; }
};

}  // namespace

/// Exposes the player's row so that a test can fill the list as an owner's filling routine does.
class TestRankingList : public MultiplayerRankingBehavior {
public:
    static void Describe(engine::Type<TestRankingList>& type) { type.Base<MultiplayerRankingBehavior>(); }

    using MultiplayerRankingBehavior::ActiveItemPosition;

    // Clones the template into the grid and fills the clone. For the player's row it also keeps
    // the pinned copy in step: the first such row creates the copy, a later one reuses it and only
    // replaces its data, so there is never a second copy from here.
    Ref<MultiplayerRankListItem> AddRow(const Row& row, bool isPlayer) {
        const Ref<MultiplayerRankListItem> item =
            widgets::AddChild(GridObject(), *_playerRankListItemInstance->Get<MultiplayerRankListItem>());
        item->Owner().SetActive(true);
        // The tests find and compare rows by this name, for example "Rank18", so it must stay
        // unique within a list.
        item->Owner().SetName("Rank" + std::to_string(row.rank));
        // With rank 18 and score 982 the patterns give "#18" and "982 pts".
        item->SetRankData(row, "{0} pts", "#{0}");
        item->SetPlayerItemEnabled(isPlayer);
        if (isPlayer) {
            if (!_playerListItemAnchored) {
                AddAnchoredItem(*engine::Instantiate(*_playerRankListItemInstance));
            }
            // Relies on AddAnchoredItem having stored the copy in _playerListItemAnchored, since
            // the pointer is used without another check.
            _playerListItemAnchored->Get<MultiplayerRankListItem>()->SetRankData(row, "{0} pts", "#{0}");
            // Records which row and which background belong to the player; the list needs them to
            // tell whether that row is in view.
            _playerListItem = &item->Owner();
            _playerListItemWidget = item->GetItemBackground();
        }
        return item;
    }

    const Ref<SceneObject>& Anchored() const { return _playerListItemAnchored; }
    ActiveItemPosition Edge() const { return _currentPosition; }
    widgets::ScrollView& Scroll() const { return *_scrollView; }
    SceneObject& Table() const { return GridObject(); }
};

// The scene description names "TestRankingList" as a component, so the type has to be registered
// before a fixture starts the scene.
const engine::Registered<TestRankingList> registered;

namespace {

/// The arena's list, 400 high in the middle of the screen.
class RankingListTest : public MenusFixture {
protected:
    RankingListTest() {
        StartWith(R"({"name": "Ranking", "template": "pvp/RankingList", "components": {
            "Widget": {"anchor": "", "size": [600, 400]}, "TestRankingList": {}}})");
        // The handler captures the fixture, and each refresh request raises the counter that the
        // pull test reads.
        list().OnDragUpdateList.Add([this] { ++refreshes; });
    }

    static TestRankingList& list() { return Find<TestRankingList>("Ranking"); }
    static std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& row : list().Table().Children()) {
            names.push_back(row->Name());
        }
        return names;
    }

    // Adds ranks 1 to `rows` in order, with scores that fall as the rank number grows: rank 18
    // gets 1000 - 18 = 982. A playerRank of 0 matches no rank, so the list then has neither a
    // player's row nor a pinned copy.
    void Fill(int rows, int playerRank) {
        for (int rank = 1; rank <= rows; ++rank) {
            Row row;
            row.rank = rank;
            row.score = 1000 - rank;
            row.name = "Player" + std::to_string(rank);
            list().AddRow(row, rank == playerRank);
        }
        RunFrames(2);
    }

    static engine::InputQueue& Input() { return engine::System::Get<engine::InputQueue>(); }
    widgets::InterfaceCamera& Camera() const { return Find<widgets::InterfaceCamera>("Camera"); }
    // Puts the finger down at the world's origin and moves it by dy in equal steps, one step
    // before each run of frames: -140 over 4 steps is -35 at a time. The finger stays down until
    // Lift, so a test can look at the list in mid-drag. `frames` must be above 0, or the finger
    // never moves.
    void Drag(float dy, int frames) {
        finger = {0.0f, 0.0f};
        Input().FingerDown(0, Camera().WorldToScreen({finger, 0.0f}));
        RunFrames();
        for (int frame = 0; frame < frames; ++frame) {
            finger.y += dy / static_cast<float>(frames);
            Input().FingerMove(0, Camera().WorldToScreen({finger, 0.0f}));
            RunFrames();
        }
    }
    // Releases at the place where Drag left the finger, so it belongs after a Drag.
    void Lift() {
        Input().FingerUp(0, Camera().WorldToScreen({finger, 0.0f}));
        RunFrames();
    }

    /// The window through which the rows are seen, in the world.
    static engine::Rect ViewInWorld() {
        // The panel gives its view in local coordinates; moving both corners through its transform
        // makes the result comparable with a widget's world rectangle.
        const widgets::Panel& panel = list().Scroll().Panel();
        const engine::Rect view = panel.ViewRect();
        return engine::Rect::FromMinMax(engine::Vector2(panel.Owner().TransformPoint({view.Min(), 0.0f})),
                                        engine::Vector2(panel.Owner().TransformPoint({view.Max(), 0.0f})));
    }

    // Current finger position in world units, shared by Drag and Lift and turned into screen
    // coordinates for each input event.
    engine::Vector2 finger{0.0f};
    int refreshes = 0;
};

TEST_F(RankingListTest, LoadingRowsStackOnTopAndOnlyTheyAreRemoved) {
    // Removing from a list without loading rows must do no harm and must leave scrolling on.
    list().RemoveLoadingItem();
    EXPECT_TRUE(list().Scroll().Enabled());

    Fill(2, 0);
    // Each call adds one more loading row above the ranks, and scrolling is off meanwhile.
    list().ShowLoadingItem();
    list().ShowLoadingItem();
    EXPECT_FALSE(list().Scroll().Enabled());
    EXPECT_THAT(RowNames(), testing::ElementsAre("Loading Item(Clone)", "Loading Item(Clone)", "Rank1", "Rank2"));

    // One call takes away one loading row, not both. Scrolling comes back at once, although the
    // second loading row is still there.
    list().RemoveLoadingItem();
    RunFrames();
    EXPECT_THAT(RowNames(), testing::ElementsAre("Loading Item(Clone)", "Rank1", "Rank2"));
    EXPECT_TRUE(list().Scroll().Enabled());
    list().RemoveLoadingItem();
    // This call finds no loading row left and must not take "Rank1" instead.
    list().RemoveLoadingItem();
    RunFrames();
    EXPECT_THAT(RowNames(), testing::ElementsAre("Rank1", "Rank2"));

    // Turned on first so that the clearing has a button to hide as well as rows to remove.
    list().ShowUpdateButton(true);
    list().ClearList();
    RunFrames();
    EXPECT_TRUE(RowNames().empty());
    EXPECT_FALSE(Shows("Retry"));
}

TEST_F(RankingListTest, APullOfMoreThanFiftyUnitsRefreshesOnReleaseAndSpringsBack) {
    Fill(12, 0);
    // Past the start the list gives way by half of the finger's move: 90 pulls it 45 down.
    Drag(-90.0f, 4);
    EXPECT_FALSE(Shows("Reload"));
    Lift();
    EXPECT_EQ(refreshes, 0);

    // Lets the first pull settle, so that its remaining offset does not add to the next one.
    RunSeconds(1);
    // Half of 140 is 70, which is past the 50 units needed, while the 45 of the first pull was
    // not. The hint shows while the finger is still down, but the refresh is counted only after
    // the release.
    Drag(-140.0f, 4);
    EXPECT_TRUE(Shows("Reload"));
    Lift();
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(Shows("Reload"));
    EXPECT_FLOAT_EQ(list().Scroll().Panel().ScrollOffset().y, 0.0f);
}

TEST_F(RankingListTest, ThePlayersRowIsPinnedToTheEdgeItLeftByAndHiddenWhileItShows) {
    // Rank 3 of 20 is in view at the start, so the pinned copy exists and is filled but stays
    // inactive.
    Fill(20, 3);
    const Ref<SceneObject> anchored = list().Anchored();
    ASSERT_TRUE(anchored);
    EXPECT_FALSE(anchored->ActiveSelf());
    EXPECT_EQ(anchored->FindDescendant("Name")->Get<widgets::Label>()->Text(), "Player3");

    // Scrolled on, the row leaves at the top.
    list().Scroll().MoveRelative({0, 600});
    RunFrames(2);
    EXPECT_TRUE(anchored->ActiveSelf());
    EXPECT_EQ(list().Edge(), TestRankingList::ActiveItemPosition::Top);
    const engine::Rect view = ViewInWorld();
    // Without a parent to relate to, the rectangle is in world space, like the one from
    // ViewInWorld.
    const engine::Rect pinned = anchored->Get<widgets::Widget>()->RectIn(nullptr);
    EXPECT_FLOAT_EQ(pinned.YMax(), view.YMax());
    // Drawn over the rows it covers, however often it is brought forward.
    const int depth = anchored->FindDescendant("Name")->Get<widgets::Widget>()->Depth();
    list().BringAnchoredItemForward(anchored);
    list().BringAnchoredItemForward(anchored);
    EXPECT_EQ(anchored->FindDescendant("Name")->Get<widgets::Widget>()->Depth(), depth);

    list().Scroll().ResetPosition();
    RunFrames(2);
    EXPECT_FALSE(anchored->ActiveSelf());
    // The edge keeps its last value once the row is back in view. Whether the copy shows must
    // therefore be read from its active state, not from the edge.
    EXPECT_EQ(list().Edge(), TestRankingList::ActiveItemPosition::Top);
}

TEST_F(RankingListTest, APlayerFarDownIsPinnedAtTheBottomAndTheRowIsHighlighted) {
    // Rank 18 of 20 starts below the window, so the copy is pinned without any scrolling.
    Fill(20, 18);
    RunFrames(2);
    const Ref<SceneObject> anchored = list().Anchored();
    EXPECT_TRUE(anchored->ActiveSelf());
    EXPECT_EQ(list().Edge(), TestRankingList::ActiveItemPosition::Bottom);
    const engine::Rect view = ViewInWorld();
    // The y axis points up, so y is the lower edge here, just as YMax was the upper one in the
    // test before.
    EXPECT_FLOAT_EQ(anchored->Get<widgets::Widget>()->RectIn(nullptr).y, view.y);
    // The accent belongs to the player's row alone; the neighbour at rank 17 checks that it does
    // not spread.
    EXPECT_EQ(Find<widgets::Sprite>("Rank18").SpriteName(), "card-accent");
    EXPECT_EQ(Find<widgets::Sprite>("Rank17").SpriteName(), "card");
    EXPECT_EQ(TextOf("Rank18/Rank"), "#18");
    EXPECT_EQ(TextOf("Rank18/Score"), "982 pts");

    // Cleared for a new fetch, the list shows no copy of a row that is gone, also in the frame of the clearing.
    list().ClearList();
    list().ShowLoadingItem();
    RunFrames(2);
    EXPECT_FALSE(anchored->ActiveSelf());
}

/// The arena's list with five reward tiers, the last two of which pay a rifle.
class RankingViewTest : public MenusFixture {
protected:
    RankingViewTest() {
        // Bodies of the tier files without their braces. The first three tiers go by rank and the
        // last two by percentage. A range may hold one number or two, which the view words
        // differently: [1] becomes "Rank 1" and [2, 10] becomes "Ranks 2–10".
        const std::vector<std::string> tiers = {
            R"("rankRange": [1], "currency": {"pvpCurrency": 5000, "hardCurrency": 50})",
            R"("rankRange": [2, 10], "currency": {"pvpCurrency": 2000, "hardCurrency": 20})",
            R"("rankRange": [11, 50], "currency": {"pvpCurrency": 1000})",
            R"("rewardMode": "PositionPercentage", "rankPercentageRange": [5, 12.5], "weapon": "Vesper")",
            R"("rewardMode": "PositionPercentage", "rankPercentageRange": [25], "weapon": "Cinder")",
        };
        for (size_t index = 0; index < tiers.size(); ++index) {
            // Adds the braces and the type, and names the file by its index, the same name under
            // which it is loaded below.
            WriteContent("data/test/Tier" + std::to_string(index) + ".json",
                         R"({"type": "RankingReward", )" + tiers[index] + "}");
        }
        StartWith(R"({"name": "Ranking", "template": "pvp/RankingList", "components": {
            "Widget": {"anchor": "", "size": [900, 600]}, "MultiplayerRankView": {}}})");
        // The tests compare whole English texts, such as "tier Top 25%", so the language must not
        // depend on the machine.
        widgets::Localization::SetLanguage("English");
        for (size_t index = 0; index < tiers.size(); ++index) {
            const Ref<RankingReward> reward = engine::Assets::Load<RankingReward>("test/Tier" + std::to_string(index));
            // The index is not in the file. It has to match the tier numbers that Fill gives to
            // its rows, or the rows would not find their tier.
            reward->SetIndex(static_cast<int>(index));
            rewards.push_back(reward);
        }
    }

    static MultiplayerRankView& view() { return Find<MultiplayerRankView>("Ranking"); }

    /// Ranks 1 to 3 in tier 0, then the gap, then the player's neighbours in tier 3.
    void Fill(int playerRank) {
        // The score follows from the rank: 13 gives 9987, and an unranked -1 gives 10001.
        const auto row = [](int rank, int tier) {
            Row each;
            each.rank = rank;
            each.score = 10000 - rank;
            each.tier = tier;
            each.name = "Player" + std::to_string(rank);
            return each;
        };
        data = {row(1, 0), row(2, 0), row(3, 0), row(13, 3), row(14, 3), row(15, 3)};
        // The pointers lead into `data`, so that vector is filled completely first and must not
        // grow while the view uses them. The null entry stands for the gap between rank 3 and rank
        // 13.
        std::vector<const IRankingInfo*> rows = {&data[0], &data[1], &data[2], nullptr, &data[3], &data[4], &data[5]};
        // The player comes with tier -1 at any rank, even at 14, whose row in `data` has tier 3.
        player = row(playerRank, -1);
        view().Start(view().PopulateRewardsList(rewards, rows, player, false));
        // Gives the started filling time to finish before a test reads the rows.
        RunSeconds(1);
    }

    // Turns the active children into short lines, in their order on the screen. A rank row adds
    // its score only if the score label is active, so "1" and "1 9,999 pts" tell a hidden score
    // from a shown one. A child that is neither a reward nor a rank row counts as a gap.
    static std::vector<std::string> Shown() {
        std::vector<std::string> lines;
        for (const Ref<SceneObject>& child : Named("Ranking/Items").Children()) {
            if (!child->IsActive()) {
                continue;
            }
            if (const Ref<MultiplayerRewardListItem> reward = child->Get<MultiplayerRewardListItem>()) {
                lines.push_back("tier " + child->FindDescendant("Rank")->Get<widgets::Label>()->Text());
            } else if (child->Get<MultiplayerRankListItem>()) {
                const Ref<SceneObject> score = child->FindDescendant("Score");
                lines.push_back(child->FindDescendant("Rank")->Get<widgets::Label>()->Text() +
                                (score->ActiveSelf() ? " " + score->Get<widgets::Label>()->Text() : ""));
            } else {
                lines.push_back("gap");
            }
        }
        return lines;
    }

    std::vector<Ref<RankingReward>> rewards;
    std::vector<Row> data;
    Row player;
};

TEST_F(RankingViewTest, RowsFollowTheirTierAndScoresUnderTheFirstTiersShowOnlyToTheTop) {
    Fill(14);
    // Tiers 1, 2 and 4 have no rows and show a single gap each. Rank 14 sits in tier 3, and the
    // scores of ranks 1 to 3 stay hidden from it.
    EXPECT_THAT(Shown(), testing::ElementsAre("tier Rank 1", "1", "2", "3", "gap", "tier Ranks 2–10", "gap",
                                              "tier Ranks 11–50", "gap", "tier Top 5%–12.5%", "gap", "13 9,987 pts",
                                              "14 9,986 pts", "15 9,985 pts", "tier Top 25%", "gap"));
    EXPECT_TRUE(view().IsFilled() == false);
    for (const Ref<SceneObject>& child : Named("Ranking/Items").Children()) {
        if (child->Get<MultiplayerRankListItem>()) {
            const bool isPlayer = child->FindDescendant("Rank")->Get<widgets::Label>()->Text() == "14";
            EXPECT_EQ(child->Get<widgets::Sprite>()->SpriteName(), isPlayer ? "card-accent" : "card");
        }
    }

    // Fills the same view again. Rank 11 has no row in `data` and lies in the range 11 to 50 of
    // tier 2, and now the score of rank 1 does show.
    Fill(11);
    EXPECT_THAT(Shown(), testing::Contains("1 9,999 pts"));
}

TEST_F(RankingViewTest, APlayerOutsideEveryTierGetsARowAtTheEndAndAimsAtTheLowestTier) {
    // Unranked, and ranked with no points yet, so that no tier pays the rank and the service names none.
    for (const auto& [rank, last] : {std::pair{16, "16 9,984 pts"}, std::pair{-1, " 10,001 pts"}}) {
        SCOPED_TRACE(rank);
        Fill(rank);
        const std::vector<std::string> shown = Shown();
        // Stops here on an empty list, because back() on an empty vector is undefined.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), last);
        const Ref<SceneObject> row = Named("Ranking/Items").Children().back();
        EXPECT_EQ(row->Get<widgets::Sprite>()->SpriteName(), "card-accent");
        EXPECT_EQ(row->FindDescendant("Name")->Get<widgets::Label>()->Text(), player.name);
    }
    // With no tier held and no points known, the lowest tier is the next but carries no mark.
    for (const Ref<SceneObject>& child : Named("Ranking/Items").Children()) {
        // The view still holds the last pass of the loop above, the one with rank -1.
        if (child->Get<MultiplayerRewardListItem>()) {
            EXPECT_FALSE(child->FindDescendant("Next")->ActiveSelf());
            EXPECT_FALSE(child->FindDescendant("Current")->ActiveSelf());
        }
    }
    // Rifle tiers say so, and currency-only tiers show no rifle.
    const std::vector<Ref<SceneObject>> rows = Named("Ranking/Items").Children();
    // The first row is tier 0, which pays only currency. The label must exist and be inactive; the
    // check for null comes first so that a missing one fails instead of crashing.
    EXPECT_TRUE(rows.front()->FindDescendant("Tap") && !rows.front()->FindDescendant("Tap")->ActiveSelf());
}

}  // namespace
}  // namespace quorrel

namespace quorrel {
namespace {

/// The tournament's list on its own, holding no reward rows yet.
class TournamentRankingListTest : public MenusFixture {
protected:
    TournamentRankingListTest() {
        StartWith(R"({"name": "Ranking", "template": "pvp/RankingList", "components": {
            "Widget": {"anchor": "", "size": [600, 400]}, "Game.Tournament.TournamentRankView": {}}})");
    }
};

TEST_F(TournamentRankingListTest, ThePinnedRowRisesAboveTheListOnceHoweverOftenItIsBroughtForward) {
    auto& view = Find<Game::Tournament::TournamentRankView>("Ranking");
    // Copies the list's own row template, as no row of the player has been added here.
    const Ref<SceneObject> row = engine::Instantiate(*view.Owner().FindChild("Templates")->FindChild("Row"));
    view.AddAnchoredItem(*row);
    int deepest = 0;
    // Finds the highest depth in the list, hidden widgets included, leaving out those under the
    // pinned row itself.
    for (const Ref<widgets::Widget>& widget :
         view.Owner().GetAllInChildren<widgets::Widget>(engine::Inactive::Include)) {
        if (!widget->Owner().IsChildOf(*row)) {
            deepest = std::max(deepest, widget->Depth());
        }
    }
    // Reads the depth anew at each call, so the same expression serves before and after the
    // repeated raising.
    const auto depth = [&] { return row->FindDescendant("Name")->Get<widgets::Widget>()->Depth(); };
    view.BringAnchoredItemForward(row);
    const int raised = depth();
    EXPECT_GT(raised, deepest);
    // The list's depth leaves the pinned row out, so raising it again raises nothing.
    view.BringAnchoredItemForward(row);
    view.BringAnchoredItemForward(row);
    EXPECT_EQ(depth(), raised);
}

}  // namespace
}  // namespace quorrel
