#include "desktop/phone/front_windows.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/runtime.h"

namespace desktop::FrontWindows {
namespace {

struct State {
    std::vector<Closer> closers;
    /// The back key went down on a window, which took it; its release is the window's too.
    bool backTaken = false;
};

State& Current() {
    static State state;
    return state;
}

bool TakeKey(engine::Key key, bool down) {
    if (key != engine::Key::Escape) {
        return false;
    }
    if (!down) {
        return std::exchange(Current().backTaken, false);
    }
    Current().backTaken = std::ranges::any_of(Current().closers, [](Closer close) { return close(); });
    return Current().backTaken;
}

}  // namespace

void TakeBackKey(Closer closer) {
    // Each new runtime installs the services again: a closer counts once, and a key half pressed is forgotten.
    if (std::ranges::find(Current().closers, closer) == Current().closers.end()) {
        Current().closers.push_back(closer);
    }
    Current().backTaken = false;
    engine::System::Get<engine::InputQueue>().SetKeyTaker(&TakeKey);
}

}  // namespace desktop::FrontWindows
