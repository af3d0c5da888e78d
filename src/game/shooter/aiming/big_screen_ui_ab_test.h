#pragma once

#include "engine/scene/object.h"

/// The test of a layout, and a faster view, for screens of seven inches and more.
namespace quorrel::BigScreenUiAbTest {

/// The remote configuration's section of this name.
struct BigScreenUiAbTestConfig {
    static void Describe(engine::Type<BigScreenUiAbTestConfig>& type);

    bool useNewUI = false;
    float bigScreenCameraMoveSensitivity = 0.32f;  // for each inch of the diagonal
};

bool UseBigScreenUi();
float SensitivityMultiplier();

}  // namespace quorrel::BigScreenUiAbTest
