#pragma once

#include "engine/scene/system.h"

namespace quorrel {

/// The one `State` of the running game, made on first use. This is where class-wide state lives: it outlasts scenes
/// and the soft restart, but not the runtime, so a second run in one process starts clean. Give each use a type of
/// its own.
template <class State>
State& PerRun() {
    struct Holder final : engine::System {
        State state{};
    };
    return engine::System::Get<Holder>().state;
}

}  // namespace quorrel
