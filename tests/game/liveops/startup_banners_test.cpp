/*
 * Covers the banners that greet a returning player: which kind comes next, on which day, and what
 * each view shows and leads to. StartupBannerControl keeps the turn, the next date and the
 * declines, and StartupBannersPopup asks it to move on when a banner is shown or has nothing to
 * show. The first fixture tests the control alone, while the others open the popup in the real
 * menus. They share GiveProgress, which brings the player far enough for banners and answers the
 * map's own notices beforehand, since those come first.
 */
#include <gmock/gmock.h>

#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/liveops/banners/event_banner.h"
#include "game/liveops/banners/startup_banner.h"
#include "game/liveops/banners/startup_banner_control.h"
#include "game/liveops/banners/world_ops_banner.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/offers/banners/currency_banner.h"
#include "game/offers/banners/weapon_banner.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/sales/weapon_sale.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/energy/energy_bar.h"
#include "game/tournament/tournament_manager.h"
#include "game/tournament/tournament_rewards.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/view/rifle_view.h"
#include "game/weapons/weapon_data.h"
#include "game_support/levels.h"
#include "game_support/shopping_test.h"
#include "game_support/weapons.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

using BannerType = StartupBannerControl::BannerType;
using engine::Ref;

/// A player past the first city's ninth mission and its first Spec Ops, whom the map has nothing left to tell.
void GiveProgress() {
    support::GiveWeapon("Harrow");
    // Nine story missions pass the sixth, before which no banner comes, and also the eighth, after
    // which the daily missions open.
    RegionData& first = *App::User()->Regions()[0];
    support::WinLevels(first.NormalLevels(), 9);
    support::WinLevels(first.SpecialLevels(), 1);
    // True means that the notice has already been given; a false flag can hold the banners back.
    App::User()->SetMultiKillNotify(true);
    App::User()->SetSpecOpsNotify(true);
    App::User()->SetDailyNotify(true);
}

class StartupBannerControlTest : public support::GameTest {
protected:
    StartupBannerControlTest() {
        StartApp();
        GiveProgress();
        // No banner greets a first session.
        StayAway(3600);
    }

    static StartupBannerControl& Control() { return *App::StartupBanner(); }

    /// The kinds that come up on as many days in a row, each shown as it comes.
    std::vector<BannerType> Turns(int days) {
        // Records the kinds instead of comparing them, so that a test can check the whole sequence
        // at once.
        std::vector<BannerType> turns;
        for (int day = 0; day < days; ++day) {
            EXPECT_TRUE(Control().CanShowBanner()) << "day " << day;
            turns.push_back(Control().BannerTypeToShow());
            // Reports the banner as shown, which moves the turn on and closes the rest of the day.
            // Without it the same kind would come up each time.
            Control().BannerShown(turns.back(), engine::Json::Object{});
            // A full day later it is past midnight whatever the hour, so the next banner is
            // allowed.
            clock.Skip(24 * 3600);
        }
        return turns;
    }
};

TEST_F(StartupBannerControlTest, NoBannerBeforeTheSixthMissionNorWhileTheMapHasANotice) {
    EXPECT_TRUE(Control().CanShowBanner());

    App::User()->SetMultiKillNotify(false);
    // The multi-kill notice is tied to the second special mission: with the flag cleared and this
    // mission completed, the map has something to tell.
    App::User()->Regions()[0]->SpecialLevels()[1]->SetIsCompleted(true);
    EXPECT_TRUE(Control().HasPendingMapPopups());
    EXPECT_FALSE(Control().CanShowBanner());
    // Putting the flag back removes this notice, so that the daily one below is tested alone.
    App::User()->SetMultiKillNotify(true);

    // The daily missions open past the eighth mission, and the map announces them before any banner.
    App::User()->SetDailyNotify(false);
    EXPECT_TRUE(Control().HasPendingMapPopups());
    // With the limit raised to 9, the daily missions are not yet open for this player, and so
    // there is no notice although the flag is still false.
    support::ReceiveRemoteConfig(R"({"DailyMission": {"LevelToUnlock": 9}})");
    EXPECT_FALSE(Control().HasPendingMapPopups());
    // An empty document brings the defaults back, so the next checks do not inherit the raised
    // limit.
    support::ReceiveRemoteConfig(R"({})");
    App::User()->SetDailyNotify(true);
    EXPECT_TRUE(Control().CanShowBanner());

    // Twelve is beyond this player's nine missions, while the default minimum lets the same player
    // through.
    support::ReceiveRemoteConfig(R"({"StartupBanner": {"MinLevelToShow": 12}})");
    EXPECT_FALSE(Control().CanShowBanner());
    support::ReceiveRemoteConfig(R"({"StartupBanner": {"Enabled": false}})");
    EXPECT_FALSE(Control().CanShowBanner());
    support::ReceiveRemoteConfig(R"({"StartupBanner": {"BannerOrder": []}})");
    // An empty order is a refusal of its own kind: there is no banner left to choose, which is why
    // HasBannerLeft is checked as well.
    EXPECT_FALSE(Control().HasBannerLeft());
    EXPECT_FALSE(Control().CanShowBanner());
}

