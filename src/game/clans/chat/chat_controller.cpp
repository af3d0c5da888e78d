#include "game/clans/chat/chat_controller.h"

#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/clans/chat/chat_client.h"

namespace quorrel::Chat {
namespace {

const engine::Registered<ChatController> registered;

template <class Work>
void Guarded(const Work& work) {
    try {
        work();
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
    }
}

}  // namespace

struct ChatController::Shared {
    /// Guards the subscription tables below; taken alone, never while one of the two lists' locks is held.
    std::recursive_mutex subscriptionsLock;
    std::vector<std::pair<std::string, Action>> subscribeTopicsWhenConnected;
    std::map<int, std::string> topicMessageIds;
    std::map<std::string, bool> isSubscribedToTopic;
    std::map<std::string, Action> onSubscribedToTopic;

    std::mutex messagesLock;
    /// Topics and payloads as they came, read on the main thread.
    std::vector<std::pair<std::string, std::string>> messages;
    std::mutex actionsLock;
    std::vector<Action> mainThreadActions;

    void Queue(Action action) {
        const std::scoped_lock held(actionsLock);
        mainThreadActions.push_back(std::move(action));
    }
};

void ChatController::Describe(engine::Type<ChatController>& type) {
    type.Field("chatClient", &ChatController::_chatClient).Required();
}

void ChatController::Log(const std::string& text) {
    engine::Log::Info("[ChatController]{}", text);
}

void ChatController::OnCreate() {
    _shared = std::make_shared<Shared>();
}

void ChatController::OnEnable() {
    if (!_chatClient) {
        return;
    }
    // A raise under way may reach a handler after `OnDisable` has removed it, and after the client has gone: the
    // handlers hold the shared part, and reach the client through its subscriber alone. `self` only travels to the
    // main thread, where this controller's own step runs it.
    const std::shared_ptr<Shared> shared = _shared;
    ChatController* self = this;
    _chatClient->OnClientConnected.Add(self, [shared, self, subscribe = _chatClient->Subscriber()] {
        std::vector<std::pair<std::string, Action>> pending;
        {
            const std::scoped_lock held(shared->subscriptionsLock);
            pending.swap(shared->subscribeTopicsWhenConnected);
            for (auto& [topic, action] : pending) {
                Log("Subscribing to " + topic);
                const int id = subscribe(topic);
                shared->topicMessageIds[id] = topic;
                shared->onSubscribedToTopic[topic] = std::move(action);
            }
        }
        // The queued step runs in this controller's own frame step, on the main thread.
        shared->Queue([self] { self->OnConnectedToChat(); });
    });
    _chatClient->OnClientConnectionLost.Add(self, [shared, self] {
        {
            const std::scoped_lock held(shared->subscriptionsLock);
            for (auto& [topic, subscribed] : shared->isSubscribedToTopic) {
                subscribed = false;
            }
        }
        // Through the same queue as the connection's report, so that the two reach the main thread in order.
        shared->Queue([self] { self->OnDisconnectedFromChat(); });
    });
    _chatClient->OnMessageReceived.Add(self, [shared](const std::string& payload, const std::string& topic) {
        const std::scoped_lock held(shared->messagesLock);
        shared->messages.emplace_back(topic, payload);
    });
    _chatClient->OnClientSubscribedToTopic.Add(self, [shared, self](int id) {
        std::string topic;
        Action onSubscribed;
        {
            const std::scoped_lock held(shared->subscriptionsLock);
            const auto found = shared->topicMessageIds.find(id);
            if (found == shared->topicMessageIds.end()) {
                return;
            }
            topic = found->second;
            shared->isSubscribedToTopic[topic] = true;
            if (const auto action = shared->onSubscribedToTopic.find(topic);
                action != shared->onSubscribedToTopic.end()) {
                onSubscribed = action->second;
            }
        }
        shared->Queue([self, topic, onSubscribed] { self->GetChatHistory(topic, onSubscribed); });
    });
}

void ChatController::OnDisable() {
    if (_chatClient) {
        _chatClient->OnClientConnected.Remove(this);
        _chatClient->OnClientConnectionLost.Remove(this);
        _chatClient->OnMessageReceived.Remove(this);
        _chatClient->OnClientSubscribedToTopic.Remove(this);
    }
}

void ChatController::OnUpdate() {
    // Taken out under the lock and run outside it, each guarded, so that a handler that fails neither blocks the
    // client's threads nor comes back the next frame.
    std::vector<std::pair<std::string, std::string>> messages;
    {
        const std::scoped_lock held(_shared->messagesLock);
        messages.swap(_shared->messages);
    }
    for (auto& [topic, payload] : messages) {
        std::optional<ChatMessageObject> read = ParseMessageJson(payload);
        if (!read) {
            continue;
        }
        ChatMessage message(std::move(topic), std::move(*read));
        // The broker sends a topic's lines from the subscription on, the history is asked for only after its
        // acknowledgement: what comes before the history may be newer than all of it.
        if (const auto held = _heldUntilHistory.find(message.Topic()); held != _heldUntilHistory.end()) {
            held->second.push_back(std::move(message));
            continue;
        }
        HandOver(message);
    }
    std::vector<Action> actions;
    {
        const std::scoped_lock held(_shared->actionsLock);
        actions.swap(_shared->mainThreadActions);
    }
    for (const Action& action : actions) {
        if (action) {
            Guarded(action);
        }
    }
}

void ChatController::HandOver(ChatMessage& message) {
    const auto handler = _onMessageReceivedActions.find(message.Topic());
    if (handler != _onMessageReceivedActions.end() && handler->second) {
        const MessageHandler run = handler->second;
        Guarded([&] { run(message); });
    }
}

void ChatController::ReleaseHeld(const std::string& topic) {
    const auto held = _heldUntilHistory.find(topic);
    if (held == _heldUntilHistory.end()) {
        return;
    }
    std::vector<ChatMessage> lines = std::move(held->second);
    _heldUntilHistory.erase(held);
    for (ChatMessage& line : lines) {
        HandOver(line);
    }
}

void ChatController::SetOnMessageReceived(const std::string& topic, MessageHandler handler) {
    _onMessageReceivedActions[topic] = std::move(handler);
}

void ChatController::SetOnHistoryReceived(const std::string& topic, HistoryHandler handler) {
    _onHistoryReceivedActions[topic] = std::move(handler);
}

void ChatController::SetOnChatUnsubscribed(const std::string& topic, Action action) {
    _onChatUnsubscribedActions[topic] = std::move(action);
}

void ChatController::CleanListenersForTopic(const std::string& topic) {
    _heldUntilHistory.erase(topic);
    _onMessageReceivedActions.erase(topic);
    _onHistoryReceivedActions.erase(topic);
    _onChatUnsubscribedActions.erase(topic);
}

std::string ChatController::PublishSomething(const std::string& topic, const ChatMessageObject& message) {
    if (!_chatClient || !_chatClient->IsConnectedInternal()) {
        return "";
    }
    const engine::Json json = CreateMessageJson(message);
    _chatClient->Publish(topic, json.Dump(), false);
    return json["id"].AsString();
}

void ChatController::RegisterSubscription(const std::string& topic, Action onSubscribed) {
    // The history that this subscription brings covers what was said before it.
    _heldUntilHistory[topic].clear();
    const std::scoped_lock held(_shared->subscriptionsLock);
    if (_chatClient && _chatClient->IsConnectedInternal()) {
        Log("Subscribing to " + topic);
        const int id = _chatClient->Subscribe(topic);
        _shared->topicMessageIds[id] = topic;
        _shared->onSubscribedToTopic[topic] = std::move(onSubscribed);
    } else {
        _shared->subscribeTopicsWhenConnected.emplace_back(topic, std::move(onSubscribed));
    }
}

bool ChatController::IsSubscribedToTopic(const std::string& topic) const {
    const std::scoped_lock held(_shared->subscriptionsLock);
    const auto found = _shared->isSubscribedToTopic.find(topic);
    return found != _shared->isSubscribedToTopic.end() && found->second;
}

void ChatController::UnsubscribeFromTopic(const std::string& topic) {
    if (!_chatClient || !_chatClient->IsConnectedInternal() || topic.empty()) {
        return;
    }
    {
        const std::scoped_lock held(_shared->subscriptionsLock);
        const auto found = _shared->isSubscribedToTopic.find(topic);
        if (found == _shared->isSubscribedToTopic.end() || !found->second) {
            return;
        }
        _chatClient->Unsubscribe({topic});
        found->second = false;
    }
    _heldUntilHistory.erase(topic);
    Log("unsubscribed from topic " + topic);
    if (const auto action = _onChatUnsubscribedActions.find(topic); action != _onChatUnsubscribedActions.end()) {
        _shared->Queue(action->second);
    }
}

void ChatController::GetChatHistory(const std::string& topic, Action onFinish) {
    // The queue lives in the shared part: what waits in it holds that part weakly, or the two would keep each other.
    const std::weak_ptr<Shared> weak = _shared;
    _shared->Queue([this, topic, onFinish, weak] {
        const std::shared_ptr<Shared> shared = weak.lock();
        if (!shared || !_chatClient) {
            return;
        }
        // The request is the client's, and may end after this controller has gone.
        const engine::Ref<ChatController> self(this);
        _chatClient->GetChatHistory(
            topic,
            [self, topic, onFinish, shared](std::vector<ChatMessage> messages) {
                if (!self) {
                    return;
                }
                if (const auto handler = self->_onHistoryReceivedActions.find(topic);
                    handler != self->_onHistoryReceivedActions.end() && handler->second) {
                    Guarded([&] { handler->second(messages); });
                }
                self->ReleaseHeld(topic);
                if (onFinish) {
                    shared->Queue(onFinish);
                }
            },
            [self, topic] {
                if (self) {
                    self->ReleaseHeld(topic);
                }
            });
    });
}

}  // namespace quorrel::Chat
