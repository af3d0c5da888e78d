#pragma once

#include "engine/scene/component.h"

namespace widgets {
class Widget;
}

namespace quorrel {

/// Aims the camera on its object through a widget: what is straight ahead appears in the widget's middle, at a size
/// that follows the widget's, while the picture still covers the screen. So anchors can lay a model out.
class CameraFrame : public engine::Component {
public:
    static void Describe(engine::Type<CameraFrame>& type);

private:
    void OnLateUpdate() override;

    engine::Ref<widgets::Widget> _frame;
    /// The degrees that the widget shows at least, across and up.
    engine::Vector2 _fieldOfView{60.0f};
};

}  // namespace quorrel
