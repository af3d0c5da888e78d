#include "clans_menus_fixture.h"
#include "engine/assets/assets.h"
#include "engine/base/files.h"
#include "engine/base/stored_settings.h"
#include "game/clans/clans_client.h"
#include "game/clans/clans_interactor.h"
#include "game/clans/forms/clans_create_window.h"
#include "game/clans/forms/clans_edit_window.h"
#include "game/clans/search/clan_search_window.h"
#include "game/clans/view/clans_popup_manager.h"
#include "game/clans/view/clans_view.h"
#include "game/core/app.h"
#include "game/persistence/custom_prefs.h"
#include "game/persistence/late_answers.h"
#include "game/persistence/profile/profile.h"
#include "game/store/ui/buy_popups.h"
#include "game/store/ui/buy_widget.h"
#include "game/store/ui/safe_buy_wrapper.h"
#include "game/ui/windows/control.h"
#include "widgets/controls/text_input.h"

namespace quorrel::Menu {
namespace {

using Game::Clans::ClansInteractor;

/// The menus with squads on, the player registered with a real `services` on loopback and 100 gems to spend.
class ClanFormsTest : public ClansMenusFixture {
protected:
    ClanFormsTest() {
        App::User()->SetHardCurrency(100);
        App::User()->SetSoftCurrency(2000);
    }

    static ClansInteractor& Clans() { return *App::ClansInteractor(); }
    static ClansCreateWindow& CreateWindow() { return Find<ClansCreateWindow>("ClanCreateWindow"); }

    /// Answers the buy confirmation, if one is asked.
    void ConfirmIfAsked() {
        RunFrames(2);
        const engine::Ref<BuyPopups> popups = Control::Find()->Owner().Get<BuyPopups>();
        if (popups->buyConfirmation->Owner().IsActive()) {
            popups->buyConfirmation->ConfirmPurchase();
        }
    }

    /// The same, and waits for the services.
    void Confirm() {
        ConfirmIfAsked();
        Settle();
        FinishTransitions();
    }

    /// Pays with that button, and waits for the notice that the service never answered.
    void PayUnanswered(const std::string& button, const char* notice) {
        Click(button);
        ConfirmIfAsked();
        const std::string text = widgets::Localization::Get(notice);
        ASSERT_TRUE(WaitUntil([&] { return Shows("ClansPopupManager") && MessageShown() == text; }, 20));
    }

    void Fill(const std::string& window, const std::string& name, const std::string& description, bool submit) {
        Find<widgets::TextInput>(window + "/Left/Name").SetValue(name);
        Find<widgets::TextInput>(window + "/Left/Description").SetValue(description);
        if (submit) {
            Find<widgets::TextInput>(window + "/Left/Description").Submit();
        }
    }

    std::string Found(const std::string& name, const std::string& policy = "Open") {
        Open("ClanCreate");
        Fill("ClanCreateWindow", name, "Quiet shots at dusk", true);
        CreateWindow().OnBadgeChosen("emblem12");
        Click("ClanCreateWindow/Policy/" + policy);
        Click("ClanCreateWindow/Content/Buy/Hard");
        Confirm();
        // The service is asked for the new squad's record before the form hears back.
        EXPECT_TRUE(RunUntil([] { return !CustomPrefs::HasKey("ClanCreate_Key"); }, 10));
        Settle();
        FinishTransitions();
        return Clans().ClanPlayer().Clan().Id();
    }

    static ClansEditWindow& EditWindow() { return Find<ClansEditWindow>("ClanEditWindow"); }

    void OpenEdit() {
        Open("ClanEdit");
        Settle();
        FinishTransitions();
        ASSERT_TRUE(EditWindow().InitialClanInfo());
    }

    /// The squad as the service has it.
    std::optional<Game::Clans::ClanInfoFull> OnService(const std::string& id) {
        std::optional<Game::Clans::ClanInfoFull> clan;
        App::ClansClient()->GetClanInfo(id, [&](bool, const auto& answer) { clan = answer; });
        Settle();
        return clan;
    }

    static int RenameCards() {
        return App::User()
            ->Inventory()
            .FindUniqueId(engine::Assets::Load<ItemData>("items/ClanRename")->UniqueId())
            ->Amount();
    }

    /// The foundings that the service has finished with.
    int Foundings() const {
        const std::vector<services::LoggedRequest> requests = server->Requests();
        return static_cast<int>(std::ranges::count(requests, "clans.create", &services::LoggedRequest::route));
    }

    /// The changes of a squad that the service has answered.
    int Updates() const {
        const std::vector<services::LoggedRequest> requests = server->Requests();
        return static_cast<int>(std::ranges::count(requests, "clans.update", &services::LoggedRequest::route));
    }

