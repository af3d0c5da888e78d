/*
 * Fills the list of chat rows and runs the cycle of sending a line. A message enters through
 * AddChatItem or AddJoinClanRequest, which take a pooled copy of a template row, fill it and pass
 * it to AddItem. AddItem drops ids it still remembers, removes the oldest row when the list is
 * over its limit, then places the new row and scrolls down. Sending disables the send button and
 * keeps the new line's id in currMsgId; AddItem ends the wait when a row with that id arrives.
 */
#include "game/clans/chat/chat_window.h"

#include "engine/scene/type.h"
#include "game/clans/chat/chat_view.h"
#include "game/clans/chat/chat_window_view_item.h"
#include "game/names/shown_names.h"
#include "widgets/controls/button.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/controls/text_input.h"
#include "widgets/layout/container.h"
#include "widgets/localization.h"
#include "widgets/panel.h"

namespace quorrel::Chat {
namespace {

const engine::Registered<ChatWindow> registered;

/// How far the list moves per row to reach its bottom before it is held within its bounds.
constexpr float ScrollPerRow = 10000;

}  // namespace

// The fields marked Required are dereferenced without a check when rows are made and placed. The
// other references may stay unset, and the code tests them before use.
void ChatWindow::Describe(engine::Type<ChatWindow>& type) {
    type.Base<Menu::Window>();
    type.Field("chatView", &ChatWindow::_chatView);
    type.Field("itemReference", &ChatWindow::_itemReference).Required();
    type.Field("clanJoinRequestReference", &ChatWindow::_clanJoinRequestReference).Required();
    type.Field("chatgrid", &ChatWindow::_chatgrid).Required();
    type.Field("chatScroll", &ChatWindow::_chatScroll);
    type.Field("maxChatHistory", &ChatWindow::_maxChatHistory);
    type.Field("inputChatMessage", &ChatWindow::_inputChatMessage);
    type.Field("chatConnectError", &ChatWindow::_chatConnectError);
    type.Field("sendButton", &ChatWindow::_sendButton);
    type.Field("sendLabel", &ChatWindow::_sendLabel);
    type.Field("msgSendProgress", &ChatWindow::_msgSendProgress);
    type.Method("OnSendMessage", &ChatWindow::OnSendMessage);
    type.Method("OnSendInput", &ChatWindow::OnSendInput);
}

void ChatWindow::OnCreate() {
    Window::OnCreate();
    // The two template rows are hidden so that only their copies appear in the list; AddItem
    // switches each copy on itself.
    for (const engine::Ref<engine::SceneObject>& hidden :
         {_chatConnectError, engine::Ref<engine::SceneObject>(_itemReference ? &_itemReference->Owner() : nullptr),
          engine::Ref<engine::SceneObject>(_clanJoinRequestReference ? &_clanJoinRequestReference->Owner()
                                                                     : nullptr)}) {
        if (hidden) {
            hidden->SetActive(false);
        }
    }
}

void ChatWindow::OnEnable() {
    Window::OnEnable();
    // An enabled send button means no line is awaited, so a progress mark still showing is put
    // away. While the button is disabled the mark is left as it is.
    if (_msgSendProgress && _sendButton && _sendButton->Enabled()) {
        _msgSendProgress->SetActive(false);
    }
    // ScrollToBottom does nothing while the window is inactive, so rows added in that time are
    // only scrolled to from here, one frame after opening.
    Start(ScrollNextFrame());
}

engine::Routine ChatWindow::ScrollNextFrame() {
    co_await engine::NextFrame();
    ScrollToBottom();
}

std::string ChatWindow::ChatInput() const {
    return _inputChatMessage ? _inputChatMessage->Value() : std::string();
}

void ChatWindow::SetDisconnected(bool disconnected) {
    if (_chatConnectError) {
        _chatConnectError->SetActive(disconnected);
    }
}

void ChatWindow::SetChatEnabled(bool enabled) {
    if (_chatScroll) {
        _chatScroll->Owner().SetActive(enabled);
    }
    if (_sendButton) {
        _sendButton->SetEnabled(enabled);
    }
}

// The pool is made on the first row, with the grid's object as its parent. `reference` must carry
// a ChatWindowViewItem, because the copy's component is dereferenced unchecked.
ChatWindowViewItem& ChatWindow::TakeRow(engine::SceneObject& reference) {
    if (!_chatItemsPool) {
        _chatItemsPool = std::make_unique<Framework::SceneObjectPool>(&_chatgrid->Owner());
    }
    const engine::Ref<engine::SceneObject> copy = _chatItemsPool->Instantiate(reference);
    return *copy->Get<ChatWindowViewItem>();
}

void ChatWindow::ReleaseRow(ChatWindowViewItem& row) {
    if (_chatItemsPool) {
        _chatItemsPool->DestroyImmediate(&row.Owner());
    }
}

// The row is filled before AddItem looks for a duplicate, so a repeated line costs a row that goes
// straight back to the pool. A line without a player gets an empty name.
void ChatWindow::AddChatItem(const ChatMessage& message) {
    ChatWindowViewItem& row = TakeRow(_itemReference->Owner());
    const ChatMessageObject& line = message.Message();
    row.SetData(line.player ? line.player->Name() : std::string(), line.message, line.TimeStamp());
    AddItem(line.messageId, row);
}

void ChatWindow::AddJoinClanRequest(ChatMessage message, bool buttonsEnabled) {
    // Whatever text came with the request is replaced by the localized one, so only the player's
    // name is taken from the message.
    message.Message().message = widgets::Localization::Get("ClanChatJoinRequest");
    ChatWindowViewItem& row = TakeRow(_clanJoinRequestReference->Owner());
    const ChatMessageObject& line = message.Message();
    row.SetData(line.player ? line.player->Name() : std::string(), line.message);
    row.SetButtonsEnabled(buttonsEnabled);
    // The id is copied first because `line` refers into `message`, which the next statement moves
    // into the row. The row keeps the message so that whoever handles its buttons can tell which
    // request was answered.
    const std::string id = line.messageId;
    row.ChatData = std::move(message);
    AddItem(id, row);
}

void ChatWindow::OnUpdate() {
    if (_chatItemsPool) {
        _chatItemsPool->Process();
    }
}

void ChatWindow::AddItem(const std::string& messageId, ChatWindowViewItem& row) {
    // The history asked for on opening may bring back a line that came live a moment before, such as one just sent,
    // and which newer lines may have pushed out of the list already.
    if (!messageId.empty()) {
        if (_shownIds.contains(messageId)) {
            ReleaseRow(row);
            return;
        }
        // The set answers the lookup and the queue keeps the order of arrival, so both must change
        // together. With 1000 ids held, the next one pushes out the first. Lines with an empty id
        // skip this and are never treated as repeats.
        _shownIds.insert(messageId);
        _shownOrder.push_back(messageId);
        if (_shownOrder.size() > RememberedIds) {
            _shownIds.erase(_shownOrder.front());
            _shownOrder.pop_front();
        }
    }
    const int kept = std::max(1, _maxChatHistory);
    // The check comes before the new row is added, hence the one extra: with a limit of 50, the
    // list grows to 51 rows, and from then on each new row first removes the oldest. Its id stays
    // remembered.
    if (static_cast<int>(_chatItemsList.size()) > kept) {
        if (const engine::Ref<ChatWindowViewItem> oldest = _chatItemsList.front()) {
            ReleaseRow(*oldest);
        }
        _chatItemsList.erase(_chatItemsList.begin());
    }
    _chatItemsList.emplace_back(&row);
    // Parity gives the stripes: with a limit of 50 the counter runs 1, 2, up to 49, then 0, so odd
    // and even rows keep alternating across the wrap.
    _chatMsgCounter = (_chatMsgCounter + 1) % kept == 0 ? 0 : _chatMsgCounter + 1;
    row.SetBgColor(_chatMsgCounter % 2 == 0);
    row.Owner().SetParent(&_chatgrid->Owner(), false);
    // A row from the pool may sit anywhere among the grid's children, so it is moved to the end
    // before the grid lays them out.
    row.Owner().SetSiblingIndex(_chatgrid->Owner().ChildCount() - 1);
    row.Owner().SetLocalPosition({0, 0, 0});
    row.Owner().SetLocalEulerAngles({0, 0, 0});
    row.Owner().SetLocalScale({1, 1, 1});
    row.Owner().SetActive(true);
    _chatgrid->Reposition();
    ScrollToBottom();
    if (messageId == currMsgId) {
        OnSentMessageValidated();
    }
}

void ChatWindow::ScrollToBottom() {
    if (!Owner().IsActive() || _chatItemsList.empty() || !_chatScroll) {
        return;
    }
    engine::SceneObject& view = _chatScroll->Owner();
    const engine::Vector3 at = view.LocalPosition();
    // Overshoots on purpose: three rows move the view by 30000, and the bounds check after it
    // pulls the view back to the end of the list.
    view.SetLocalPosition({at.x, at.y + ScrollPerRow * static_cast<float>(_chatItemsList.size()), at.z});
    _chatScroll->RestrictWithinBounds(true);
}

void ChatWindow::ClearChat() {
    for (const engine::Ref<ChatWindowViewItem>& row : _chatItemsList) {
        if (row) {
            ReleaseRow(*row);
        }
    }
    _chatItemsList.clear();
    // Forgetting the ids lets history requested after a clear show the same lines again. currMsgId
    // is kept, so a line still on its way can end its wait.
    _shownIds.clear();
    _shownOrder.clear();
}

void ChatWindow::OnSendInput() {
    OnSendMessage(ChatInput());
}

// Checking the button here also covers OnMessageSendStart, which uses it without a test. A
// disabled button blocks a second line while one is awaited.
void ChatWindow::OnSendMessage(const std::string& text) {
    // A line of blanks or of characters that show nothing would be an empty row for everyone.
    if (ShowsNothing(text) || !_sendButton || !_sendButton->Enabled()) {
        return;
    }
    OnMessageSendStart(text);
    if (_inputChatMessage) {
        _inputChatMessage->SetValue("");
    }
}

void ChatWindow::OnMessageSendStart(const std::string& text) {
    _sendButton->SetEnabled(false);
    if (_sendLabel) {
        _sendLabel->SetActive(false);
    }
    currMsgId = _chatView ? _chatView->SendChatMessage(text) : std::string();
    if (_msgSendProgress) {
        _msgSendProgress->SetActive(true);
    }
}

void ChatWindow::OnSentMessageValidated() {
    if (_sendButton) {
        _sendButton->SetEnabled(true);
    }
    if (_sendLabel) {
        _sendLabel->SetActive(true);
    }
    currMsgId.clear();
    if (_msgSendProgress) {
        _msgSendProgress->SetActive(false);
    }
}

// The row is passed along with the answer because its ChatData holds the request being decided.
void ChatWindow::OnAcceptRequest(ChatWindowViewItem* row) {
    OnResolveClanMembershipRequest(true, row);
}

void ChatWindow::OnDenyRequest(ChatWindowViewItem* row) {
    OnResolveClanMembershipRequest(false, row);
}

}  // namespace quorrel::Chat
