#include "engine/net/network.h"

#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/system.h"

namespace engine {
namespace {

struct Polling : System {
    void OnFrameBegin() override {
        std::vector<std::function<bool()>> due = std::exchange(steps, {});
        std::erase_if(due, [](const std::function<bool()>& step) {
            bool ended = true;
            Log::Guard([&] { ended = step(); });
            return ended;
        });
        steps.insert(steps.begin(), std::make_move_iterator(due.begin()), std::make_move_iterator(due.end()));
    }

    std::vector<std::function<bool()>> steps;
};

}  // namespace

void PollEachFrame(std::function<bool()> step) {
    System::Get<Polling>().steps.push_back(std::move(step));
}

bool IsNetworkBusy() {
    return !System::Get<Polling>().steps.empty();
}

}  // namespace engine
