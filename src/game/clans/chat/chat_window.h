#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/event.h"
#include "game/clans/chat/chat_message.h"
#include "game/core/pools/scene_object_pool.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Arranger;
class Button;
class ScrollView;
class TextInput;
}  // namespace widgets

namespace quorrel::Chat {

class ChatView;
class ChatWindowViewItem;

/// The clan chat's window: the rows of the room, oldest first and at most one more than `_maxChatHistory`, the input
/// and the send button, which waits for the line to come back from the room before it takes another.
class ChatWindow : public Menu::Window {
public:
    static void Describe(engine::Type<ChatWindow>& type);

    /// Raised by a join-request row's buttons: accept or deny, and the row.
    engine::Event<bool, ChatWindowViewItem*> OnResolveClanMembershipRequest;

    void AddChatItem(const ChatMessage& message);
    void AddJoinClanRequest(ChatMessage message, bool buttonsEnabled);
    void ClearChat();
    void SetDisconnected(bool disconnected);
    void SetChatEnabled(bool enabled);
    std::string ChatInput() const;

    void OnSendMessage(const std::string& text);
    /// The send control: sends what the input holds.
    void OnSendInput();
    void OnAcceptRequest(ChatWindowViewItem* row);
    void OnDenyRequest(ChatWindowViewItem* row);

    const std::vector<engine::Ref<ChatWindowViewItem>>& Rows() const { return _chatItemsList; }
    const std::string& CurrentMessageId() const { return currMsgId; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    void OnMessageSendStart(const std::string& text);
    void OnSentMessageValidated();
    void AddItem(const std::string& messageId, ChatWindowViewItem& row);
    void ScrollToBottom();
    engine::Routine ScrollNextFrame();
    ChatWindowViewItem& TakeRow(engine::SceneObject& reference);
    void ReleaseRow(ChatWindowViewItem& row);

    engine::Ref<ChatView> _chatView;
    engine::Ref<ChatWindowViewItem> _itemReference;
    engine::Ref<ChatWindowViewItem> _clanJoinRequestReference;
    engine::Ref<widgets::Arranger> _chatgrid;
    engine::Ref<widgets::ScrollView> _chatScroll;
    int _maxChatHistory = 50;  // rows kept besides the newest; below 1 counts as 1
    engine::Ref<widgets::TextInput> _inputChatMessage;
    engine::Ref<engine::SceneObject> _chatConnectError;
    engine::Ref<widgets::Button> _sendButton;
    engine::Ref<engine::SceneObject> _sendLabel;
    engine::Ref<engine::SceneObject> _msgSendProgress;
    std::string currMsgId;
    std::vector<engine::Ref<ChatWindowViewItem>> _chatItemsList;
    /// The ids of the lines shown since the chat was last cleared, the newest of them, so that none shows twice.
    static constexpr size_t RememberedIds = 1000;
    std::unordered_set<std::string> _shownIds;
    std::deque<std::string> _shownOrder;
    std::unique_ptr<Framework::SceneObjectPool> _chatItemsPool;
    int _chatMsgCounter = 0;
};

}  // namespace quorrel::Chat