TEST_F(StartupBannerControlTest, ABannerShownAtOneMinuteToMidnightLetsTheNextComeAfterMidnight) {
    // The limit follows the UTC calendar day and not a span of 24 hours. After 30 seconds it is
    // 23:59:30 and still closed; 60 seconds later it is 00:00:30 on the next day and open.
    clock.SetUtcNow(engine::DateTime(2026, 3, 3, 23, 59, 0, engine::DateTimeKind::Utc));
    Control().BannerShown(BannerType::Currency, engine::Json::Object{});
    EXPECT_FALSE(Control().CanShowBanner());
    clock.Skip(30);
    EXPECT_FALSE(Control().CanShowBanner());
    clock.Skip(60);
    EXPECT_TRUE(Control().CanShowBanner());
}

TEST_F(StartupBannerControlTest, TheKindsTakeTurnsAndSkipThoseThatAreOffOrDeclinedThreeTimes) {
    // Four kinds take turns, so the fifth day begins again with the first.
    EXPECT_THAT(Turns(5), testing::ElementsAre(BannerType::Currency, BannerType::Weapon, BannerType::Region,
                                               BannerType::BlastFromThePast, BannerType::Currency));

    for (int decline = 0; decline < 3; ++decline) {
        Control().DeclineBanner(BannerType::Weapon, engine::Json::Object{});
    }
    EXPECT_EQ(Control().DeclineCount(BannerType::Weapon), 3);
    // The turn after the five days above would be Weapon's. It has been declined three times, so
    // the choice moves on to Region.
    EXPECT_THAT(Turns(3), testing::ElementsAre(BannerType::Region, BannerType::BlastFromThePast, BannerType::Currency));

    // Takes the kind out for good by setting its declines to the limit, as the restored count of 3
    // in the save test shows.
    Control().ConsumeBanner(BannerType::Region);
    // The next turn falls to Weapon and then Region; both are out, so BlastFromThePast comes
    // first.
    EXPECT_THAT(Turns(2), testing::ElementsAre(BannerType::BlastFromThePast, BannerType::Currency));
}

TEST_F(StartupBannerControlTest, TheScheduleComesBackFromTheSaveAndOlderCountsHoldUntilNewerOnesAreWritten) {
    Control().BannerShown(BannerType::Currency, engine::Json::Object{});
    Control().DeclineBanner(BannerType::Currency, engine::Json::Object{});
    Control().ConsumeBanner(BannerType::Region);
    // Saved now, before the same control is overwritten by the older save, so that it can be
    // brought back at the end.
    const SaveValue saved = Control().Save(SaveDocument());

    StartupBannerControl& other = Control();
    SaveObject older;
    older.Set(StartupBannerControl::SaveTag::ShowCount, 7);
    // The older form lists the counts by the position of the kind: 0 for Currency, 2 for Weapon.
    // Kinds beyond the end of the list have no count here.
    older.Set(StartupBannerControl::SaveTag::DeclineCounts, SaveArray({SaveValue(0), SaveValue(2)}));
    SaveObject versions;
    SaveObject weird;
    // Neither a key that is no proper version nor an unknown kind may stop the load or add to a
    // count.
    weird.Set("x1", 5);
    versions.Set("NoSuchKind", SaveObject());
    versions.Set("Currency", weird);
    older.Set(StartupBannerControl::SaveTag::DeclineCountsVersion, versions);
    other.Load(older, SaveDocument());
    EXPECT_EQ(other.BannerShowIndex(), 7);
    // No newer count exists for Weapon, so the older one is used.
    EXPECT_EQ(other.DeclineCount(BannerType::Weapon), 2);
    EXPECT_EQ(other.DeclineCount(BannerType::Currency), 0);
    other.DeclineBanner(BannerType::Weapon, engine::Json::Object{});
    // The older count is carried over on the first new decline: 2 becomes 3, where starting from
    // nothing would give 1.
    EXPECT_EQ(other.DeclineCount(BannerType::Weapon), 3);

    other.Load(saved, SaveDocument());
    // Loading replaces the state: the index goes from 7 back to 1, for the one banner shown before
    // the save.
    EXPECT_EQ(other.BannerShowIndex(), 1);
    EXPECT_EQ(other.DeclineCount(BannerType::Currency), 1);
    EXPECT_EQ(other.DeclineCount(BannerType::Region), 3);
    // A shown banner sets the next date to the coming midnight, in UTC and without a time of day.
    EXPECT_EQ(other.NextBannerDate(), App::DateTime().UtcNow().Date().AddDays(1));
}

