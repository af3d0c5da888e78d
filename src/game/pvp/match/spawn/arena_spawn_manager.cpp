/*
 * Places the player and the opponents on an arena's spawn spots and keeps track of who holds
 * which. `SpawnInitial` creates the bots, registers everybody with the level, gets a spot index
 * for each participant and places them, which also works out who can target whom. An index is a
 * position in `OrderedSpots`, so that order must not change while indexes are in use.
 * `_spawnsUsed` maps a public id to its held spot; a spot given up moves to
 * `_recentlyUsedSpawnPoints` until its time runs out. The rest computes, exports and checks the
 * spots' lines of sight.
 */
#include "game/pvp/match/spawn/arena_spawn_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/pvp/match/arena_player.h"
#include "game/pvp/match/arena_player_info.h"
#include "game/pvp/match/bots/multiplayer_arena_bot.h"
#include "game/pvp/match/bots/multiplayer_arena_bot_controller.h"
#include "game/pvp/match/characters/multiplayer_person.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/player/arena_character_shooter.h"
#include "game/pvp/match/spawn/multiplayer_spawn.h"
#include "game/pvp/meta/multiplayer_manager.h"

namespace quorrel {

namespace {

const engine::Registered<ArenaSpawnManager> registered;

// The ranges of luck in `GetNewSpawnPosition`: the smaller when the candidates come from the
// player's own targets, the larger when they are all the spots. `HeldSpotBonus` exceeds the larger
// range, so seeing one more held spot outweighs luck.
constexpr int CaseARandomTop = 15;
constexpr int CaseBRandomTop = 70;
constexpr int HeldSpotBonus = 100;
constexpr std::string_view SpawnFileFolder = "/Game/Multiplayer/PvpArenaLevels";
constexpr std::string_view SpawnFileName = "/spawnPointsData.txt";

/// The shortest text that reads back as the same float, with a two-digit signed exponent where one is needed.
std::string ShortestFloat(float value) {
    // Tries more significant digits until the text reads back unchanged. 12.5 fails as "1E+01" and
    // "12" and passes as "12.5", while 10 already passes as "1E+01". Nine digits are enough for
    // any finite float; NaN never equals itself and falls through to the last line.
    for (int digits = 1; digits <= 9; ++digits) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*G", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            return text;
        }
    }
    return engine::ToText(value);
}

std::string SpotObject(const MultiplayerSpawn& spot, int index) {
    const engine::Vector3 position = spot.Owner().Position();
    // Doubled braces are literal ones for the formatter. A spot at (1, 0, 2.5) with index 3 gives
    // {"position":{"x":1,"y":0,"z":2.5},"index":3}.
    return fmt::format(R"({{"position":{{"x":{},"y":{},"z":{}}},"index":{}}})", ShortestFloat(position.x),
                       ShortestFloat(position.y), ShortestFloat(position.z), index);
}

}  // namespace

void ArenaSpawnManager::Describe(engine::Type<ArenaSpawnManager>& type) {
    type.Field("playerTemplate", &ArenaSpawnManager::_playerTemplate);
    type.Field("botsTemplate", &ArenaSpawnManager::_botsTemplate).Required();
    type.Field("minSpawnsForSelection", &ArenaSpawnManager::_minSpawnsForSelection);
    type.Field("spots", &ArenaSpawnManager::_spots);
    type.Field("timeToReleaseSpawnPoint", &ArenaSpawnManager::_timeToReleaseSpawnPoint);
    type.Field("playerHeight", &ArenaSpawnManager::_playerHeight);
    type.Field("additionalCollidersGroup", &ArenaSpawnManager::_additionalCollidersGroup);
    type.Field("raycastOffsetHead", &ArenaSpawnManager::_raycastOffsetHead);
    type.Field("raycastOffsetBody", &ArenaSpawnManager::_raycastOffsetBody);
    type.Field("dummyTemplate", &ArenaSpawnManager::_dummyTemplate);
    type.Field("minDistance", &ArenaSpawnManager::_minDistance);
    type.Field("maxDistance", &ArenaSpawnManager::_maxDistance);
    type.Field("minVerticalLook", &ArenaSpawnManager::_minVerticalLook);
    type.Field("maxVerticalLook", &ArenaSpawnManager::_maxVerticalLook);
    type.Field("castRadius", &ArenaSpawnManager::_castRadius);
    type.Field("minSpawnListSize", &ArenaSpawnManager::_minSpawnListSize);
    type.Field("maxSpawnListSize", &ArenaSpawnManager::_maxSpawnListSize);
    type.Field("debugColliders", &ArenaSpawnManager::_debugColliders);
    type.Field("debugRayCasts", &ArenaSpawnManager::_debugRayCasts);
    type.Field("debugSceneColliders", &ArenaSpawnManager::_debugSceneColliders);
    type.Method("CheckForMiniArenas", &ArenaSpawnManager::CheckForMiniArenas);
}

