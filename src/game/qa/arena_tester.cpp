/*
 * Starts a practice arena match whose network side is played by a local controller. StartMatch
 * builds the opponents with a seeded generator, hands them to the multiplayer manager, initialises
 * the controller and loads the level. The opponents, match id and messenger go in first, because
 * Init announces the match as ready before it returns. At the end the controller makes up a
 * successful result itself.
 */
#include "game/qa/arena_tester.h"

#include <array>
#include <memory>

#include "engine/base/random.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/gear/gear_manager.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/arena_player_info.h"
#include "game/pvp/match/match_end_result.h"
#include "game/pvp/match/messengers/arena_character_messenger.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/pvp/meta/pvp_level_data.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Game::Multiplayer {

namespace {

const engine::Registered<ArenaPracticeNetworkController> registered;

constexpr std::array OpponentNames{"Falcon", "Viper", "Nomad", "Ghost", "Raven", "Cobra", "Jackal", "Hawk"};
constexpr int LeastGearRating = 220;
constexpr int MostGearRating = 420;
constexpr int MostPatent = 8;

}  // namespace

void ArenaPracticeNetworkController::Describe(engine::Type<ArenaPracticeNetworkController>& type) {
    type.Base<ArenaNetworkControllerAnalyzed>();
}

void ArenaPracticeNetworkController::Init(const std::string& matchId, const std::string& playerId) {
    ArenaNetworkController::Init(matchId, playerId);
    // Both announcements happen inside Init, connection first, so whatever reacts to them has to
    // be in place before the call.
    OnSocketConnected();
    RaiseMatchReadyReceived(true);
}

void ArenaPracticeNetworkController::SendEndMatch(int position, int playersCount) {
    Log(fmt::format("Practice match {} ended at place {} of {}", _matchId, position, playersCount));
    // The score delta is zero, so the result carries no change of score. OnMatchResult receives
    // the address of a local that ends with this method, so the pointer must not be kept.
    const MatchEndResult result{.success = true, .matchId = _matchId, .rank = position, .scoreDelta = 0};
    OnMatchResult(&result);
}

void ArenaPracticeNetworkController::Disconnect() {
    _currentStatus = NetworkStatus::Disconnected;
}

void ArenaTester::StartMatch(uint64_t seed, int opponents, int outfitTier) {
    engine::RandomSource random(seed);
    std::vector<engine::Ref<WeaponData>> weapons;
    for (const engine::Ref<WeaponData>& weapon : App::User()->AllWeapons()) {
        if (weapon->Amount() > 0) {
            weapons.push_back(weapon);
        }
    }
    // Keeps the list from being empty, since the draw below would then have no valid index. In
    // that case each opponent carries the selected weapon.
    if (weapons.empty()) {
        weapons.push_back(App::User()->SelectedWeapon());
    }
    std::vector<ArenaPlayerInfo> list;
    for (int index = 0; index < opponents; ++index) {
        // Weapons are drawn by index, so a seed repeats its picks only while the player's list
        // keeps the same content and order.
        const engine::Ref<WeaponData>& weapon = weapons[random.Range(0, static_cast<int>(weapons.size()))];
        const double damage = std::trunc(weapon->UpgradedParams().Damage());
        // Names repeat after eight opponents, so index 8 is "Falcon" again. The id contains the
        // seed and the index, which keeps it unique within the match.
        list.push_back(ArenaPlayerInfo(fmt::format("bot-{}-{}", seed, index),
                                       OpponentNames[index % OpponentNames.size()],
                                       random.Range(LeastGearRating, MostGearRating), damage, weapon,
                                       static_cast<Patent>(random.Range(0, MostPatent))));
        list.back().SetFlag(App::PvpManager()->RandomFlag());
        if (const engine::Ref<Player::Gear::GearManager> gear = App::GearManager()) {
            list.back()._gearSet =
                engine::Json::Parse(Player::Gear::GearManager::EncodeGear(gear->GetAllTierGear(outfitTier))).AsObject();
        }
    }
    const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("ArenaNetworkController");
    // The holder has to outlive the current scene, because the level load at the end replaces it
    // while the match still needs the controller.
    engine::Scenes::Keep(*holder);
    const engine::Ref<ArenaPracticeNetworkController> driver = holder->Add<ArenaPracticeNetworkController>();
    MultiplayerManager& pvp = *App::PvpManager();
    pvp.SetOpponentsList(std::move(list));
    pvp.MatchId = fmt::format("practice-{}", seed);
    pvp.PlayerArenaMessenger = std::make_unique<ArenaCharacterMessengerAnalyzed>();
    driver->Init(pvp.MatchId, pvp.Player().PublicId().empty() ? "local-player" : pvp.Player().PublicId());
    App::PlayLevel(pvp.MultiplayerLevelData());
}

}  // namespace quorrel::Game::Multiplayer
