/*
 * Keeps one list of steps, runs them as each frame begins and drops those that report an end; the
 * two ways of adding differ only in a flag that `IsAnswerAwaited` reads.
 */
#include "engine/net/network.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/system.h"

namespace engine {
namespace {

struct Polling : System {
    struct Step {
        std::function<bool()> run;
        bool awaitsAnswer = false;
    };

    void OnFrameBegin() override {
        // Emptying the list first lets a step add another while it runs: the addition waits for
        // the next frame, behind the surviving older steps.
        std::vector<Step> due = std::exchange(steps, {});
        std::erase_if(due, [](const Step& step) {
            // Stays true if `run` throws, which drops the step.
            bool ended = true;
            Log::Guard([&] { ended = step.run(); });
            return ended;
        });
        steps.insert(steps.begin(), std::make_move_iterator(due.begin()), std::make_move_iterator(due.end()));
    }

    std::vector<Step> steps;
};

}  // namespace

void PollEachFrame(std::function<bool()> step) {
    System::Get<Polling>().steps.push_back({std::move(step)});
}

void AwaitEachFrame(std::function<bool()> answered) {
    System::Get<Polling>().steps.push_back({std::move(answered), true});
}

bool IsNetworkBusy() {
    return !System::Get<Polling>().steps.empty();
}

bool IsAnswerAwaited() {
    return std::ranges::any_of(System::Get<Polling>().steps, &Polling::Step::awaitsAnswer);
}

}  // namespace engine
