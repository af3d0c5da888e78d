#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

/// A node of the graph that passers-by stroll over. Links go one way. Each choice of a next node gives none where there
/// is nothing to choose.
class LinkedWaypoint : public engine::Component {
public:
    using Links = std::vector<engine::Ref<LinkedWaypoint>>;

    static void Describe(engine::Type<LinkedWaypoint>& type);

    Links& GoToList() { return _canGoTo; }
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    /// Whether it can be seen from the player's place, as told from outside.
    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool visible) { _isVisible = visible; }

    engine::Ref<LinkedWaypoint> Next() const;
    /// A visible one, if there is any.
    engine::Ref<LinkedWaypoint> NextUsingIsVisible() const;
    /// One that lay within the player's arc when this was first asked.
    engine::Ref<LinkedWaypoint> NextInView();
    /// On its rim.
    engine::Vector3 RandomPosition() const;

private:
    void OnStart() override;

    Links _canGoTo;
    float _radius = 1;
    bool _isVisible = false;
    std::optional<Links> _canGoInView;
};

}  // namespace quorrel