/// The same player in the menus, with the banners popup of the real scene.
class StartupBannersPopupTest : public support::ShoppingTest {
protected:
    StartupBannersPopupTest() {
        // The game is started before the progress is given, since App::User has to exist; the
        // frames afterwards let the menus take it in.
        StartGame();
        GiveProgress();
        RunFrames(2);
    }

    static Menu::StartupBannersPopup& Popup() {
        // The popup stays in the scene while closed, so the search has to include inactive
        // objects.
        return *engine::Scenes::Find<Menu::StartupBannersPopup>(engine::Inactive::Include);
    }

    static Ref<engine::SceneObject> View(std::string_view name) {
        // Each kind has its own view under Frame, and the tests name it by that object.
        return Popup().Owner().FindChild("Frame/" + std::string(name));
    }

    static std::string Text(std::string_view path) {
        // The path has to lead to an object with a label, because neither step of the lookup is
        // checked.
        return Popup().Owner().FindChild("Frame/" + std::string(path))->Get<widgets::Label>()->Text();
    }
};

TEST_F(StartupBannersPopupTest, AKindWithNothingToShowClosesThePopupAndPassesItsTurn) {
    // The default configuration offers no weapon again for diamonds.
    const int index = App::StartupBanner()->BannerShowIndex();
    Popup().Show(BannerType::BlastFromThePast);
    RunFrames(2);
    EXPECT_FALSE(Popup().Owner().ActiveSelf());
    // The turn passes although the player saw nothing. Otherwise the same empty kind would come up
    // again each time and block the others.
    EXPECT_EQ(App::StartupBanner()->BannerShowIndex(), index + 1);
    // The date stays at its lowest value, so the day is not used up and the next kind may come at
    // once.
    EXPECT_EQ(App::StartupBanner()->NextBannerDate(), engine::DateTime::MinValue());
}

TEST_F(StartupBannersPopupTest, TheWeaponBannerShowsTheBestSaleAndLeadsToTheArsenal) {
    // The reduction is given in percent and shows up again as "-30%" on the banner.
    support::PutOnSale("Maul", 30);

    Popup().Show(BannerType::Weapon);
    // Waits for the opening to end, so that the view is judged in its final state.
    ASSERT_TRUE(RunUntil([] { return !Popup().IsTransitioning(); }));
    EXPECT_TRUE(View("WeaponBannerView")->ActiveSelf());
    EXPECT_FALSE(View("CurrencyBannerView")->ActiveSelf());
    EXPECT_EQ(Text("WeaponBannerView/Name"),
              support::Weapon("Maul").Title() + " " + support::Weapon("Maul").WeaponCategoryText());
    EXPECT_EQ(Text("WeaponBannerView/Discount/Label"), "-30%");
    EXPECT_TRUE(View("WeaponBannerView")->FindChild("Stage/Eye")->ActiveSelf());
    // The rifle's model arrives some frames after the view opens, so its slot is watched until it
    // has a child.
    ASSERT_TRUE(RunUntil([] { return View("WeaponBannerView")->FindChild("Stage/Slot")->ChildCount() > 0; }));

    View("WeaponBannerView")->Get<Menu::WeaponBanner>()->OnAccept();
    ASSERT_TRUE(RunUntil([] { return !Popup().Owner().ActiveSelf(); }));
    const Ref<engine::SceneObject> categories = engine::Scenes::Find("CategoriesWindow");
    EXPECT_TRUE(categories && categories->ActiveSelf());

    // Without a sale there is nothing to show.
    App::Offers()->WeaponSale().Load(SaveObject(), SaveDocument());
    Popup().Show(BannerType::Weapon);
    RunFrames(2);
    EXPECT_FALSE(Popup().Owner().ActiveSelf());
}

