#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// Shows the player's name, as others read it, on the label of its object: the top bar's name button. It reads the
/// name each time it is enabled, and again on every rename (`App::OnNameChanged`) and every answer to a registration
/// or a rename.
class TopBarPlayerName : public engine::Component {
public:
    static void Describe(engine::Type<TopBarPlayerName>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh() const;
};

}  // namespace quorrel
