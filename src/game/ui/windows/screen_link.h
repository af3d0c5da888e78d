#pragma once

#include <string>

#include "engine/scene/component.h"

namespace quorrel::Menu {

/// Makes the button on its object lead to a screen of the menus. The screen goes by its name, so that a window's
/// template needs to know nothing of the scene. A name that no screen has is an `Error` at the click.
class ScreenLink : public engine::Component {
public:
    static void Describe(engine::Type<ScreenLink>& type);

private:
    void OnCreate() override;
    void Follow();

    std::string _screen;
};

}  // namespace quorrel::Menu
