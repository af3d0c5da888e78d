#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

class ClansView;

/// A component of the menus that works through the scene's clans view.
class IClansViewDependent {
public:
    virtual ~IClansViewDependent() = default;

    virtual void SetClansView(ClansView* view) = 0;
};

/// Hands the menus' one clans view to every component below its listed objects that asks for it, inactive ones
/// included, when the scene is created.
class ClansViewResolver : public engine::Component {
public:
    static void Describe(engine::Type<ClansViewResolver>& type);

private:
    void OnCreate() override;

    engine::Ref<ClansView> _clansView;
    std::vector<engine::Ref<engine::SceneObject>> _dependentsParents;
};

}  // namespace quorrel
