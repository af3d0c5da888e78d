#pragma once

#include <string>

#include "engine/scene/object.h"

namespace quorrel {

/// A real-money product, also known as `Iap::Id`. Two are the same only if they are the same object.
class IapDefinition {
public:
    static void Describe(engine::Type<IapDefinition>& type);

    bool HasValue() const { return !_defaultId.empty(); }

private:
    std::string _defaultId;
};

}  // namespace quorrel
