#include "widgets/layout/layout.h"

#include "widgets/layout/container.h"
#include "widgets/widget.h"

namespace widgets {
namespace {

/// A layout may resize what another has measured; this many levels of that settle within a frame.
constexpr int MaxRounds = 4;

}  // namespace

uint64_t Layout::NewPass() {
    static uint64_t last = 0;
    return ++last;
}

template <class T>
void Layout::List(std::vector<engine::Ref<T>>& list, T& component) {
    if (!std::exchange(component._listed, true)) {
        list.emplace_back(&component);
    }
}

template <class T>
void Layout::Prune(std::vector<engine::Ref<T>>& list) {
    std::erase_if(list, [](const engine::Ref<T>& component) {
        if (component && !component->IsActiveAndEnabled()) {
            component->_listed = false;
        }
        return !component || !component->_listed;
    });
}

void Layout::Add(Widget& widget) {
    List(_widgets, widget);
}

void Layout::Add(Arranger& arranger) {
    List(_arrangers, arranger);
}

void Layout::OnLateUpdate() {
    FollowAnchors();
    for (int round = 0; round < MaxRounds && Arrange(); ++round) {
        FollowAnchors();
    }
}

void Layout::FollowAnchors() {
    Prune(_widgets);
    const uint64_t pass = NewPass();
    for (const engine::Ref<Widget>& widget : _widgets) {
        if (widget->_anchorUpdate == AnchorUpdate::OnUpdate || !widget->_appliedPoints) {
            widget->Follow(pass, false);
        }
    }
}

bool Layout::Arrange() {
    Prune(_arrangers);
    bool changed = false;
    // A copy, since those who hear of a layout may enable others.
    for (const engine::Ref<Arranger>& arranger : std::vector(_arrangers)) {
        changed = (arranger && arranger->RepositionIfChanged()) || changed;
    }
    return changed;
}

}  // namespace widgets
