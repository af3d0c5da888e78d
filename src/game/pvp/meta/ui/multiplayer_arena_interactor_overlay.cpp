// The arena screen's developer overlay: a switch for the practice start against a dummy opponent, shown and hidden by
// the key A or by lifting the first of two or more fingers.

#include "engine/base/format.h"
#include "engine/input/input.h"
#include "engine/render/immediate_gui.h"
#include "engine/render/screen.h"
#include "game/pvp/meta/ui/multiplayer_arena_interactor.h"

namespace quorrel::Menu {
namespace {

constexpr engine::Vector2 OverlaySize{200.0f, 300.0f};  // pixels
/// Of the button's height, as a share of the screen's dots per inch, and when the screen reports no density.
constexpr float ButtonInches = 0.25f;
constexpr float ButtonPixelsWithoutDensity = 40.0f;

bool OverlayToggled() {
    const std::span<const engine::Touch> touches = engine::Input::Touches();
    return engine::Input::WentUp(engine::Key::A) ||
           (touches.size() >= 2 && touches.front().phase == engine::TouchPhase::Ended);
}

}  // namespace

void MultiplayerArenaInteractor::LayoutDeveloperOverlay() {
    if (OverlayToggled()) {
        _toggleDebug = !_toggleDebug;
    }
    if (!_toggleDebug) {
        return;
    }
    // At the right edge, its top a third of the way down the screen.
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto top = static_cast<float>(engine::Screen::Height() - engine::Screen::Height() / 3);
    const float dpi = engine::Screen::Dpi();
    const float buttonHeight = dpi > 0.0f ? dpi * ButtonInches : ButtonPixelsWithoutDensity;
    engine::ImmediateGui& gui = engine::ImmediateGui::Get();
    gui.Area({width - OverlaySize.x, top - OverlaySize.y, OverlaySize.x, OverlaySize.y}, [&] {
        if (gui.Button("Toggle Debug Mode", buttonHeight)) {
            _debugEditor = !_debugEditor;
        }
        gui.Label("DebugEditor:" + engine::ToText(_debugEditor));
    });
}

}  // namespace quorrel::Menu
