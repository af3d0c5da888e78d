#pragma once

#include "desktop/host.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "game_support/services_test.h"
#include "widgets/controls/button.h"
#include "widgets/interface_camera.h"
#include "widgets/label.h"

namespace quorrel {

/// The game with an interface at 1280×720: that of the menus, or one of the test's own.
class MenusFixture : public support::ServicesTest {
protected:
    MenusFixture() {
        desktop::InstallServices();
        engine::Screen::SetSize(1280, 720);
    }

    /// Starts the application with these objects, separated by commas, below an interface root.
    void StartWith(const std::string& children) {
        StartApp();
        LoadScene(R"([{"template": "ui/Root", "children": [)" + children + "]}]");
        RunFrames();
    }

    /// Active or not: "Name", or "Name/Descendant".
    static engine::SceneObject& Named(std::string_view path) {
        const size_t cut = path.rfind('/');
        return cut == std::string_view::npos ? *engine::Scenes::Find("UI Root")->FindDescendant(path)
                                             : *Named(path.substr(0, cut)).FindDescendant(path.substr(cut + 1));
    }
    template <class T>
    static T& Find(std::string_view path) {
        return *Named(path).Get<T>();
    }
    static bool Shows(std::string_view path) { return Named(path).IsActive(); }
    static std::string TextOf(std::string_view path) { return Find<widgets::Label>(path).Text(); }
    static void Click(std::string_view path) { Find<widgets::Button>(path).Click(); }
    static bool TakesTouches() { return Find<widgets::InterfaceCamera>("Camera").Enabled(); }

    void PressBack() {
        engine::System::Get<engine::InputQueue>().KeyDown(engine::Key::Escape);
        engine::System::Get<engine::InputQueue>().KeyUp(engine::Key::Escape);
        RunFrames(2);
    }
    void FinishTransitions() { RunSeconds(0.6); }
};

}  // namespace quorrel