// One event shared by all managers, created on first use, so listeners can subscribe before a
// manager exists.
engine::Event<Game::Multiplayer::MultiplayerArenaBot&, const std::string&>& ArenaSpawnManager::OnBotInstantiated() {
    static engine::Event<Game::Multiplayer::MultiplayerArenaBot&, const std::string&> event;
    return event;
}

void ArenaSpawnManager::OnCreate() {
    _recentlyUsedSpawnPoints.clear();
    _spawnsUsed.clear();
    engine::Destroy(_additionalCollidersGroup.Pointer());
}

void ArenaSpawnManager::OnDestroy() {
    // The event is static and outlives this manager; left uncleared, it would carry this match's
    // listeners into the next.
    OnBotInstantiated().Clear();
}

void ArenaSpawnManager::OnUpdate() {
    const double now = engine::Time::Game();
    for (auto entry = _recentlyUsedSpawnPoints.begin(); entry != _recentlyUsedSpawnPoints.end(); ++entry) {
        // With a release time of 5, a spot given up at 12 is due once the game time passes 17.
        // Erasing invalidates the loop's iterator, so the method returns at once, and further
        // entries that are due wait for later updates.
        if (entry->second + _timeToReleaseSpawnPoint < now) {
            _recentlyUsedSpawnPoints.erase(entry);
            return;
        }
    }
}

// Sorted on first use, most targets first, with ties in the order of `_spots`. The result is kept
// until `ComputeAllTargetableSpots` clears it, so indexes stay stable even if a spot's target list
// changes in between.
const std::vector<engine::Ref<MultiplayerSpawn>>& ArenaSpawnManager::OrderedSpots() {
    if (_orderedSpots.empty()) {
        _orderedSpots = _spots;
        std::ranges::stable_sort(_orderedSpots, std::greater{}, [](const engine::Ref<MultiplayerSpawn>& spot) {
            return spot->ListTargetableSpots().size();
        });
    }
    return _orderedSpots;
}

// Compares addresses, not positions. A spot outside the list yields the list's size, which is no
// valid index.
int ArenaSpawnManager::IndexOf(const MultiplayerSpawn& spot) {
    const auto& ordered = OrderedSpots();
    const auto found = std::ranges::find_if(ordered, [&](const auto& each) { return &*each == &spot; });
    return static_cast<int>(found - ordered.begin());
}

bool ArenaSpawnManager::IsHeld(const MultiplayerSpawn& spot) const {
    return std::ranges::any_of(_spawnsUsed, [&](const auto& entry) { return &*entry.second == &spot; });
}

