#pragma once

namespace quorrel {

namespace Chat {
class ChatController;
}

/// A menus component that is handed the application's chat each time the menus load.
class IClansChatDependent {
public:
    virtual ~IClansChatDependent() = default;

    virtual void SetChatController(Chat::ChatController* controller) = 0;
};

}  // namespace quorrel
