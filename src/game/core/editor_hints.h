#pragma once

#include <string>

#include "engine/base/color.h"

// How a content tool is to present a field. The game never reads them.

namespace quorrel {

/// A number as a dial.
struct Knob {
    std::string mainTitle;
    engine::Vector2 size{50.0f, 50.0f};  // pixels
    float min = -1.0f;
    float max = 1.0f;
    engine::Color backGroundColor = engine::Colors::Black;
    engine::Color foreGroundColor = engine::Colors::Blue;
    bool showValue = true;
};

/// A vector as three dials.
using Vector3Knob = Knob;

/// Several numbers under one title.
struct MultiFloat {
    std::string title = "Values";
    int size = 2;
    std::string tooltip;
};

struct Slider {
    std::string text;
    float max = 1.0f;
    float min = 0.0f;
};

/// A range, with a handle for each bound.
using MinMaxSlider = Slider;

/// A text that the tool fills with an id of that many characters.
struct UniqueIdAttribute {
    int Length = 8;
};

}  // namespace quorrel
