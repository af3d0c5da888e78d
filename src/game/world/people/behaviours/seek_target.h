#pragma once

#include <string>

#include "game/world/people/behaviours/path_runner.h"

namespace quorrel::Person {

/// Runs to where an object stood when the run began: a given one, or a random person or hittable thing with a tag.
/// With nothing to seek, the person stays.
class SeekTarget : public PathRunner {
public:
    static void Describe(engine::Type<SeekTarget>& type);

private:
    bool SetOff() override;
    void Run() override;
    engine::Ref<engine::SceneObject> GetTarget();

    engine::Ref<engine::SceneObject> _targetForSeeking;
    std::string _tagForSeeking;
    bool _seeksPerson = false;
    bool _seeksHitable = false;
};

}  // namespace quorrel::Person