TEST_F(StartupBannersPopupTest, TheCurrencyBannerSellsDoubleDiamondsByTierAndStaysOpenWhenThePaymentIsCancelled) {
    Popup().Show(BannerType::Currency);
    RunFrames(2);
    Menu::CurrencyBanner& banner = *View("CurrencyBannerView")->Get<Menu::CurrencyBanner>();
    EXPECT_EQ(banner.Tier(), 0);
    // The banner sells twice the usual amount, 110 diamonds in place of 55, and shows both.
    EXPECT_EQ(Text("CurrencyBannerView/Now/Amount"), "110");
    EXPECT_EQ(Text("CurrencyBannerView/Was/Amount"), "55");
    EXPECT_TRUE(View("CurrencyBannerView")->FindChild("Art/Tier0")->ActiveSelf());
    EXPECT_FALSE(View("CurrencyBannerView")->FindChild("Art/Tier1")->ActiveSelf());

    const int gems = App::User()->HardCurrency();
    banner.OnAccept();
    ASSERT_TRUE(RunUntil([] { return engine::Scenes::Find("PaymentSheet(Clone)") != nullptr; }, 5));
    // A cancelled payment must change neither the balance nor the popup, so that the player can
    // try again from the same banner, as the test does next.
    PressOnSheet("Cancel");
    FinishProcessing();
    EXPECT_TRUE(Popup().Owner().ActiveSelf());
    EXPECT_EQ(App::User()->HardCurrency(), gems);

    banner.OnAccept();
    ASSERT_TRUE(RunUntil([] { return engine::Scenes::Find("PaymentSheet(Clone)") != nullptr; }, 5));
    PressOnSheet("Pay");
    FinishProcessing();
    ASSERT_TRUE(RunUntil([] { return !Popup().Owner().ActiveSelf(); }));
    // The balance after the cancelled attempt was unchanged, so the paid one accounts for the
    // whole difference of 110.
    EXPECT_EQ(App::User()->HardCurrency(), gems + 110);
    const Ref<engine::SceneObject> thanks = engine::Scenes::Find("BuyThanks");
    ASSERT_TRUE(thanks && thanks->ActiveSelf());

    // Cities 0 and 1 make the first tier, 2 and 3 the second.
    User::RegionList& regions = App::User()->Regions();
    // The first unlock makes city 1 the highest, which is still in tier 0. The second makes it
    // city 2, and the tier becomes 1.
    regions.UnlockNextRegion(*regions.Top());
    EXPECT_EQ(banner.Tier(), 0);
    regions.UnlockNextRegion(*regions.Top());
    ASSERT_EQ(regions.Top()->Number(), 2);
    EXPECT_EQ(banner.Tier(), 1);
    // The offer is looked up by tier when asked, so the banner that is already open moves to the
    // next one without being shown again.
    EXPECT_EQ(banner.CurrentOfferData()->Name(), "BannerGems1");
}

/// The same player on 3 August 2026, while the game's own regatta runs.
class EventBannerTest : public support::ShoppingTest {
protected:
    // The date is fixed before the game starts so that the event is running, and the section is
    // received after the progress so that the player qualifies for it.
    EventBannerTest() {
        clock.SetUtcNow({2026, 8, 3, 10, 0, 0, engine::DateTimeKind::Utc});
        StartGame();
        GiveProgress();
        Receive(Running);
        // Coming back greets the player with the first kind in the order; the tests start the day afresh.
        StayAway(3600);
        EXPECT_TRUE(RunUntil([] { return Popup().Owner().ActiveSelf() && !Popup().IsTransitioning(); }));
        EXPECT_TRUE(Popup().Owner().FindChild("Frame/CurrencyBannerView")->ActiveSelf());
        // The greeting is closed and waited for, or the next Show would meet a popup that is still
        // closing.
        Popup().Dismiss();
        EXPECT_TRUE(RunUntil([] { return !Popup().Owner().ActiveSelf(); }));
        // Frees the day that the greeting used up. The turn has already passed Currency, so the
        // tests go on from the next kind.
        App::StartupBanner()->UnlockBanner();
    }