bool ArenaSpawnManager::SpawnInitial(const std::vector<const ArenaPlayerInfo*>* opponentInfos,
                                     std::map<std::string, int>* indexes) {
    // Declared outside the try block because `indexes` may point to it, and the handler still
    // reads the map through that pointer.
    std::map<std::string, int> chosen;
    try {
        if (opponentInfos == nullptr) {
            throw engine::Error("the match has no opponents list");
        }
        const std::vector<const ArenaPlayerInfo*>& botInfos = *opponentInfos;
        const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current();
        if (!level) {
            throw engine::Error("there is no arena level");
        }
        // Stored before any spot is chosen: `GetInitialSpawnIndexes` and `GetNewSpawnPosition`
        // look the player up by this id.
        _playerPublicId = level->LocalPublicId();
        IArenaPlayer* local = level->ArenaPlayer().Pointer();
        if (local == nullptr) {
            throw engine::Error("the level's player takes no part in a match");
        }
        local->SetPublicId(_playerPublicId);
        std::vector<IArenaPlayer*> opponents;
        for (const ArenaPlayerInfo* info : botInfos) {
            const engine::Ref<Game::Multiplayer::MultiplayerArenaBot> bot = InstantiateBot(*info);
            bot->SetPublicId(info->PublicId());
            opponents.push_back(bot.Pointer());
        }
        // Registration precedes the placing, since the array of participants that each placement
        // compares against is read from the level next.
        level->RegisterArenaPlayers(opponents, *local);
        const std::vector<IArenaPlayer*> participants = level->ArenaPlayersArray();
        // Choosing here also records the holders in `_spawnsUsed`. A map handed in is taken as it
        // stands.
        if (indexes == nullptr) {
            chosen = GetInitialSpawnIndexes(botInfos);
            indexes = &chosen;
        }
        const auto indexOf = [&](const std::string& id) {
            const auto found = indexes->find(id);
            if (found == indexes->end()) {
                throw engine::Error(fmt::format("{} has no spawn index", id));
            }
            return found->second;
        };
        SpawnPlayerAtSpawnPoint(*local, participants, indexOf(_playerPublicId), true);
        // This also removes the player's entry from a map the caller passed in.
        indexes->erase(_playerPublicId);
        for (IArenaPlayer* opponent : opponents) {
            SpawnPlayerAtSpawnPoint(*opponent, participants, indexOf(opponent->PublicId()), false);
        }
        // Only now is every position known, so this pass completes everybody's visible targets.
        for (IArenaPlayer* participant : participants) {
            SpawnPlayerAtSpawnPoint(*participant, participants, participant->SpawnIndex(), participant->IsLocal());
        }
        // True means everybody was placed. Missing input, a missing index or an index outside the
        // ordered spots throws instead, and the handler below logs it and returns false.
        return true;
    } catch (const std::exception& failure) {
        const bool hasPlayer = indexes != nullptr && indexes->contains(_playerPublicId);
        std::string map;
        if (indexes != nullptr) {
            for (const auto& [id, index] : *indexes) {
                // An empty `map` marks the first entry, which opens the brace; later ones start
                // with a comma. With no entries the text becomes "{}".
                map += fmt::format(R"({}"{}":{})", map.empty() ? "{" : ",", id, index);
            }
            map += map.empty() ? "{}" : "}";
        }
        engine::Log::Error("Initial spawn failed, key count: {} has player: {}\n{}\n\n{}",
                           indexes != nullptr ? indexes->size() : 0, hasPlayer ? "True" : "False", map, failure.what());
        return false;
    }
}

engine::Ref<engine::SceneObject> ArenaSpawnManager::InstantiateCharacter() const {
    return _playerTemplate ? engine::Instantiate(*_playerTemplate) : nullptr;
}

