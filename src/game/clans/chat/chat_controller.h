#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/clans/chat/chat_message.h"

namespace quorrel::Chat {

class ChatClient;

/// The clan chat's rooms: which topics are subscribed and who hears them. It sits below the application root and
/// hands what the chat client's threads bring to the main thread, where each topic's handlers run at the next frame.
/// Lines heard on a topic between its subscription and the arrival of its history are held until the history has
/// been handed over, or has failed, and follow it then: a room's older lines never come after its newer ones.
/// A handler that throws is logged and ends only itself; the message is not handed over again.
class ChatController : public engine::Component {
public:
    using MessageHandler = std::function<void(ChatMessage&)>;
    using HistoryHandler = std::function<void(std::vector<ChatMessage>&)>;
    using Action = std::function<void()>;

    static void Describe(engine::Type<ChatController>& type);

    /// Raised on the main thread after each connection.
    engine::Event<> OnConnectedToChat;
    /// Raised on the main thread after each lost connection, before the next connection's `OnConnectedToChat`.
    engine::Event<> OnDisconnectedFromChat;

    const engine::Ref<ChatClient>& ChatClient() const { return _chatClient; }

    void SetOnMessageReceived(const std::string& topic, MessageHandler handler);
    void SetOnHistoryReceived(const std::string& topic, HistoryHandler handler);
    void SetOnChatUnsubscribed(const std::string& topic, Action action);
    void CleanListenersForTopic(const std::string& topic);

    /// The new line's id, or the empty text when the chat is not connected and nothing went out.
    std::string PublishSomething(const std::string& topic, const ChatMessageObject& message);
    /// Subscribes now when connected, else once the connection is there; the history comes after the
    /// acknowledgement, then the lines heard meanwhile, and then `onSubscribed`, on the main thread.
    void RegisterSubscription(const std::string& topic, Action onSubscribed);
    void UnsubscribeFromTopic(const std::string& topic);
    void GetChatHistory(const std::string& topic, Action onFinish);

    bool IsSubscribedToTopic(const std::string& topic) const;

    static void Log(const std::string& text);

private:
    /// What the chat client's threads touch; it outlives the component while they run.
    struct Shared;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void HandOver(ChatMessage& message);
    /// Hands over what the topic held while its history was on its way, and holds nothing more for it.
    void ReleaseHeld(const std::string& topic);

    engine::Ref<Chat::ChatClient> _chatClient;
    std::map<std::string, MessageHandler> _onMessageReceivedActions;
    std::map<std::string, HistoryHandler> _onHistoryReceivedActions;
    std::map<std::string, Action> _onChatUnsubscribedActions;
    /// The topics whose history is awaited, with the lines heard on them meanwhile, in order.
    std::map<std::string, std::vector<ChatMessage>> _heldUntilHistory;
    std::shared_ptr<Shared> _shared;
};

}  // namespace quorrel::Chat
