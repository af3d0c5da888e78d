/*
 * Runs an endless routine that picks a random highlight, starts it if its surroundings are dark,
 * and then pauses before the next pick. Whether a highlight is flashing is read from its tweener's
 * enabled state, so no separate list is kept. Enabling the component resets the highlights and
 * starts the routine, and disabling it stops the routine, so two never run side by side.
 */
#include "game/world/scenery/random_shine_tween.h"

#include "engine/base/random.h"
#include "engine/scene/type.h"

namespace quorrel {
namespace {

const engine::Registered<RandomShineTween> registered;

}  // namespace

void RandomShineTween::Describe(engine::Type<RandomShineTween>& type) {
    type.Field("shineInterval", &RandomShineTween::_shineInterval);
    type.Field("shineNumber", &RandomShineTween::_shineNumber);
    type.Field("shineSpacer", &RandomShineTween::_shineSpacer);
    type.Field("shineList", &RandomShineTween::_shineList).Required();
}

void RandomShineTween::OnEnable() {
    for (const auto& tweener : _shineList) {
        tweener->ResetToBeginning();
        // A flash outlasts the pause between starts so that flashes overlap: 0.5 seconds times 3
        // is 1.5, in which three are started.
        tweener->SetDuration(_shineInterval * static_cast<float>(_shineNumber));
    }
    Start(Shine());
}

engine::Routine RandomShineTween::Shine() {
    while (true) {
        const int index = _random.Range(0, static_cast<int>(_shineList.size()));
        if (IsFree(index)) {
            _shineList[index]->Restart();
            co_await engine::Seconds(_shineInterval);
        } else {
            // Gives the frame back before drawing again. Without it the loop would never end while
            // all places are taken, as no tweener could finish.
            co_await engine::NextFrame();
        }
    }
}

bool RandomShineTween::IsFree(int index) const {
    for (int other = 0; other < static_cast<int>(_shineList.size()); ++other) {
        // The place itself is at distance 0, so a running flash is never restarted. With a spacer
        // of 1, index 4 needs 3, 4 and 5 to be dark.
        if (std::abs(other - index) <= _shineSpacer && _shineList[other]->Enabled()) {
            return false;
        }
    }
    return true;
}

}  // namespace quorrel
