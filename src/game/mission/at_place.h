#pragma once

#include <string>

#include "engine/scene/component.h"

namespace quorrel {

/// Moves its object to a named place of the city, before anything else is created. The object's own position and
/// rotation then count from that place. A name that the city lacks is an error.
class AtPlace final : public engine::Component {
public:
    static void Describe(engine::Type<AtPlace>& type);

    const std::string& Place() const { return _place; }

private:
    void OnCreate() override;

    std::string _place;
};

}  // namespace quorrel
