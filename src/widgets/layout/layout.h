#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/system.h"

namespace widgets {

class Arranger;
class Widget;

/// Keeps anchors, grids and tables up to date, after each frame's late updates. Only what has changed is laid out.
class Layout final : public engine::System {
public:
    /// Within one pass a widget follows its anchors once, which also ends a ring of anchors.
    static uint64_t NewPass();

    /// For as long as they are active and enabled.
    void Add(Widget& widget);
    void Add(Arranger& arranger);

private:
    void OnLateUpdate() override;
    void FollowAnchors();
    bool Arrange();

    template <class T>
    static void List(std::vector<engine::Ref<T>>& list, T& component);
    template <class T>
    static void Prune(std::vector<engine::Ref<T>>& list);

    std::vector<engine::Ref<Widget>> _widgets;
    std::vector<engine::Ref<Arranger>> _arrangers;
};

}  // namespace widgets