    static std::string MessageShown() {
        return Named("ClansPopupManager/Content/Message").FindChild("Message")->Get<widgets::Label>()->Text();
    }
};

TEST_F(ClanFormsTest, ANewFormIsOpenWithChinaAndSaysWhatIsMissingInOrderWithoutBuying) {
    Open("ClanCreate");
    const auto& form = *CreateWindow().Form();
    EXPECT_TRUE(form.autoJoin);
    EXPECT_TRUE(form.allowApplication);
    EXPECT_EQ(form.clanEmblem, ClanEmblem::None);
    ASSERT_TRUE(form.clanCountry);
    EXPECT_EQ(form.clanCountry->CountryCode, "CN");
    EXPECT_EQ(TextOf("ClanCreateWindow/Form/Right/Country/Name"), form.clanCountry->CountryName);

    Click("ClanCreateWindow/Content/Buy/Hard");
    FinishTransitions();
    EXPECT_EQ(MessageShown(), widgets::Localization::Get("ClanFormMissingFields") +
                                  widgets::Localization::Get("ClanNameWarning") + "\n" +
                                  widgets::Localization::Get("ClanDescriptionWarning") + "\n" +
                                  widgets::Localization::Get("ClanBadgeWarning") + "\n");
    EXPECT_EQ(App::User()->HardCurrency(), 100);

    // A description counts once it is submitted; a badge by any case of its name.
    Fill("ClanCreateWindow", "Night Owls", "Quiet", false);
    CreateWindow().OnBadgeChosen("EMBLEM3");
    EXPECT_EQ(CreateWindow().Form()->clanEmblem, ClanEmblem::Emblem3);
    EXPECT_FALSE(CreateWindow().Form()->IsValid());
    Find<widgets::TextInput>("ClanCreateWindow/Left/Description").Submit();
    EXPECT_TRUE(CreateWindow().Form()->IsValid());
    // A name or a description of characters that show nothing is no name; one that would turn round is not turned.
    for (const char* field : {"ClanCreateWindow/Left/Name", "ClanCreateWindow/Left/Description"}) {
        auto& input = Find<widgets::TextInput>(field);
        const std::string kept = input.Value();
        input.SetValue("\u200B\u2060\u00AD");
        input.Submit();
        EXPECT_FALSE(CreateWindow().Form()->IsValid()) << field;
        input.SetValue(kept);
        input.Submit();
    }
    Find<widgets::TextInput>("ClanCreateWindow/Left/Name").SetValue("\u202EslwO");
    EXPECT_EQ(CreateWindow().Form()->clanName, "slwO");
    Find<widgets::TextInput>("ClanCreateWindow/Left/Name").SetValue("Night Owls");
    CreateWindow().OnBadgeChosen("Emblem99");
    EXPECT_EQ(CreateWindow().Form()->clanEmblem, ClanEmblem::None);

    // Either field, given the keyboard, holds all it says selected, so that typing replaces it.
    for (const char* field : {"ClanCreateWindow/Left/Name", "ClanCreateWindow/Left/Description"}) {
        auto& input = Find<widgets::TextInput>(field);
        input.SetSelected(true);
        EXPECT_EQ(input.SelectedText(), input.Value()) << field;
        input.SetSelected(false);
    }
}

TEST_F(ClanFormsTest, FoundingTakesTheGemsOnceAndOpensTheSquad) {
    const std::string id = Found("Night Owls");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(App::User()->HardCurrency(), 70);
    EXPECT_EQ(Clans().LocalPlayerRole(), ClanRoles::Owner);
    EXPECT_FALSE(CustomPrefs::HasKey("ClanCreate_Key"));
    EXPECT_TRUE(Shows("ClanDetailsWindow"));
}

TEST_F(ClanFormsTest, AFailedFoundingGivesBackWhatWasPaidAndAFailedPurchaseGivesNothing) {
    server->Fail("clans.create", "500");
    EXPECT_TRUE(Found("Night Owls").empty());
    EXPECT_EQ(App::User()->HardCurrency(), 100);
    EXPECT_FALSE(CustomPrefs::HasKey("ClanCreate_Key"));

    // Short of gems, nothing is bought, sent or given.
    server->Fail("clans.create", "");
    App::User()->SetHardCurrency(10);
    Click("ClanCreateWindow/Content/Buy/Hard");
    Confirm();
    EXPECT_EQ(App::User()->HardCurrency(), 10);
    EXPECT_TRUE(Clans().ClanPlayer().Clan().Id().empty());
}

TEST_F(ClanFormsTest, AnAnswerNamingAClanThatTheServiceDoesNotKnowGivesTheGemsBack) {
    server->Fail("clans.create", R"(body:{"clan_id": "../c1"})");
    EXPECT_TRUE(Found("Night Owls").empty());
    EXPECT_EQ(App::User()->HardCurrency(), 100);
    EXPECT_EQ(Clans().LocalPlayerRole(), ClanRoles::None);
    Relaunch();
    Settle();
    EXPECT_EQ(App::User()->HardCurrency(), 100);
    EXPECT_EQ(Clans().LocalPlayerRole(), ClanRoles::None);
}

TEST_F(ClanFormsTest, AFoundingLeftUnansweredKeepsItsPriceUntilTheServiceSettlesIt) {
    // The first never reaches the service; the second reaches it after the game has stopped waiting, and after the
    // game's next start too, and founds the squad then: its stall lasts until the test lets it go.
    // Meanwhile the device's clock is moved, past the wait either way, which ends no wait.
    const struct {
        const char* failure;
        bool founded;
        double clockMoved;  // seconds
    } cases[] = {{"close", false, -20 * 60}, {"stall:600", true, 16 * 60}};
    for (const auto& [failure, founded, clockMoved] : cases) {
        SCOPED_TRACE(failure);
        server->Fail("clans.create", failure);
        const int foundings = Foundings();
        Open("ClanCreate");
        Fill("ClanCreateWindow", founded ? "Night Owls" : "Hawks", "Quiet shots at dusk", true);
        CreateWindow().OnBadgeChosen("emblem12");
        PayUnanswered("ClanCreateWindow/Content/Buy/Hard", "ClanFoundingUnanswered");
        EXPECT_EQ(App::User()->HardCurrency(), 70);
        server->Fail("clans.create", "");
        // Meanwhile no second payment is taken.
        Find<ClansPopupManager>("ClansPopupManager").Dismiss(true);
        Open("ClanCreate");
        Click("ClanCreateWindow/Content/Buy/Hard");
        Confirm();
        EXPECT_EQ(App::User()->HardCurrency(), 70);
        EXPECT_EQ(MessageShown(), widgets::Localization::Get("ClanFoundingUnanswered"));

        // A start before the squad is founded, or before it is too late to be, settles nothing.
        clock.SetUtcNow(clock.UtcNow().AddSeconds(clockMoved));
        Relaunch();
        Settle();
        EXPECT_EQ(App::User()->HardCurrency(), 70);
        EXPECT_TRUE(CustomPrefs::HasKey("ClanCreate_Key"));
        EXPECT_EQ(Clans().LocalPlayerRole(), ClanRoles::None);

        if (founded) {
            server->Fail("clans.create", "stall:0");
            ASSERT_TRUE(WaitUntil([&] { return Foundings() > foundings; }, 30));
            server->Fail("clans.create", "");
        } else {
            RunSeconds(LateAnswers::Seconds + 1);
        }
        Relaunch();
        Settle();
        EXPECT_EQ(App::User()->HardCurrency(), founded ? 70 : 100);
        EXPECT_EQ(Clans().LocalPlayerRole(), founded ? ClanRoles::Owner : ClanRoles::None);
        EXPECT_FALSE(CustomPrefs::HasKey("ClanCreate_Key"));
    }
}

TEST_F(ClanFormsTest, AFoundingPaidForWhenTheGameStoppedIsSettledByTheServiceAtTheNextStart) {
    // Paid, and stopped before the service heard of it, or after it founded the squad and before its answer came.
    const auto paidThenStopped = [this](bool founded) {
        Open("ClanCreate");
        Find<SafeBuyWrapper>("ClanCreateWindow/Content/Buy").SavePurchasePrice(30, CurrencyType::HardCurrency);
        App::User()->SetHardCurrency(70);
        if (founded) {
            const Game::Clans::ClanInfo owls("", "Owls", "CN", ClanEmblem::Emblem3, Game::Clans::ClanColor::Red, "",
                                             true, true);
            App::ClansClient()->CreateClan(Clans().ClanPlayer().UserId(), owls, [](bool, const auto&) {});
            Settle();
        }
        Relaunch();
        Settle();
    };
    // Not founded, it is given back only once the request, had it left, could no longer found the squad.
    paidThenStopped(false);
    EXPECT_EQ(App::User()->HardCurrency(), 70);
    clock.SetUtcNow(clock.UtcNow().AddSeconds(LateAnswers::Seconds + 1));
    Relaunch();
    Settle();
    EXPECT_EQ(App::User()->HardCurrency(), 70) << "the device's date moved on ends no wait";
    RunSeconds(LateAnswers::Seconds + 1);
    Relaunch();
    Settle();
    EXPECT_EQ(App::User()->HardCurrency(), 100);
    EXPECT_FALSE(CustomPrefs::HasKey("ClanCreate_Key"));
    EXPECT_EQ(Clans().LocalPlayerRole(), ClanRoles::None);

    paidThenStopped(true);
    EXPECT_EQ(App::User()->HardCurrency(), 70);
    EXPECT_FALSE(CustomPrefs::HasKey("ClanCreate_Key"));
    EXPECT_EQ(Clans().LocalPlayerRole(), ClanRoles::Owner);
    EXPECT_EQ(Clans().ClanPlayer().Clan().Name(), "Owls");

    // Without an answer from the service nothing is settled.
    Open("ClanCreate");
    Find<SafeBuyWrapper>("ClanCreateWindow/Content/Buy").SavePurchasePrice(30, CurrencyType::HardCurrency);
    server->Fail("clans.player", "500");
    Relaunch();
    Settle();
    EXPECT_TRUE(CustomPrefs::HasKey("ClanCreate_Key"));
    EXPECT_EQ(App::User()->HardCurrency(), 70);
}

TEST_F(ClanFormsTest, AFoundingLeftWhenTheGameStoppedIsGivenBackInTheNextRunAsSoonAsItsWaitEnds) {
    // Paid and saved, then stopped before the founding left; the service would have refused it anyway.
    server->Fail("clans.create", "500");
    Open("ClanCreate");
    Find<SafeBuyWrapper>("ClanCreateWindow/Content/Buy").SavePurchasePrice(30, CurrencyType::HardCurrency);
    App::User()->SetHardCurrency(70);
    Relaunch();
    Settle();
    EXPECT_EQ(App::User()->HardCurrency(), 70);
    EXPECT_TRUE(CustomPrefs::HasKey("ClanCreate_Key"));

    // The service is asked again once the wait is over, in the same run.
    RunSeconds(LateAnswers::Seconds + 45);
    Settle();
    EXPECT_EQ(App::User()->HardCurrency(), 100);
    EXPECT_FALSE(CustomPrefs::HasKey("ClanCreate_Key"));
    EXPECT_EQ(Clans().LocalPlayerRole(), ClanRoles::None);
}

TEST_F(ClanFormsTest, AnEditThatChangesNothingOrOnlyWhoMayApplyIsNoChange) {
    Found("Night Owls", "Closed");
    OpenEdit();
    EXPECT_FALSE(EditWindow().Form()->autoJoin);
    EXPECT_FALSE(Shows("ClanEditWindow/Content/Free"));
    Click("ClanEditWindow/Policy/InviteOnly");
    EXPECT_FALSE(EditWindow().WasFormEdited());
    Click("ClanEditWindow/Cost/Buy/Soft/Pay");
    FinishTransitions();
    EXPECT_EQ(MessageShown(), widgets::Localization::Get("ClanFormNoChange"));
    EXPECT_EQ(App::User()->SoftCurrency(), 2000);
    Click("ClanEditWindow/Policy/Open");
    EXPECT_TRUE(EditWindow().WasFormEdited());
}

TEST_F(ClanFormsTest, AChangeCostsCoinsUnlessARenameCardPaysForItAndIsUsedUp) {
    const std::string id = Found("Night Owls");
    OpenEdit();
    EXPECT_FALSE(Find<widgets::TextInput>("ClanEditWindow/Left/Name").Enabled());
    Fill("ClanEditWindow", "Night Owls", "Loud shots at dawn", true);
    Click("ClanEditWindow/Cost/Buy/Soft/Pay");
    Confirm();
    EXPECT_EQ(App::User()->SoftCurrency(), 1500);
    EXPECT_EQ(OnService(id)->Description(), "Loud shots at dawn");
    EXPECT_FALSE(CustomPrefs::HasKey("ClanUpdate_Key"));

    OpenEdit();
    Click("ClanEditWindow/Rename/Buy/Hard");
    Confirm();
    EXPECT_EQ(App::User()->HardCurrency(), 50);
    EXPECT_EQ(RenameCards(), 1);
    EXPECT_TRUE(Find<widgets::TextInput>("ClanEditWindow/Left/Name").Enabled());
    EXPECT_TRUE(Shows("ClanEditWindow/Content/Free"));
    Fill("ClanEditWindow", "Night Hawks", "Loud shots at dawn", true);
    Click("ClanEditWindow/Free/Save");
    Settle();
    FinishTransitions();
    EXPECT_EQ(OnService(id)->Name(), "Night Hawks");
    EXPECT_EQ(RenameCards(), 0);
    EXPECT_EQ(App::User()->SoftCurrency(), 1500);
    EXPECT_EQ(App::User()->HardCurrency(), 50);
}

TEST_F(ClanFormsTest, AChangeLeftUnansweredKeepsItsPriceUntilTheSquadsRecordSettlesIt) {
    const std::string id = Found("Night Owls");
    // A "close" never reaches the service; a stall reaches it after the game has stopped waiting. The change is paid
    // in coins or with a rename card.
    const struct {
        const char* failure;
        const char* description;
        bool card;
        bool made;
    } cases[] = {{"close", "Loud shots at dawn", false, false},
                 {"stall:11", "Shots at noon", false, true},
                 {"close", "Shots at dusk", true, false},
                 {"stall:11", "Shots at night", true, true}};
    for (const auto& [failure, description, card, made] : cases) {
        SCOPED_TRACE(description);
        App::User()
            ->Inventory()
            .FindUniqueId(engine::Assets::Load<ItemData>("items/ClanRename")->UniqueId())
            ->SetAmount(card ? 1 : 0);
        const int64_t coins = App::User()->SoftCurrency();
        const std::string before = OnService(id)->Description();
        server->Fail("clans.update", failure);
        OpenEdit();
        Fill("ClanEditWindow", "Night Owls", description, true);
        const std::string pay = card ? "ClanEditWindow/Free/Save" : "ClanEditWindow/Cost/Buy/Soft/Pay";
        PayUnanswered(pay, "ClanChangeUnanswered");
        EXPECT_EQ(App::User()->SoftCurrency(), card ? coins : coins - 500);
        EXPECT_EQ(RenameCards(), 0);
        server->Fail("clans.update", "");
        ASSERT_TRUE(WaitUntil([&] { return OnService(id)->Description() != before || !made; }, 5));
        // Meanwhile no second change is paid for or sent.
        Find<ClansPopupManager>("ClansPopupManager").Dismiss(true);
        Click(pay);
        Confirm();
        EXPECT_EQ(App::User()->SoftCurrency(), card ? coins : coins - 500);
        EXPECT_EQ(MessageShown(), widgets::Localization::Get("ClanChangeUnanswered"));

        Relaunch();
        Settle();
        if (!made) {
            // Not made, the change is undone only once its request could no longer make it.
            EXPECT_TRUE(CustomPrefs::HasKey("ClanUpdate_Asked"));
            clock.SetUtcNow(clock.UtcNow().AddSeconds(-(LateAnswers::Seconds + 1)));
            Relaunch();
            Settle();
            EXPECT_TRUE(CustomPrefs::HasKey("ClanUpdate_Asked")) << "the device's date moved back ends no wait";
            RunSeconds(LateAnswers::Seconds + 1);
            Relaunch();
            Settle();
        }
        EXPECT_EQ(OnService(id)->Description(), made ? description : before);
        EXPECT_EQ(App::User()->SoftCurrency(), card || !made ? coins : coins - 500);
        EXPECT_EQ(RenameCards(), card && !made ? 1 : 0);
        EXPECT_FALSE(CustomPrefs::HasKey("ClanUpdate_Key"));
        EXPECT_FALSE(CustomPrefs::HasKey("ClanUpdate_Asked"));
    }
}

TEST_F(ClanFormsTest, ARefusedChangeGivesTheCoinsBackAndAFailedPurchaseGivesNothing) {
    const std::string id = Found("Night Owls");
    server->Fail("clans.update", "500");
    OpenEdit();
    Fill("ClanEditWindow", "Night Owls", "Loud shots at dawn", true);
    Click("ClanEditWindow/Cost/Buy/Soft/Pay");
    Confirm();
    // On a busy machine the request may leave after the network first looked idle: wait for its answer.
    ASSERT_TRUE(WaitUntil([&] { return Updates() > 0; }, 30));
    Settle();
    FinishTransitions();
    EXPECT_EQ(App::User()->SoftCurrency(), 2000);
    EXPECT_FALSE(Shows("ClanEditWindow"));
    EXPECT_EQ(OnService(id)->Description(), "Quiet shots at dusk");

    server->Fail("clans.update", "");
    App::User()->SetSoftCurrency(100);
    OpenEdit();
    Fill("ClanEditWindow", "Night Owls", "Loud shots at dawn", true);
    Click("ClanEditWindow/Cost/Buy/Soft/Pay");
    Confirm();
    EXPECT_EQ(App::User()->SoftCurrency(), 100);
    EXPECT_EQ(OnService(id)->Description(), "Quiet shots at dusk");
}

}  // namespace
}  // namespace quorrel::Menu
