#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace quorrel {

/// On a screen's title that lies on the top bar: the title and the bar's counters never overlap. The title's box ends a
/// gap before the first counter that shows, and no later than its authored width, and the label shrinks its text to
/// that box; where the counters would leave it less than its minimum width, they shrink instead. With no top bar
/// showing, the title keeps its authored width.
class TitleClearance : public engine::Component {
public:
    static void Describe(engine::Type<TitleClearance>& type);

private:
    void OnLateUpdate() override;

    float _gap = 16.0f;                 // units
    float _minimumWidth = 200.0f;       // units
    std::optional<int> _authoredWidth;  // units
};

}  // namespace quorrel