    // The daily bonus, which would greet the player before the banners, is off.
    static constexpr const char* Running =
        R"({"TimeLimitedEvent": {"Enabled": true, "LevelToShow": 10, "Events": [{"Type": "Regatta"}]},
            "DailyBonus": {"Enabled": false}})";

    // A document replaces the one before it, so each call has to name everything the test still
    // needs, and two frames let the game act on it.
    void Receive(const std::string& document) {
        support::ReceiveRemoteConfig(document);
        RunFrames(2);
    }

    static Menu::StartupBannersPopup& Popup() {
        return *engine::Scenes::Find<Menu::StartupBannersPopup>(engine::Inactive::Include);
    }

    // Dereferenced directly: the view is part of the scene even when it is switched off.
    static engine::SceneObject& View() { return *Popup().Owner().FindChild("Frame/EventBannerView"); }
    static Menu::EventBanner& Banner() { return *View().Get<Menu::EventBanner>(); }
    static std::string Text(std::string_view path) {
        return View().FindChild(std::string(path))->Get<widgets::Label>()->Text();
    }
};

TEST_F(EventBannerTest, TheEventTakesItsTurnOnlyWhileThePlayerMaySeeIt) {
    EXPECT_TRUE(StartupBannerControl::IsBannerEnabled(BannerType::Event));
    StartupBannerControl& control = *App::StartupBanner();
    std::vector<BannerType> turns;
    for (int day = 0; day < 4; ++day) {
        ASSERT_TRUE(control.CanShowBanner()) << "day " << day;
        turns.push_back(control.BannerTypeToShow());
        control.BannerShown(turns.back(), engine::Json::Object{});
        clock.Skip(24 * 3600);
    }
    // The greeting in the fixture took Currency's turn, so Weapon comes first. The event has its
    // place between Weapon and Region, where the order without an event had none.
    EXPECT_THAT(turns, testing::ElementsAre(BannerType::Weapon, BannerType::Event, BannerType::Region,
                                            BannerType::BlastFromThePast));

    // Not enough story for the event: its kind is off, and its view shows nothing if asked.
    Receive(R"({"TimeLimitedEvent": {"Enabled": true, "LevelToShow": 11, "Events": [{"Type": "Regatta"}]}})");
    // Takes back the special mission that GiveProgress completed, so the player falls short of the
    // raised limit.
    App::User()->Regions()[0]->SpecialLevels()[0]->SetIsCompleted(false);
    EXPECT_FALSE(StartupBannerControl::IsBannerEnabled(BannerType::Event));
    // Shows the kind directly, past the control that would have skipped it, to prove that the view
    // checks for itself.
    Popup().Show(BannerType::Event);
    RunFrames(2);
    EXPECT_FALSE(Popup().Owner().ActiveSelf());
    EXPECT_FALSE(View().ActiveSelf());

    Receive(R"({"TimeLimitedEvent": {"Enabled": false}})");
    // The progress is given back, so the event being switched off is what keeps the kind out here.
    App::User()->Regions()[0]->SpecialLevels()[0]->SetIsCompleted(true);
    EXPECT_FALSE(StartupBannerControl::IsBannerEnabled(BannerType::Event));
}

