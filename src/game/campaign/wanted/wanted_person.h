#pragma once

#include <string>

#include "game/world/people/person.h"

namespace quorrel::Wanted {

class WantedTargetData;

/// A most-wanted criminal placed in a mission: he looks as his target says, shows up by the target's chance, and his
/// death eliminates the target. Where the mode is off, he is eliminated already, or his id names no target, he removes
/// himself as he is created.
class WantedPerson : public quorrel::Person::Person {
public:
    static void Describe(engine::Type<WantedPerson>& type);

    /// None if the id names no target.
    engine::Ref<WantedTargetData> WantedData();

    void Kill(bool headshot) override;

protected:
    void PreAwake() override;
    Template GetPrefab() override;

private:
    std::string _wantedDataId;
    engine::Ref<WantedTargetData> _wantedDataRef;
};

}  // namespace quorrel::Wanted
