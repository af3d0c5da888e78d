#pragma once

#include "engine/scene/component.h"
#include "game/campaign/level_data.h"

namespace widgets {
class Sprite;
class Toggle;
}  // namespace widgets

namespace quorrel::Menu {

/// A pin of the map that selects one kind of its city's levels. Its object has a toggle, which the city's panel keeps.
class MapMissionPin : public engine::Component {
public:
    static void Describe(engine::Type<MapMissionPin>& type);

    engine::Ref<widgets::Toggle> Toggle() const;
    LevelData::Type Type() const { return _levelType; }
    int RepetitionIndex() const { return _repetitionIndex; }
    /// Only its look.
    bool Locked() const { return _locked->ActiveSelf(); }
    void SetLocked(bool locked);

private:
    LevelData::Type _levelType = LevelData::Type::Normal;
    int _repetitionIndex = 0;
    engine::Ref<engine::SceneObject> _locked;
    engine::Ref<engine::SceneObject> _available;
};

/// The story's pin, which fills up as its missions are won.
class MapMissionPinNormal final : public MapMissionPin {
public:
    static void Describe(engine::Type<MapMissionPinNormal>& type);

    void UpdateProgress(const RegionData& region);

private:
    engine::Ref<widgets::Sprite> _primaryProgress;
    engine::Ref<engine::SceneObject> _progressDone;
};

/// The Spec Ops' pin, with a mark for each that is won.
class MapMissionPinSpecial final : public MapMissionPin {
public:
    static void Describe(engine::Type<MapMissionPinSpecial>& type);

    void UpdateProgress(const RegionData& region);

private:
    std::vector<engine::Ref<engine::SceneObject>> _specOpsProgress;
    engine::Ref<engine::SceneObject> _progressDone;
};

}  // namespace quorrel::Menu
