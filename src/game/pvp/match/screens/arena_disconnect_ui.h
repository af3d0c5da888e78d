#pragma once

#include "game/ui/windows/window.h"

namespace widgets {
class Label;
}

namespace quorrel::Menu {

/// The arena's answer to going to the background: it asks whether to give the match up, and after a long absence says
/// that the player has been disconnected. Either way out of the second gives the match up.
class ArenaDisconnectUI : public PopupWindow {
public:
    static void Describe(engine::Type<ArenaDisconnectUI>& type);

    /// Asked once while it shows; a question on its way out comes back.
    void ShowDisconnetWarning();
    /// Whether the question is up, and not on its way out.
    bool Asking() const;
    /// After three frames.
    void ShowPlayerDisconnected();
    void OnNo();
    void OnYes();
    void SendArenaFail();

protected:
    /// The back key is the level's here, which asks and answers with it, and the notice of a disconnection has no way
    /// out but its button.
    void OnUpdate() override {}

private:
    engine::Routine ShowDisconnectedLater();

    engine::Ref<engine::SceneObject> _title;
    engine::Ref<widgets::Label> _content;
    engine::Ref<engine::SceneObject> _noButton;
    engine::Ref<engine::SceneObject> _yesButton;
    engine::Ref<engine::SceneObject> _okButton;
};

}  // namespace quorrel::Menu
