#pragma once

#include <utility>

#include "engine/scene/routine.h"

namespace quorrel::Framework {

/// Lets routines take turns: `co_await lock.GetWaitTask()`, the work, then `lock.Dispose()`, best in a `Finally`.
/// It must outlive the routines that wait for it.
class Lock {
public:
    bool IsLocked() const { return _locked; }

    /// Waits until the lock is free, and takes it.
    engine::Wait GetWaitTask() {
        return engine::Until([this] { return !std::exchange(_locked, true); });
    }

    /// Releases the lock.
    void Dispose() { _locked = false; }

private:
    bool _locked = false;
};

}  // namespace quorrel::Framework
