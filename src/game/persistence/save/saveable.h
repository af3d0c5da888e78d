#pragma once

#include "game/persistence/save/save_value.h"

namespace quorrel::Ovix::Core {

class SaveDocument;

/// A feature that keeps state in the save. As a rule its value is an object keyed by a `SaveTag` enumeration of its
/// own. `Load` takes any value: it reads the keys that it knows and ignores the rest.
class ISaveable {
public:
    virtual ~ISaveable() = default;

    virtual SaveValue Save(const SaveDocument& document) const = 0;
    virtual void Load(const SaveValue& value, const SaveDocument& document) = 0;
};

}  // namespace quorrel::Ovix::Core

namespace quorrel {

// Every feature saves, so these need no qualifying.
using Ovix::Core::ISaveable;
using Ovix::Core::SaveArray;
using Ovix::Core::SaveDocument;
using Ovix::Core::SaveObject;
using Ovix::Core::SaveValue;

}  // namespace quorrel
