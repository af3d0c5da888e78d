/*
 * Divides the top bar between a title and the counters on each late update, measuring both in the
 * space of the title's parent.
 */
#include "game/ui/top_bar/title_clearance.h"

#include <algorithm>

#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "widgets/widget.h"

namespace quorrel {
namespace {

const engine::Registered<TitleClearance> registered;

}  // namespace

void TitleClearance::Describe(engine::Type<TitleClearance>& type) {
    type.Field("gap", &TitleClearance::_gap);
    type.Field("minimumWidth", &TitleClearance::_minimumWidth);
}

void TitleClearance::OnLateUpdate() {
    const engine::Ref<widgets::Widget> title = Get<widgets::Widget>();
    const engine::Ref<engine::SceneObject> space = Owner().Parent();
    if (!title || !space) {
        return;
    }
    // Read once, before this code first narrows the title; a later reading would give the narrowed
    // width, and the title could not grow back.
    if (!_authoredWidth) {
        _authoredWidth = title->Width();
    }
    int width = *_authoredWidth;
    if (const engine::Ref<TopBarUI> bar = engine::Scenes::Find<TopBarUI>()) {
        const float left = title->RectIn(space.Pointer()).x;
        // The counters are fitted before they are measured. With left 100, minimum 200, gap 16 and
        // a wide title, the limit passed is 316.
        bar->FitCounters(*space, left + std::min(_minimumWidth, static_cast<float>(width)) + _gap);
        if (const std::optional<float> counters = bar->CountersLeft(*space)) {
            // Counters at 500 leave 500 - 16 - 100 = 384: an authored width of 450 becomes 384,
            // one of 300 stays. Negative room gives 0.
            const float room = *counters - _gap - left;
            width = std::clamp(static_cast<int>(room), 0, width);
        }
    }
    if (title->Width() != width) {
        title->SetWidth(width);
    }
}

}  // namespace quorrel
