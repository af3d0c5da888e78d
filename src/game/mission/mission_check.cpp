// What the content check asks of missions: all that would otherwise go wrong only when one is played.

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/assets/content_files.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/object_reader.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/repetition_level_data.h"
#include "game/mission/at_place.h"
#include "game/mission/level_controller.h"
#include "game/mission/scripting/timed_spawner.h"
#include "game/shooter/character_shooter.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

template <class T>
std::vector<engine::Ref<T>> AllIn(const engine::ObjectTrees& scene) {
    std::vector<engine::Ref<T>> found;
    for (const auto& root : scene) {
        std::ranges::move(root->GetAllInChildren<T>(engine::Inactive::Include), std::back_inserter(found));
    }
    return found;
}

template <class T>
engine::Ref<T> TheOne(const engine::ObjectTrees& scene, std::string_view what) {
    const std::vector<engine::Ref<T>> found = AllIn<T>(scene);
    if (found.size() != 1) {
        throw engine::Error("it needs one {}, and has {}", what, found.size());
    }
    return found.front();
}

/// People made off the walkable ground find no way to run, and stand where they are made for as long as the mission
/// lasts. An area's centre must lie within the path finder's reach of the ground, even where copies are dropped.
void CheckSpawnAreas(const TimedSpawnerBase& spawner, const engine::NavMeshQuery& walkable) {
    for (const engine::Vector3& point : spawner.SpawnCentres()) {
        if (!walkable.NearestPoint(point, engine::NavMeshQuery::SnapDistance)) {
            throw engine::Error(
                "{} makes its copies at ({:.1f}, {:.1f}, {:.1f}), off the walkable ground, where they could "
                "never move",
                spawner.Owner().Path(), point.x, point.y, point.z);
        }
    }
}

/// `city` is the template that the level's region stands on.
void CheckScene(const std::string& name, const std::string& city) {
    const engine::ObjectTrees scene = engine::ObjectReader::ReadScene(name);
    TheOne<EventManager>(scene, "EventManager");
    TheOne<LevelController>(scene, "LevelController");
    if (TheOne<Player::CharacterShooter>(scene, "Player.CharacterShooter")->Owner().Tag() != "Player") {
        throw engine::Error("its shooter is not tagged \"Player\"");
    }
    const engine::Ref<engine::SceneObject> streets = engine::Assets::LoadTemplate(city);
    // Parents come before their children, so that a place counts from where its parent was put.
    for (const engine::Ref<AtPlace>& placed : AllIn<AtPlace>(scene)) {
        const engine::Ref<engine::SceneObject> place = streets->FindChild("Places/" + placed->Place());
        if (!place) {
            throw engine::Error("{} has no place \"{}\"", city, placed->Place());
        }
        engine::SceneObject& object = placed->Owner();
        object.SetPosition(place->TransformPoint(object.LocalPosition()));
        object.SetRotation(place->Rotation() * object.LocalRotation());
    }
    for (const engine::Ref<TimedSpawnerBase>& spawner : AllIn<TimedSpawnerBase>(scene)) {
        spawner->CheckAuthoring();
        if (const engine::Ref<engine::NavMeshSurface> ground = streets->Get<engine::NavMeshSurface>()) {
            CheckSpawnAreas(*spawner, ground->Mesh().Query());
        }
    }
}

void CheckText(const std::string& key) {
    if (!widgets::Localization::Exists(key)) {
        throw engine::Error("the text {} is missing", key);
    }
}

/// A repeatable level's map card describes whichever of its missions is drawn.
void CheckTexts(const std::string& code, bool repeatable) {
    for (const char* suffix : {"Title", "Brief", "BriefFull", "TargetDesc", "Win", "LostTip"}) {
        CheckText(code + suffix);
    }
    if (repeatable) {
        CheckText(code + "BriefMenus");
    }
}

/// A level's file lies in a folder that is named for its city, in small letters.
std::string CityOf(const std::filesystem::path& levelFile) {
    std::string city = levelFile.parent_path().filename();
    city.front() = static_cast<char>(std::toupper(city.front()));
    return "cities/" + city;
}

const engine::ContentCheck missionsCheck(+[] {
    for (const std::string& path : engine::ContentFiles::List("data/levels")) {
        const engine::Ref<LevelData> level = engine::Assets::LoadFile(path).As<LevelData>();
        if (!level) {
            continue;
        }
        const bool repeatable = static_cast<bool>(level.As<RepetitionLevelData>());
        for (const LevelData::MissionInfo* mission : level->GetMissionInfos()) {
            try {
                CheckScene(mission->SceneName(), CityOf(path));
                CheckTexts(mission->MissionCode(), repeatable);
            } catch (const engine::Error& error) {
                engine::Log::Error("{}: mission {}: {}", path, mission->SceneName(), error.what());
            }
        }
    }
});

}  // namespace
}  // namespace quorrel
