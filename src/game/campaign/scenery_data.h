#pragma once

#include <string>

#include "engine/assets/asset.h"

namespace quorrel {

/// Names the scene that holds a city, to which each mission adds its own. A file without "Scenery" in its name does
/// not load.
class SceneryData : public engine::DataAsset {
public:
    static void Describe(engine::Type<SceneryData>& type);
    void Validate() const override;

    const std::string& SceneName() const { return _sceneName; }
    bool IsCached() const;
    /// What follows the last "Scenery" of its name.
    std::string GetSceneryIndex() const;
    bool Equals(const SceneryData* other) const { return other && other->_sceneName == _sceneName; }

private:
    std::string _sceneName;
};

}  // namespace quorrel
