#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "game/clans/chat/chat_message.h"
#include "game/clans/chat/clans_chat_dependent.h"
#include "game/clans/clans_interactor_dependent.h"
#include "game/clans/view/clans_view_resolver.h"

namespace quorrel {
class ProfileTabSelector;
class UITab;
namespace Menu {
class Control;
class LoadingPopup;
class Window;
}  // namespace Menu
}  // namespace quorrel

namespace quorrel::Chat {

class ChatController;
class ChatWindow;
class ChatWindowViewItem;

/// The clan chat in the menus: it connects when the player opens a profile tab or the chat, subscribes the player's
/// clan room, shows its history and lines in the window, turns the service's events into system lines and join
/// requests, and sends the player's lines. Everything published on the room is taken as untrusted: every text shown
/// passes the word filter, an event without the member it concerns is skipped with a warning, and a live
/// "member left" naming the local player is only believed once the clans service confirms it. Main thread only.
class ChatView : public engine::Component,
                 public IClansChatDependent,
                 public IClansViewDependent,
                 public IClansInteractorDependent {
public:
    /// The remote section "ChatView".
    struct Config {
        static void Describe(engine::Type<Config>& type);
        static const Config Default;

        bool ShowChatNotification = false;
    };

    static void Describe(engine::Type<ChatView>& type);
    static Config GetConfig();

    void SetChatController(ChatController* controller) override;
    void SetClansView(ClansView* view) override;
    void SetClansInteractor(Game::Clans::ClansInteractor* interactor) override;

    bool Initialized() const { return !_topic.empty(); }
    const std::string& Topic() const { return _topic; }

    void InitializeChat();
    /// The new line's id; empty when nothing was sent.
    std::string SendChatMessage(const std::string& text);
    std::string SendChatMessage(const std::string& text, ChatMessageObject::ChatMessageType type);
    void SetChatViewEnabled(bool enabled);
    void Disconnect();
    void DisconnectFromChat();
    void ClearUnreadMessageFlags();
    void OnChatFinishConnecting();

    void OnMessageReceived(ChatMessage& message);

private:
    /// What the chat client's threads may reach after the view is gone: they only queue work through it.
    struct Link {
        ChatView* view = nullptr;  // read and cleared on the main thread only
    };

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnDependenciesConfigured();
    void OnTabChange(UITab* tab);
    void OnClanContextOpened();
    void OnChatWindowWillShow(Menu::Window& window);
    void OnChatConnectStart();
    engine::Routine CheckMQQTConnectionTimeout();
    void OnLoadPopupClosed(Menu::Window& window);
    void OnSubscribed();
    void OnUnsubscribed();
    void OnChatHistoryReceived(std::vector<ChatMessage>& messages);
    void OnConnectionLost();
    void OnResolveRequest(bool allow, ChatWindowViewItem* row);
    void OnPlayerLeftClan(bool kicked);
    void OnPlayerRequestedLeaveClan();
    void OnLocalMemberLeft();
    void AddSystemLine(ChatMessage& message, const std::string& text);
    /// Shows a service event about the squad by `show` once the squad's record from the service `confirms` it; `show`
    /// is given that record.
    void ShowOnceConfirmed(const ChatMessage& event, std::function<bool(const Game::Clans::ClanInfoFull&)> confirms,
                           std::function<void(ChatView&, ChatMessage&, const Game::Clans::ClanInfoFull&)> show);
    void ShowUnreadMarks(bool shown);
    /// Queues on the main thread a step that reaches this view only while it lives.
    void DispatchToView(std::function<void(ChatView&)> step) const;

    engine::Ref<ChatWindow> _chatWindow;
    engine::Ref<ProfileTabSelector> _playerProfileTabSelector;
    engine::Ref<Menu::LoadingPopup> _loadPopup;
    engine::Ref<Menu::Control> _menuCtrl;
    engine::Ref<engine::SceneObject> _unreadMessageTopBar;
    engine::Ref<engine::SceneObject> _unreadMessageChatTab;
    std::string _joinMessageKey;
    std::string _leaveMessageKey;
    std::string _promoteMessageKey;
    std::string _demoteMessageKey;

    engine::Ref<ClansView> _clansView;
    engine::Ref<ChatController> _chatController;
    engine::Ref<Game::Clans::ClansInteractor> _clansInteractor;
    std::string _topic;
    bool _connecting = false;
    bool _receivingHistory = false;
    engine::RoutineHandle _timeoutCo;
    engine::DateTime _lastReceivedMessage = engine::DateTime::MinValue().ToUniversalTime();
    bool _listeningForLostConnection = false;
    bool _confirmingLeave = false;
    std::shared_ptr<Link> _link = std::make_shared<Link>();
};

}  // namespace quorrel::Chat
