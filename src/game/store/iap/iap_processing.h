#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace widgets {
class Label;
}

namespace quorrel {

/// The overlay that covers the game during a real-money purchase or a restore, and then tells the outcome. The player
/// may close it at any time; the purchase goes on.
class IapProcessing : public engine::Component {
public:
    static void Describe(engine::Type<IapProcessing>& type);

    void ShowProcessing();
    void ShowIapMessage(std::string_view text);
    void CloseMessage();

private:
    void SetWaiting(bool waiting);

    engine::Ref<widgets::Label> _purchaseMessage;
    engine::Ref<engine::SceneObject> _processingLabel;
    engine::Ref<engine::SceneObject> _androidLoading;
};

}  // namespace quorrel