engine::Ref<Game::Multiplayer::MultiplayerArenaBot> ArenaSpawnManager::InstantiateBot(const ArenaPlayerInfo& info) {
    const engine::Ref<engine::SceneObject> clone =
        engine::Instantiate(*_botsTemplate[engine::Random::Range(0, static_cast<int>(_botsTemplate.size()))]);
    const engine::Ref<Game::Multiplayer::MultiplayerArenaBot> bot =
        clone->Get<Game::Multiplayer::MultiplayerArenaBot>();
    // The clone is already in the scene, so it is destroyed before the throw; otherwise a
    // character without a bot would remain.
    if (!bot) {
        engine::Destroy(clone.Pointer());
        throw engine::Error("a bot's template has no bot");
    }
    bot->SetInfo(info);
    // A simulated opponent thinks for itself; an online one does what its player does, as the game server relays it.
    const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager();
    if (!pvp || !pvp->IsArenaOnlineEnabled()) {
        clone->Add<Game::Multiplayer::MultiplayerArenaBotController>()->Init();
    }
    // Raised once the info and any controller are in place. `SpawnInitial` sets the bot's public
    // id only after this returns, so listeners get the id as an argument.
    OnBotInstantiated()(*bot, info.PublicId());
    return bot;
}

// Draws the player's spot first, then one for each bot, whose choice depends on the spots already
// held. The index drawn is a position in `_spots` but is later looked up in `OrderedSpots`, so
// both must have the same order, as they do after `ComputeAllTargetableSpots`.
std::map<std::string, int> ArenaSpawnManager::GetInitialSpawnIndexes(
    const std::vector<const ArenaPlayerInfo*>& botInfos) {
    std::vector<int> candidates;
    for (int index = 0; index < static_cast<int>(_spots.size()); ++index) {
        candidates.push_back(index);
        // The walk ends with the first spot that has too few targets, and that spot is still a
        // candidate. Counts of 6, 5, 2 and 1 with a minimum of 3 leave indexes 0, 1 and 2.
        if (static_cast<int>(_spots[index]->ListTargetableSpots().size()) < _minSpawnsForSelection) {
            break;
        }
    }
    std::map<std::string, int> indexes;
    // The empty map makes the lookup in `SpawnInitial` throw, so a level without spots ends as a
    // failed spawn.
    if (candidates.empty()) {
        return indexes;
    }
    const int chosen = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    _spawnsUsed[_playerPublicId] = _spots[chosen];
    indexes[_playerPublicId] = chosen;
    for (const ArenaPlayerInfo* info : botInfos) {
        indexes[info->PublicId()] = GetNewSpawnPosition(info->PublicId());
    }
    return indexes;
}

