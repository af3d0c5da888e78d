#pragma once

#include "game/ui/windows/window.h"

namespace widgets {
class Button;
class Picture;
}  // namespace widgets

namespace quorrel::Menu {

class Control;
class Screen;

/// The title window. It shows the picture of the furthest city that the player has reached, if that has one, lets
/// the player in once the content's manifest is ready, and offers a diamond for a video once the first city is well
/// under way.
class Home : public Window {
public:
    static void Describe(engine::Type<Home>& type);

    void OnOptionsPressed();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    /// False while the picture is not loaded.
    bool ShowCityPicture();
    void UpdateNewsMark();

    engine::Ref<widgets::Picture> _homePicture;
    engine::Ref<widgets::Button> _playButton;
    engine::Ref<Control> _control;
    engine::Ref<Screen> _optionsNoSocial;
    /// Shows while there is news that the player has not read.
    engine::Ref<engine::SceneObject> _newsMark;
    engine::Ref<engine::SceneObject> _watchVideoButton;
    bool _homePictureSet = false;
};

}  // namespace quorrel::Menu
