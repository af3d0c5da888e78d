#pragma once

#include <string>

#include "engine/assets/asset.h"

namespace quorrel {

/// Names the scene of a city, to which missions are added. An asset whose name lacks "Scenery" does not load.
class SceneryData : public engine::DataAsset {
public:
    static void Describe(engine::Type<SceneryData>& type);

    const std::string& SceneName() const { return _sceneName; }
    /// What follows "Scenery" in the asset's name.
    std::string GetSceneryIndex() const;
    bool IsCached() const;

    bool operator==(const SceneryData& other) const { return _sceneName == other._sceneName; }

    void Validate() const override;

private:
    std::string _sceneName;
};

}  // namespace quorrel
