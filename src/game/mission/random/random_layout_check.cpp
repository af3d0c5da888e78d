// What the content check asks of a random mission's layout, which would otherwise go wrong only for some seeds.

#include <algorithm>

#include "engine/assets/content_check.h"
#include "engine/scene/scene_object.h"
#include "game/mission/random/random_level_controller.h"
#include "game/mission/random/spot_managers.h"
#include "game/mission/random/spots.h"
#include "game/world/people/person.h"

namespace quorrel::RandomMission {
namespace {

// The rules shared by the player and target spot managers. The parent rule matters beyond this
// function: CheckDressedMarks recognises a manager's spots by their parent, so one nested deeper
// would not be counted there.
void CheckSpots(const SpotManager& manager) {
    if (manager.Spots().empty()) {
        throw engine::Error("{} has no spots", manager.Owner().Path());
    }
    for (const engine::Ref<Spot>& spot : manager.Spots()) {
        if (!spot || spot->Owner().Parent() != &manager.Owner()) {
            throw engine::Error("the spots of {} must be its direct children", manager.Owner().Path());
        }
    }
    // One bad entry is enough to fail, because a seed may draw it: counts of 2 and 0 are refused
    // although 2 alone would do.
    if (std::ranges::any_of(manager.ChooseCounts(), [](int count) { return count < 1; })) {
        throw engine::Error("{} may choose no spot", manager.Owner().Path());
    }
}

// `targets` is null when the manager is of another kind, so its object is passed separately to
// have a path for the message.
void CheckTargetSpots(const TargetSpotManager* targets, const engine::SceneObject& manager) {
    if (!targets || targets->PersonList().empty()) {
        throw engine::Error("{} is no target spot manager with somebody to place", manager.Path());
    }
    const auto inSight = std::ranges::count_if(targets->Spots(), [](const engine::Ref<Spot>& spot) {
        const auto target = spot.As<TargetSpot>();
        return target && target->InPlayerSight();
    });
    // The largest count is the one to satisfy. With counts of 1 and 3 and two spots in sight, a
    // seed that draws 1 would work and one that draws 3 would not, so 2 < 3 is reported.
    const int most = std::ranges::max(targets->ChooseCounts());
    if (inSight < most) {
        throw engine::Error("{} has {} target spots in sight for up to {} targets", manager.Path(), inSight, most);
    }
}

/// Marks placed by a manager that dresses them stand on person spots, which only the chosen player spot puts in view:
/// each player spot must see enough of them for the most marks drawn.
void CheckDressedMarks(const GenericSpotManager& marks, const SpotManager* players) {
    if (marks.ObjectList().empty()) {
        throw engine::Error("{} has nobody to place", marks.Owner().Path());
    }
    // This must come before the counting below, where the result of the same cast is used
    // unchecked.
    for (const engine::Ref<Spot>& spot : marks.Spots()) {
        if (!spot.As<PersonSpot>()) {
            throw engine::Error("{} is no person spot", spot->Owner().Path());
        }
    }
    const int most = std::ranges::max(marks.ChooseCounts());
    // A player spot may also list persons of other managers, or empty entries; only spots under
    // this manager count.
    const auto ownSpots = [&](const PlayerSpot& player) {
        return std::ranges::count_if(player.VisiblePersons(), [&](const engine::Ref<PersonSpot>& seen) {
            return seen && seen->Owner().Parent() == &marks.Owner();
        });
    };
    // With no player spot to choose, sight does not depend on the draw, and each spot's own flag
    // decides.
    if (!players) {
        const auto inSight = std::ranges::count_if(
            marks.Spots(), [](const engine::Ref<Spot>& spot) { return spot.As<PersonSpot>()->InPlayerSight(); });
        if (inSight < most) {
            throw engine::Error("{} has {} spots in sight for up to {} marks", marks.Owner().Path(), inSight, most);
        }
        return;
    }
    // Each player spot has to suffice alone, since only one is chosen. With up to 3 marks, a spot
    // that sees 5 passes and one that sees 2 fails, whatever their sum. CheckLayout has already
    // refused spots of another kind.
    for (const engine::Ref<Spot>& spot : players->Spots()) {
        if (const auto player = spot.As<PlayerSpot>(); player && ownSpots(*player) < most) {
            throw engine::Error("{} sees {} spots of {} for up to {} marks", spot->Owner().Path(), ownSpots(*player),
                                marks.Owner().Path(), most);
        }
    }
}

// Inactive objects are searched too, and a scene without a random level controller passes
// untouched. The first broken rule throws, so later ones show only once it is mended. The plus
// sign turns the lambda into a plain function pointer.
const engine::ContentCheck layoutCheck(+[](const std::string& /*sceneName*/,
                                           const std::vector<engine::SceneObject*>& roots) {
    for (const engine::SceneObject* root : roots) {
        for (const engine::Ref<RandomLevelController>& controller :
             root->GetAllInChildren<RandomLevelController>(engine::Inactive::Include)) {
            controller->CheckLayout();
        }
    }
});

}  // namespace

void RandomLevelController::CheckLayout() const {
    // Build calls PlaceSpots on these managers itself, so one that also places its spots unasked
    // would do it a second time. Each manager is optional.
    for (const engine::Ref<SpotManager>& manager :
         {_playerSpotManager, _vipSpotManager, _targetSpotManager, _personSpotManager}) {
        if (manager && manager->AutoPlaceSpots()) {
            throw engine::Error("{} would be placed twice: clear its autoPlaceSpots", manager->Owner().Path());
        }
    }
    if (_playerSpotManager) {
        CheckSpots(*_playerSpotManager);
        // Stricter than CheckSpots, which accepts larger counts: there is one player to place.
        if (std::ranges::any_of(_playerSpotManager->ChooseCounts(), [](int count) { return count != 1; })) {
            throw engine::Error("{} must choose exactly one spot", _playerSpotManager->Owner().Path());
        }
        for (const engine::Ref<Spot>& spot : _playerSpotManager->Spots()) {
            const auto player = spot.As<PlayerSpot>();
            if (!player) {
                throw engine::Error("{} is no player spot", spot->Owner().Path());
            }
            // Build switches the scene's VIPs off and then activates one of the possible ones;
            // with none on offer, the mission would run without a VIP.
            if (!_vips.empty() && player->PossibleVips().empty()) {
                throw engine::Error("{} offers none of the scene's VIPs", spot->Owner().Path());
            }
        }
    }
    if (_targetSpotManager) {
        CheckSpots(*_targetSpotManager);
        // The kind of manager decides the rule: a generic one places marks on person spots, seen
        // from the player spot, while any other must be a TargetSpotManager with target spots in
        // sight.
        if (const auto& marks = _targetSpotManager.As<GenericSpotManager>()) {
            CheckDressedMarks(*marks, _playerSpotManager.Pointer());
        } else {
            CheckTargetSpots(_targetSpotManager.As<TargetSpotManager>().Pointer(), _targetSpotManager->Owner());
        }
    } else if (_photoShooter) {
        // TakePhoto finds its subject in the level's lists, which the target spot manager is there
        // to fill before the photo is taken.
        throw engine::Error("the photo shooter needs a target spot manager to place the target it photographs");
    }
}

}  // namespace quorrel::RandomMission
