// The commands that know the game's own rules.

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/base/error.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/liveops/daily/reward_boosts.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/world_ops_thompson_offer.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/store/ui/buy_not_enough_currency.h"
#include "game/store/ui/buy_widget.h"
#include "game/tournament/tournament_manager.h"
#include "game/tournament/tournament_player.h"
#include "game/weapons/weapon_data.h"
#include "playtest/command.h"
#include "playtest/session.h"

namespace playtest {
namespace {

using quorrel::App;

/// Waits until no scene change is under way.
void Settle(Session& session) {
    session.RunFrames(2);
    if (!session.RunUntil([] { return App::IsValid() && !App::Instance()->ChangingScene(); })) {
        throw engine::Error("the game did not come to rest");
    }
}

quorrel::LevelData& FindLevel(Session& session, const std::string& id) {
    Settle(session);
    engine::Ref<quorrel::LevelData> level = App::User()->Regions().FindUniqueIdLevel(id);
    // The tournament's levels belong to no region.
    if (const engine::Ref<quorrel::TournamentManager> tournament = App::TournamentManager(); !level && tournament) {
        for (const auto& candidate : tournament->Levels()) {
            if (candidate->UniqueId() == id) {
                level = candidate;
            }
        }
    }
    if (!level) {
        throw engine::Error("there is no such level");
    }
    return *level;
}

const Command playLevel("play-level", "ID", [](Session& session, const Arguments& arguments) {
    quorrel::LevelData& level = FindLevel(session, arguments[0]);
    if (!App::User()->SelectedWeapon() && !level.HasWeaponOverride()) {
        App::SkipTutorial();
        Settle(session);
    }
    bool loaded = false;
    const engine::Tracked listener;
    App::LevelLoaded.Add(&listener, [&](auto&...) { loaded = true; });
    App::PlayLevel(&level);
    if (!session.RunUntil([&] { return loaded; })) {
        throw engine::Error("the level did not load");
    }
});

// Turns on or off one of the edition's switches that `--edition full` leaves as they are, from the game's next start:
// the first, or the next `restart`.
const Command editionSwitch("switch", "NAME on|off", [](Session& session, const Arguments& arguments) {
    static const std::map<std::string, bool quorrel::Edition::*, std::less<>> switches{
        {"arenaOnline", &quorrel::Edition::arenaOnline},
        {"comebackGiftsEnabled", &quorrel::Edition::comebackGiftsEnabled},
        {"enabledHeadshotRewardBoost", &quorrel::Edition::enabledHeadshotRewardBoost},
        {"enabledDailyRewardBoost", &quorrel::Edition::enabledDailyRewardBoost},
    };
    const auto found = switches.find(arguments[0]);
    if (found == switches.end()) {
        std::vector<std::string> names;
        for (const auto& [name, member] : switches) {
            names.push_back(name);
        }
        throw engine::Error("there is no switch {}: choose one of {}", arguments[0], engine::Join(names, ", "));
    }
    if (arguments.Count() < 2 || (arguments[1] != "on" && arguments[1] != "off")) {
        throw engine::Error("say on or off");
    }
    session.ChangeEdition(
        [member = found->second, on = arguments[1] == "on"](quorrel::Edition& edition) { edition.*member = on; });
});

// These prepare a player for what a script is about.

const Command winUpTo("win-up-to", "ID", [](Session& session, const Arguments& arguments) {
    const quorrel::LevelData& last = FindLevel(session, arguments[0]);
    for (quorrel::LevelData* level : (*last.Region())[last.LevelType()]) {
        if (level->Number() <= last.Number() && !level->IsCompleted()) {
            level->Start();
            level->Win();
        }
    }
});

const Command reachCity("reach-city", "NAME", [](Session&, const Arguments& arguments) {
    for (const engine::Ref<quorrel::RegionData>& region : App::User()->Regions()) {
        if (region->Name() == arguments[0]) {
            region->Unlock();
            return;
        }
    }
    throw engine::Error("there is no such city");
});

const Command own("own", "ITEM AMOUNT", [](Session& session, const Arguments& arguments) {
    Settle(session);
    engine::Assets::Load<quorrel::ItemData>(arguments[0])->SetLongAmount(engine::ParseLong(arguments[1]));
});

const Command playerLevel("player-level", "LEVEL", [](Session& session, const Arguments& arguments) {
    Settle(session);
    quorrel::App::User()->SetXPLevel(engine::ParseInt(arguments[0]));
});

// Fills the headshot bar so far, as first wins with that many headshots would; a full bar starts its boost.
const Command headshots("headshots", "COUNT", [](Session& session, const Arguments& arguments) {
    Settle(session);
    quorrel::App::HeadshotRewardBoost()->SetCurrentHeadshots(engine::ParseInt(arguments[0]));
});

// Opens the menus' dialog for a lack of diamonds, as a price that much above the balance would; no price of the game
// lies so far above the largest pack.
const Command shortOfDiamonds("short-of-diamonds", "AMOUNT", [](Session& session, const Arguments& arguments) {
    Settle(session);
    const engine::Ref<quorrel::Menu::BuyPopups> popups = engine::Scenes::Find<quorrel::Menu::BuyPopups>();
    if (!popups || !popups->notEnoughHardCurrency) {
        throw engine::Error("the menus have no dialog for a lack of diamonds");
    }
    popups->notEnoughHardCurrency->Show(quorrel::StoreCurrency::Hard,
                                        App::User()->HardCurrency() + engine::ParseLong(arguments[0]), {});
});

// As a tournament registration does, which the game has not yet.
const Command thompsonOffer("thompson-offer", "", [](Session& session, const Arguments&) {
    Settle(session);
    quorrel::App::Offers()->WorldOpsThomsonOffer().ActivateOffer();
});

// The game restarts on its own save with the tournament's pending points, all of them sent and unanswered, and its
// indexes replaced by these numbers, as a save altered outside the game, its checksum made good, would hold them.
const Command tournamentSave("tournament-save", "POINTS INDEX", [](Session& session, const Arguments& arguments) {
    using quorrel::TournamentManager;
    using quorrel::TournamentPlayer;
    Settle(session);
    const auto number = [&](size_t at) {
        char* end = nullptr;
        const double value = std::strtod(arguments[at].c_str(), &end);
        if (end == arguments[at].c_str() || *end != '\0') {
            throw engine::Error("expected a number, not \"{}\"", arguments[at]);
        }
        return value;
    };
    quorrel::Ovix::Core::SaveDocument document = App::CreateGameSaveDocument();
    quorrel::Ovix::Core::SaveObject tournament = document.Root()[App::SaveTag::TournamentManager].AsObject();
    quorrel::Ovix::Core::SaveObject player = tournament[TournamentManager::SaveTag::Player].AsObject();
    player.Set(TournamentPlayer::SaveTag::UnsyncedEarnedPoints, number(0));
    player.Set(TournamentPlayer::SaveTag::SentEarnedPoints, number(0));
    player.Set(TournamentPlayer::SaveTag::ScoreIndex, number(1));
    player.Set(TournamentPlayer::SaveTag::SentScoreIndex, number(1));
    tournament.Set(TournamentManager::SaveTag::Player, player);
    document.Root().Set(App::SaveTag::TournamentManager, tournament);
    if (!App::SaveAndReset(&document)) {
        throw engine::Error("the save could not be written");
    }
    Settle(session);
});

// The map then has none of its introductions left to make, once the story has passed its fourth mission.
const Command skipGuide("skip-guide", "", [](Session& session, const Arguments&) {
    Settle(session);
    quorrel::User::Profile& user = *quorrel::App::User();
    user.Regions()[0]->MainRepetitionLevelData()->SetNumberOfWins(1);
    user.SetMultiKillNotify(true);
    user.SetSpecOpsNotify(true);
    user.SetStarterPackNotify(true);
    user.SetUltraDiscountNotify(true);
    user.SetDailyNotify(true);
});

}  // namespace
}  // namespace playtest
