#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// Sits in a city's scene, and adds the city's details and the current level's mission to it. Without a current level
/// the city stays empty.
class MissionLoader final : public engine::Component {
public:
    static void Describe(engine::Type<MissionLoader>& type);

private:
    void OnStart() override;

    std::string _detailSceneName;
};

}  // namespace quorrel
