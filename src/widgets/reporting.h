#pragma once

#include "engine/base/error.h"
#include "engine/scene/callbacks.h"

namespace widgets {

/// Which component of a class is calling its listeners, so that a listener shared by many can ask.
template <class T>
class Reporting {
public:
    static engine::Ref<T> Current() { return Slot(); }

    /// Once the calls are over, whoever was reporting before is current again.
    static void Raise(T& reporter, const engine::Callbacks& callbacks) {
        const engine::Finally restore([outer = std::exchange(Slot(), &reporter)] { Slot() = outer; });
        callbacks();
    }

    /// The same, unless `busy` says that this call comes from one of those very listeners.
    static void RaiseOnce(T& reporter, const engine::Callbacks& callbacks, bool& busy) {
        if (!std::exchange(busy, true)) {
            const engine::Finally done([&busy] { busy = false; });
            Raise(reporter, callbacks);
        }
    }

private:
    static engine::Ref<T>& Slot() {
        static engine::Ref<T> current;
        return current;
    }
};

}  // namespace widgets
