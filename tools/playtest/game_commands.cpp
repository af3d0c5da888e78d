// The commands that know the game's own rules.

#include "engine/assets/assets.h"
#include "engine/base/error.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/world_ops_thompson_offer.h"
#include "game/persistence/profile/profile.h"
#include "game/tournament/tournament_manager.h"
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

const Command own("own", "ITEM AMOUNT", [](Session& session, const Arguments& arguments) {
    Settle(session);
    engine::Assets::Load<quorrel::ItemData>(arguments[0])->SetLongAmount(engine::ParseLong(arguments[1]));
});

const Command playerLevel("player-level", "LEVEL", [](Session& session, const Arguments& arguments) {
    Settle(session);
    quorrel::App::User()->SetXPLevel(engine::ParseInt(arguments[0]));
});

// As a tournament registration does, which the game has not yet.
const Command thompsonOffer("thompson-offer", "", [](Session& session, const Arguments&) {
    Settle(session);
    quorrel::App::Offers()->WorldOpsThomsonOffer().ActivateOffer();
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