int ArenaSpawnManager::GetNewSpawnPosition(const std::string& publicId) {
    const auto held = _spawnsUsed.find(_playerPublicId);
    // A player on a spot that targets nothing leaves the choice to all spots, as when the player holds none.
    const bool playerHolds =
        held != _spawnsUsed.end() && held->first != publicId && !held->second->ListTargetableSpots().empty();
    const std::vector<engine::Ref<MultiplayerSpawn>> candidates =
        playerHolds ? held->second->ListTargetableSpots() : _spots;
    if (candidates.empty()) {
        throw engine::Error("there is no spot to spawn at");
    }
    // The fallback when no candidate scores above zero, for example when all are held or blocked.
    // The call then still returns a spot, which somebody may already hold.
    engine::Ref<MultiplayerSpawn> best = candidates.front();
    float bestScore = 0;
    for (const engine::Ref<MultiplayerSpawn>& candidate : candidates) {
        if (IsHeld(*candidate) || IsBlocked(*candidate)) {
            continue;
        }
        float score = static_cast<float>(candidate->ListTargetableSpots().size());
        if (playerHolds) {
            // Near the player, distance from held spots counts, damped by the root: 4 targets, a
            // draw of 9 and a nearest held spot 25 away score 4 + 9 + 5 = 18.
            score += static_cast<float>(engine::Random::Range(0, CaseARandomTop)) +
                     std::sqrt(GetSmallestDistanceToSpawn(*candidate));
        } else {
            score += static_cast<float>(engine::Random::Range(0, CaseBRandomTop));
            for (const auto& [id, spot] : _spawnsUsed) {
                // Among all spots, the ones that see held spots win: 4 targets, a draw of 30 and
                // two held spots in view score 4 + 30 + 200 = 234.
                score += candidate->CanTarget(*spot) ? HeldSpotBonus : 0;
            }
        }
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    // Replaces any spot recorded for this id without entering the old one in
    // `_recentlyUsedSpawnPoints`; `UnregisterUsedPoint` does that.
    _spawnsUsed[publicId] = best;
    return IndexOf(*best);
}

float ArenaSpawnManager::GetSmallestDistanceToSpawn(const MultiplayerSpawn& spot) const {
    // Stays infinite when nothing is held. The caller above asks only while the player holds a
    // spot, so its score is finite.
    float smallest = std::numeric_limits<float>::infinity();
    for (const auto& [id, held] : _spawnsUsed) {
        smallest = std::min(smallest, engine::Distance(spot.Owner().Position(), held->Owner().Position()));
    }
    return smallest;
}

void ArenaSpawnManager::UnregisterUsedPoint(const std::string& publicId) {
    const auto held = _spawnsUsed.find(publicId);
    if (held == _spawnsUsed.end()) {
        return;
    }
    // Must precede the erase, which invalidates `held`. The time noted here is what `OnUpdate`
    // measures the release from.
    _recentlyUsedSpawnPoints[&*held->second] = engine::Time::Game();
    _spawnsUsed.erase(held);
}

// Moves the participant and updates sight in both directions: first whom the participant can
// target from the new spot, then which of the others can target the participant. Sight comes from
// the spots' target lists, not from where the characters stand now. An index out of range throws.
void ArenaSpawnManager::SpawnPlayerAtSpawnPoint(IArenaPlayer& participant,
                                                const std::vector<IArenaPlayer*>& participants, int index,
                                                bool isLocalPlayer) {
    const MultiplayerSpawn& spot = *OrderedSpots().at(index);
    const engine::Vector3 position = spot.Owner().Position();
    engine::SceneObject& object = participant.SceneObject();
    // Only the local player's object is raised by `_playerHeight`; the spawn position recorded
    // below is the spot's own.
    object.SetPosition(isLocalPlayer ? position + engine::Axis::Up * _playerHeight : position);
    object.SetRotation(spot.Owner().Rotation());
    const auto spotOf = [&](const IArenaPlayer& other) -> const MultiplayerSpawn& {
        return *OrderedSpots().at(other.SpawnIndex());
    };
    // A spawn position of exactly zero stands for not placed yet. The test also guards `spotOf`,
    // since an unplaced participant has no meaningful spot index.
    const auto placed = [](const IArenaPlayer& other) { return other.SpawnPosition() != engine::Vector3(0.0f); };
    std::vector<IArenaPlayer*> visible;
    for (IArenaPlayer* other : participants) {
        if (other != &participant && placed(*other) && spot.CanTarget(spotOf(*other))) {
            visible.push_back(other);
        }
    }
    participant.SetSpawnPosition(index, position, std::move(visible));
    for (IArenaPlayer* other : participants) {
        if (other == &participant || !placed(*other) || !spotOf(*other).CanTarget(spot)) {
            continue;
        }
        std::vector<IArenaPlayer*> targets = other->CurrVisibleTargets();
        // Placing somebody twice, as `SpawnInitial` does, must not list them twice. The list is
        // changed as a copy and handed back through the setter.
        if (std::ranges::find(targets, &participant) == targets.end()) {
            targets.push_back(&participant);
            other->SetCurrVisibleTargets(std::move(targets));
        }
    }
}

engine::Ref<Game::Multiplayer::MultiplayerDummy> ArenaSpawnManager::DummyInstance() {
    // Created on first request and then reused; without a template the result stays null.
    if (!_dummyInstance && _dummyTemplate) {
        _dummyInstance = engine::Instantiate(*_dummyTemplate);
    }
    return _dummyInstance;
}

void ArenaSpawnManager::ComputeAllTargetableSpots() {
    for (const engine::Ref<MultiplayerSpawn>& spot : _spots) {
        spot->ComputeAllTargetableSpots();
    }
    // Sorting waits until the loop has computed the spots' targets, since their counts are the
    // key. `GetInitialSpawnIndexes` relies on this descending order when it stops at the first
    // short list.
    std::ranges::stable_sort(_spots, std::greater{}, [](const engine::Ref<MultiplayerSpawn>& spot) {
        return spot->ListTargetableSpots().size();
    });
    _orderedSpots.clear();
}

std::string ArenaSpawnManager::SpawnPointsText() {
    std::string text = "[";
    const auto& ordered = OrderedSpots();
    for (int index = 0; index < static_cast<int>(ordered.size()); ++index) {
        const MultiplayerSpawn& spot = *ordered[index];
        std::string targets;
        int count = 0;
        for (const engine::Ref<MultiplayerSpawn>& target : spot.ListTargetableSpots()) {
            // The key is the target's position in the ordered list, so the exported indexes match
            // those used for spawning.
            const int targetIndex = IndexOf(*target);
            targets +=
                fmt::format(R"({}"{}":{})", count++ == 0 ? "" : ",", targetIndex, SpotObject(*target, targetIndex));
        }
        text += fmt::format(R"({}{{"point":{},"target_spots":{{{}}},"target_spots_count":{}}})", index == 0 ? "" : ",",
                            SpotObject(spot, index), targets, count);
    }
    return text + "]";
}

void ArenaSpawnManager::SerializeSpawnPoints(const std::string& dataFolder) {
    const std::string text = SpawnPointsText();
    const std::string folder = dataFolder + std::string(SpawnFileFolder);
    // The folder has to exist before the file is written into it.
    std::filesystem::create_directories(folder);
    engine::WriteFileAtomically(folder + std::string(SpawnFileName), text);
    engine::Log::Info("{}", text);
}

bool ArenaSpawnManager::CheckViewIntersection(const MultiplayerSpawn& spot,
                                              const std::vector<const MultiplayerSpawn*>& spots) {
    // Asks whether each member can target `spot`, not the reverse. An empty group gives true.
    return std::ranges::all_of(spots, [&](const MultiplayerSpawn* each) { return each->CanTarget(spot); });
}

void ArenaSpawnManager::CheckForMiniArenas() {
    std::string arenas = "MultiplayerSpawns that compose a mini arena: ";
    std::string others = "MultiplayerSpawns that don't compose a mini arena: ";
    for (const engine::Ref<MultiplayerSpawn>& spot : _spots) {
        int count = 0;
        for (const engine::Ref<MultiplayerSpawn>& target : spot->ListTargetableSpots()) {
            // A group starts only from two spots that can target each other.
            if (!target->CanTarget(*spot)) {
                continue;
            }
            std::vector<const MultiplayerSpawn*> group{&*spot, &*target};
            // Counts the group's members other than `spot`, so the starting pair is 1 and a count
            // of 3 stands for four spots.
            count = 1;
            const MultiplayerSpawn* current = &*spot;
            while (true) {
                const MultiplayerSpawn* next = nullptr;
                for (const engine::Ref<MultiplayerSpawn>& candidate : current->ListTargetableSpots()) {
                    // A candidate joins when the whole group can target it and it is not a member
                    // yet. The second condition also ends the loop, because each round must add a
                    // new spot.
                    if (CheckViewIntersection(*candidate, group) &&
                        std::ranges::find(group, &*candidate) == group.end()) {
                        next = &*candidate;
                        break;
                    }
                }
                if (next == nullptr) {
                    break;
                }
                ++count;
                group.push_back(next);
                // The next round searches the targets of the spot just added, not those of the
                // first.
                current = next;
            }
        }
        (count < 3 ? others : arenas) += fmt::format("\n Spot: {} CrossViewCount: {}", spot->Owner().Name(), count);
    }
    engine::Log::Info("{}", arenas);
    engine::Log::Info("{}", others);
}

}  // namespace quorrel
