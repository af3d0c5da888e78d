/*
 * Decides from remote configuration and the screen's physical size whether to use the big-screen
 * layout and how far to scale view sensitivity.
 */
#include "game/shooter/aiming/big_screen_ui_ab_test.h"

#include "engine/render/screen.h"
#include "game/services/config/remote_config.h"

namespace quorrel::BigScreenUiAbTest {
namespace {

constexpr float BigScreenInches = 7;

BigScreenUiAbTestConfig Config() {
    return *Ovix::Modules::RemoteConfig::Get<BigScreenUiAbTestConfig>("BigScreenUiAbTestConfig");
}

float DiagonalInches() {
    // For example, 1920 by 1200 pixels at 320 dpi is 6 by 3.75 inches, a diagonal of about 7.08,
    // which counts as big.
    return engine::Magnitude(engine::Screen::Size() / engine::Screen::Dpi());
}

}  // namespace

void BigScreenUiAbTestConfig::Describe(engine::Type<BigScreenUiAbTestConfig>& type) {
    type.Field("UseNewUI", &BigScreenUiAbTestConfig::useNewUI);
    type.Field("BigScreenCameraMoveSensitivity", &BigScreenUiAbTestConfig::bigScreenCameraMoveSensitivity);
}

bool UseBigScreenUi() {
    return DiagonalInches() >= BigScreenInches && Config().useNewUI;
}

float SensitivityMultiplier() {
    // No minimum size applies here: at 0.32 for each inch, a 5-inch screen gives 1.6.
    return Config().useNewUI ? Config().bigScreenCameraMoveSensitivity * DiagonalInches() : 1;
}

}  // namespace quorrel::BigScreenUiAbTest