TEST_F(EventBannerTest, TheBannerShowsTheLastWeeksRifleOverTheEventsPictureAndOpensTheArsenalOnThePrizes) {
    // Read from the interactor, so that the titles and the picture below are compared with the
    // event's own data.
    const Ref<TimeLimitedEventData> regatta = App::TimeLimitedEventInteractor()->CurrentEvent();
    ASSERT_TRUE(regatta);
    const int index = App::StartupBanner()->BannerShowIndex();
    Popup().Show(BannerType::Event);
    ASSERT_TRUE(RunUntil([] { return !Popup().IsTransitioning(); }));
    ASSERT_TRUE(View().ActiveSelf());
    // A banner that was really shown moves the turn on by one as well, like the empty kind in the
    // earlier test.
    EXPECT_EQ(App::StartupBanner()->BannerShowIndex(), index + 1);

    // The first week runs, but the banner promises the last week's rifle.
    const WeaponData& maul = support::Weapon("Maul");
    // Compared by address: the banner has to refer to the arsenal's own entry for the rifle and
    // not to a copy.
    EXPECT_EQ(Banner().Weapon(), &maul);
    EXPECT_EQ(Banner().Parameters(),
              engine::Json(engine::Json::Object{{"weapon", "Maul"}, {"event_name", regatta->Name()}}));
    EXPECT_EQ(Text("Title"), widgets::Localization::Format("StartupBannerEventTitle", regatta->ScreenTitle()));
    EXPECT_EQ(Text("Name"), maul.Title() + " " + maul.WeaponCategoryText());
    const Ref<RifleView> rifleView = engine::Scenes::Find<RifleView>(engine::Inactive::Include);
    ASSERT_TRUE(rifleView);
    engine::SceneObject& showroom = rifleView->Owner();
    // The arsenal's own rifle view has to stay off while the banner shows its rifle on a stage of
    // its own.
    EXPECT_FALSE(showroom.ActiveSelf());
    // The model and the picture load separately, so each has its own wait before it is checked.
    ASSERT_TRUE(RunUntil([] { return View().FindChild("Stage/Slot")->ChildCount() > 0; }));
    ASSERT_TRUE(
        RunUntil([] { return View().FindChild("Art/Picture")->Get<widgets::Picture>()->Texture() != nullptr; }));
    EXPECT_EQ(View().FindChild("Art/Picture")->Get<widgets::Picture>()->Texture(), regatta->StartupBannerTexture());

    Banner().OnAccept();
    ASSERT_TRUE(RunUntil([] { return !Popup().Owner().ActiveSelf(); }));
    // Accepting closes the popup first and hands over to the arsenal, whose rifle view is then on.
    EXPECT_TRUE(showroom.ActiveSelf());
    const Menu::Arsenal& arsenal = *engine::Scenes::Find<Menu::Arsenal>(engine::Inactive::Include);
    EXPECT_TRUE(arsenal.Owner().IsActive());
    EXPECT_EQ(arsenal.SelectedWeapon(), &maul);
    // The list is narrowed to the event's three prizes in their order, with the banner's rifle
    // selected among them.
    EXPECT_THAT(arsenal.WeaponShowList(),
                testing::ElementsAre(&support::Weapon("Cinder"), &maul, &support::Weapon("Magistrate")));
}

/// The same player in the full edition, whose tournament gives its first place a rifle.
class WorldOpsTest : public support::ShoppingTest {
protected:
    void SetUp() override {
        ShoppingTest::SetUp();
        // The edition has to be changed after the base fixture's set-up and before the game
        // starts, so that the game is built with tournaments.
        Edition::Current().tournaments = true;
        StartGame();
        GiveProgress();
        RunFrames(2);
    }

    static Menu::StartupBannersPopup& Popup() {
        return *engine::Scenes::Find<Menu::StartupBannersPopup>(engine::Inactive::Include);
    }
    static engine::SceneObject& View() { return *Popup().Owner().FindChild("Frame/WorldOpsBannerView"); }
    static Menu::WorldOpsBanner& Banner() { return *View().Get<Menu::WorldOpsBanner>(); }
    static Menu::Control& Control() { return *engine::Scenes::Find<Menu::Control>(); }
    static engine::SceneObject& Bar(std::string_view name) {
        // The bar's entries are found even when inactive, since the two energy bars take turns in
        // the same place.
        return *engine::Scenes::Find<TopBarUI>(engine::Inactive::Include)
                    ->Owner()
                    .FindChild("Standing/" + std::string(name));
    }
};

