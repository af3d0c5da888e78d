#pragma once

#include "game/core/singleton.h"

namespace quorrel {

/// The level's one voice of the crowd. It needs an `AudioSource` beside it.
class PeopleShouting : public Ovix::Singleton<PeopleShouting> {
public:
    static void Describe(engine::Type<PeopleShouting>& type);

    /// From the start, also if it is under way.
    void Shout();

private:
    void OnCreate() override { SetInstance(this); }

    int64_t _lastShoutFrame = -1;
};

}  // namespace quorrel