TEST_F(WorldOpsTest, TheBannerShowsTheFirstPlacesRifleAndOpensTheTournamentButNothingWhileTournamentsAreOff) {
    // Switched off after the game has started with tournaments, so the banner has to look at the
    // edition each time and not once at the start.
    Edition::Current().tournaments = false;
    EXPECT_FALSE(StartupBannerControl::IsBannerEnabled(BannerType::WorldOps));
    Popup().Show(BannerType::WorldOps);
    RunFrames(2);
    EXPECT_FALSE(Popup().Owner().ActiveSelf());
    EXPECT_FALSE(View().ActiveSelf());

    Edition::Current().tournaments = true;
    EXPECT_TRUE(StartupBannerControl::IsBannerEnabled(BannerType::WorldOps));
    const TournamentManager& manager = *App::TournamentManager();
    // Positions count from 0, so this is the first place. The expected rifle comes from the
    // rewards themselves and does not depend on a name.
    const Ref<WeaponData> prize = manager.RewardRepository().RewardForPosition(0).Weapon();
    ASSERT_TRUE(prize);
    const int index = App::StartupBanner()->BannerShowIndex();
    Popup().Show(BannerType::WorldOps);
    ASSERT_TRUE(RunUntil([] { return !Popup().IsTransitioning(); }));
    ASSERT_TRUE(View().ActiveSelf());
    // The earlier attempt with tournaments off may have moved the turn too, which is why the index
    // was read just before this Show.
    EXPECT_EQ(App::StartupBanner()->BannerShowIndex(), index + 1);
    EXPECT_EQ(Banner().Weapon(), prize);
    EXPECT_EQ(Banner().Parameters(),
              engine::Json(engine::Json::Object{{"weapon", prize->Name()}, {"TournamentId", manager.TournamentId()}}));
    // The whole line is in capitals, title and category alike, unlike the names on the weapon and
    // event banners.
    EXPECT_EQ(View().FindChild("Name")->Get<widgets::Label>()->Text(),
              engine::ToUpper(prize->Title() + " " + prize->PureWeaponCategoryText()));
    engine::SceneObject& showroom = engine::Scenes::Find<RifleView>(engine::Inactive::Include)->Owner();
    EXPECT_FALSE(showroom.ActiveSelf());
    ASSERT_TRUE(RunUntil([] { return View().FindChild("Stage/Slot")->ChildCount() > 0; }));

    Banner().OnAccept();
    ASSERT_TRUE(RunUntil([] { return !Popup().Owner().ActiveSelf(); }));
    EXPECT_TRUE(showroom.ActiveSelf());
    // Where the event banner opens the arsenal, this one ends on the tournament's own screen.
    EXPECT_EQ(Control().CurrentScreen(), Control().FindScreen("Tournament"));
}

TEST_F(WorldOpsTest, TheTopBarShowsTheTournamentsEnergyOnItsScreenAndItsButtonBuysIt) {
    EXPECT_TRUE(Bar("EnergyBar").ActiveSelf());
    EXPECT_FALSE(Bar("TournamentEnergyBar").ActiveSelf());
    EXPECT_EQ(&Bar("TournamentEnergyBar").Get<ShowEnergyBar>()->EnergyHolder(),
              static_cast<IEnergyHolder*>(App::TournamentManager().Pointer()));

    App::TournamentManager()->SetEnergy(1);
    Control().ShowScreen(Control().FindScreen("Tournament"));
    // Waits for IsActive and not just for its own switch, so the parents have to be visible too
    // before the button is pressed.
    ASSERT_TRUE(RunUntil([] { return Bar("TournamentEnergyBar").IsActive(); }));
    EXPECT_EQ(TopBarUI::ViewState(), GameMode::WorldOps);
    // The bars replace each other: showing the tournament's energy hides the player's ordinary
    // one.
    EXPECT_FALSE(Bar("EnergyBar").ActiveSelf());
    Bar("TournamentEnergyBar").Get<widgets::Button>()->Click();
    const Ref<engine::SceneObject> popup = engine::Scenes::Find("TournamentBuyEnergy");
    // The popup may come up some frames after the click, so it is found once and watched until it
    // is switched on.
    ASSERT_TRUE(RunUntil([&] { return popup && popup->ActiveSelf(); }));

    // Leaving the tournament has to bring back both the ordinary bar and the default view state,
    // or the other screens would go on showing the wrong energy.
    Control().ShowScreen(Control().FindScreen("Hub"));
    ASSERT_TRUE(RunUntil([] { return Bar("EnergyBar").IsActive(); }));
    EXPECT_EQ(TopBarUI::ViewState(), GameMode::Default);
    EXPECT_TRUE(Bar("EnergyBar").ActiveSelf());
    EXPECT_FALSE(Bar("TournamentEnergyBar").ActiveSelf());
}

}  // namespace
}  // namespace quorrel
