/*
 * Joins the squad's chat topic to the chat window and the unread marks. InitializeChat registers
 * the topic of the player's squad with the controller, whose handlers bring history and live lines
 * to OnMessageReceived; there texts and names are filtered and the type decides what is shown.
 * Since others can publish on the room, most events are shown only after the squad's record, read
 * from the service, confirms them. Callbacks that may come late hold `_link` instead of the view,
 * and do nothing once OnDestroy has cleared it. `_connecting` tells a wait for the chat from a
 * popup that the view has closed itself.
 */
#include "game/clans/chat/chat_view.h"

#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/clans/chat/chat_client.h"
#include "game/clans/chat/chat_controller.h"
#include "game/clans/chat/chat_window.h"
#include "game/clans/chat/chat_window_view_item.h"
#include "game/clans/clan_roles.h"
#include "game/clans/clans_interactor.h"
#include "game/clans/view/clans_view.h"
#include "game/clans/words_black_list.h"
#include "game/core/app.h"
#include "game/core/main_queue_dispatcher.h"
#include "game/names/shown_names.h"
#include "game/services/config/remote_config.h"
#include "game/ui/dialogs/loading_popup.h"
#include "game/ui/profile/profile_player_info_view.h"
#include "game/ui/windows/control.h"
#include "widgets/localization.h"

namespace quorrel::Chat {
namespace {

const engine::Registered<ChatView> registered;

using Type = ChatMessageObject::ChatMessageType;
using Game::Clans::ClanInfoFull;
using Game::Clans::ClanPlayerBrief;

// Two retry delays of the client and a tenth more: a delay of 10 seconds would give a timeout of
// 22.
constexpr float ConnectTimeoutFactor = 2 * 1.1f;

/// Whether the record names the player as a member or as the owner.
bool InSquad(const ClanInfoFull& clan, const std::string& publicId) {
    return clan.IsMember(publicId) || (clan.Owner() && clan.Owner()->PublicId() == publicId);
}

std::string Filtered(const std::string& text) {
    // The shared pointer keeps the filter alive during the call. Without a filter the text passes
    // unchanged.
    const std::shared_ptr<WordsBlackList> filter = App::WordsBlackList.Shared();
    return filter ? filter->Filter(text) : text;
}

/// The same member with the name that others may read.
std::optional<ClanPlayerBrief> FilteredBrief(const std::optional<ClanPlayerBrief>& brief) {
    if (!brief) {
        return brief;
    }
    // The member is rebuilt from id, name and role alone; anything else the brief held is not
    // carried over. The role is written by name here, not as the number that a published line
    // carries.
    const engine::Json object = engine::Json::Object{
        {"public_id", brief->PublicId()}, {"name", Filtered(brief->Name())}, {"role", engine::EnumName(brief->Role())}};
    return ClanPlayerBrief(&object);
}

}  // namespace

void ChatView::Config::Describe(engine::Type<Config>& type) {
    type.Field("ShowChatNotification", &Config::ShowChatNotification);
}

const ChatView::Config ChatView::Config::Default{};

ChatView::Config ChatView::GetConfig() {
    return *Ovix::Modules::RemoteConfig::Get<Config>("ChatView", std::make_shared<Config>(Config::Default));
}

// The two required fields are used below without a null check, while the other scene references
// are tested before each use. Keep the two in step when a field changes.
void ChatView::Describe(engine::Type<ChatView>& type) {
    type.Field("chatWindow", &ChatView::_chatWindow).Required();
    type.Field("playerProfileTabSelector", &ChatView::_playerProfileTabSelector);
    type.Field("loadPopup", &ChatView::_loadPopup).Required();
    type.Field("menuCtrl", &ChatView::_menuCtrl);
    type.Field("unreadMessageTopBar", &ChatView::_unreadMessageTopBar);
    type.Field("unreadMessageChatTab", &ChatView::_unreadMessageChatTab);
    type.Field("joinMessageKey", &ChatView::_joinMessageKey);
    type.Field("leaveMessageKey", &ChatView::_leaveMessageKey);
    type.Field("promoteMessageKey", &ChatView::_promoteMessageKey);
    type.Field("demoteMessageKey", &ChatView::_demoteMessageKey);
    type.Method("ClearUnreadMessageFlags", &ChatView::ClearUnreadMessageFlags);
    type.Method("OnChatFinishConnecting", &ChatView::OnChatFinishConnecting);
}

void ChatView::SetChatController(ChatController* controller) {
    _chatController = controller;
}

void ChatView::SetClansView(ClansView* view) {
    // The old view's events are let go first, so that a replaced view can no longer disconnect the
    // chat. Passing null only detaches, which is what OnDestroy does.
    if (_clansView) {
        _clansView->OnLocalPlayerLeftClan.RemoveAll(this);
        _clansView->OnLeaveRequestStart.RemoveAll(this);
    }
    _clansView = view;
    if (_clansView) {
        _clansView->OnLocalPlayerLeftClan.Add(this, &ChatView::OnPlayerLeftClan);
        _clansView->OnLeaveRequestStart.Add(this, &ChatView::OnPlayerRequestedLeaveClan);
    }
}

void ChatView::SetClansInteractor(Game::Clans::ClansInteractor* interactor) {
    _clansInteractor = interactor;
}

void ChatView::OnCreate() {
    // Must come before anything is dispatched: the steps queued below find the view only through
    // the link.
    _link->view = this;
    App::OnDependenciesConfigured.Add(this, &ChatView::OnDependenciesConfigured);
    _chatWindow->OnResolveClanMembershipRequest.Add(this, &ChatView::OnResolveRequest);
    SetChatViewEnabled(false);
    _chatWindow->WillShow.Add(this, &ChatView::OnChatWindowWillShow);
    if (_playerProfileTabSelector) {
        _playerProfileTabSelector->OnTabChange.Add(this, &ChatView::OnTabChange);
    }
    _loadPopup->WillDismiss.Add(this, &ChatView::OnLoadPopupClosed);
}

void ChatView::OnDependenciesConfigured() {
    // A controller given through SetChatController beforehand is kept.
    if (!_chatController) {
        _chatController = App::ChatController();
    }
    InitializeChat();
    // InitializeChat has run by now, so each call tries the registration again, while the flag
    // keeps the handlers below from being added twice.
    if (!_chatController || !_chatController->ChatClient() || _listeningForLostConnection) {
        return;
    }
    ChatClient& client = *_chatController->ChatClient();
    const std::shared_ptr<Link> link = _link;
    // The acknowledgement can arrive on one of the client's threads. The handler therefore
    // captures only the link, and looks at the view in the dispatched step, on the main thread.
    client.OnClientSubscribedToTopic.Add(this, [link](int) {
        ChatClient::Log("OnClientSubscribedToTopic");
        Ovix::Core::MainQueueDispatcher::Dispatch([link] {
            if (link->view) {
                link->view->SetChatViewEnabled(true);
            }
        });
    });
    // A lost connection empties `_topic`, and the next connection registers the topic anew. The
    // controller reports the two in that order.
    _chatController->OnConnectedToChat.Add(this, &ChatView::InitializeChat);
    _chatController->OnDisconnectedFromChat.Add(this, &ChatView::OnConnectionLost);
    _listeningForLostConnection = true;
}

void ChatView::OnStart() {
    const engine::Ref<ChatClient> client = _chatController ? _chatController->ChatClient() : nullptr;
    // With notifications on, the chat connects at the start, because unread marks need lines to
    // arrive before the chat is opened. Otherwise the connection waits until a tab is opened.
    if (GetConfig().ShowChatNotification && client && !client->IsConnected()) {
        client->TryConnect();
        // There is no need to wait for the connection: the controller keeps the subscription until
        // the client is connected.
        InitializeChat();
    }
}

void ChatView::OnDisable() {
    if (_chatController) {
        _chatController->OnDisconnectedFromChat.RemoveAll(this);
    }
}

void ChatView::OnDestroy() {
    App::OnDependenciesConfigured.RemoveAll(this);
    if (_chatController) {
        _chatController->OnConnectedToChat.RemoveAll(this);
        _chatController->OnDisconnectedFromChat.RemoveAll(this);
        if (const engine::Ref<ChatClient> client = _chatController->ChatClient()) {
            client->OnClientSubscribedToTopic.Remove(this);
            client->Disconnect();
        }
    }
    SetClansView(nullptr);
    DisconnectFromChat();
    // Steps and answers still on their way share this link; from here on they find no view and do
    // nothing.
    _link->view = nullptr;
}

// Runs the step on the main queue, or drops it if the view has gone by then. The step gets the
// view as its argument and should not capture `this`.
void ChatView::DispatchToView(std::function<void(ChatView&)> step) const {
    Ovix::Core::MainQueueDispatcher::Dispatch([link = _link, step = std::move(step)] {
        if (link->view) {
            step(*link->view);
        }
    });
}

void ChatView::InitializeChat() {
    // Several events call this, some before the player's squad is known; such a call does nothing
    // and a later one completes the registration.
    if (!_clansInteractor || _clansInteractor->ClanPlayer().Clan().Id().empty() || Initialized() || !_chatController) {
        return;
    }
    _topic = ChatClient::GetClanTopic(_clansInteractor->ClanPlayer().Clan().Id());
    // Has to come before RegisterSubscription: it also erases the topic's list of held lines,
    // which the registration creates. In the other order, live lines would no longer wait for the
    // history.
    _chatController->CleanListenersForTopic(_topic);
    const std::shared_ptr<Link> link = _link;
    _chatController->RegisterSubscription(_topic, [link] {
        if (link->view) {
            link->view->OnSubscribed();
        }
    });
    // Setting the handlers after the registration loses nothing, because lines and
    // acknowledgements wait in the controller's queues until its next update.
    _chatController->SetOnMessageReceived(_topic, [link](ChatMessage& message) {
        if (link->view) {
            link->view->OnMessageReceived(message);
        }
    });
    _chatController->SetOnChatUnsubscribed(_topic, [link] {
        if (link->view) {
            link->view->OnUnsubscribed();
        }
    });
    _chatController->SetOnHistoryReceived(_topic, [link](std::vector<ChatMessage>& messages) {
        if (link->view) {
            link->view->OnChatHistoryReceived(messages);
        }
    });
}

std::string ChatView::SendChatMessage(const std::string& text) {
    if (_topic.empty()) {
        engine::Log::Error("Error: Couldn't send message, no topic set up");
        return "";
    }
    // The other overload neither filters nor checks the topic; a caller that uses it directly has
    // to do both.
    return SendChatMessage(Filtered(text), Type::Normal);
}

std::string ChatView::SendChatMessage(const std::string& text, ChatMessageObject::ChatMessageType type) {
    if (!_chatController || !_clansInteractor) {
        return "";
    }
    ChatMessageObject message;
    message.type = static_cast<int>(type);
    message.message = text;
    // Receivers use the id to find the sender in their squad's record and show the name given
    // there, not the one sent here.
    message.player = _clansInteractor->ClanPlayer();
    return _chatController->PublishSomething(_topic, message);
}

void ChatView::SetChatViewEnabled(bool enabled) {
    // The change goes through the main queue, so a caller must not count on the window having
    // changed when this returns.
    DispatchToView([enabled](ChatView& view) {
        view._chatWindow->SetDisconnected(!enabled);
        view._chatWindow->SetChatEnabled(enabled);
    });
}

void ChatView::Disconnect() {
    DisconnectFromChat();
    SetChatViewEnabled(false);
    _topic.clear();
    _chatWindow->ClearChat();
}

void ChatView::DisconnectFromChat() {
    // Emptied before anything else happens. A second call passes an empty topic, for which the
    // controller does nothing.
    const std::string topic = std::exchange(_topic, {});
    if (!_chatController) {
        return;
    }
    // Must precede the client's Disconnect, since the controller unsubscribes only while
    // connected.
    _chatController->UnsubscribeFromTopic(topic);
    if (const engine::Ref<ChatClient> client = _chatController->ChatClient()) {
        client->Disconnect();
        client->StopAllRoutines();
    }
}

void ChatView::ShowUnreadMarks(bool shown) {
    for (const engine::Ref<engine::SceneObject>& mark : {_unreadMessageTopBar, _unreadMessageChatTab}) {
        if (mark) {
            mark->SetActive(shown);
        }
    }
}

void ChatView::ClearUnreadMessageFlags() {
    if (!GetConfig().ShowChatNotification || !_clansInteractor) {
        return;
    }
    // Stores the time of the newest line received, not the present time; OnMessageReceived
    // compares later lines with it.
    _clansInteractor->ClanPlayer().SetLastViewedMessageTime(_lastReceivedMessage);
    ShowUnreadMarks(false);
}

void ChatView::OnChatFinishConnecting() {
    // Cleared before the popup is dismissed. Otherwise OnLoadPopupClosed would take the closing
    // for the player giving up, and leave the menu. The timeout and the history's arrival keep the
    // same order.
    _connecting = false;
    _loadPopup->Dismiss();
}

void ChatView::OnTabChange(UITab* tab) {
    if (tab) {
        OnClanContextOpened();
    }
}

void ChatView::OnClanContextOpened() {
    const engine::Ref<ChatClient> client = _chatController ? _chatController->ChatClient() : nullptr;
    if (client && !client->IsConnected()) {
        // Covers a chat that was not connected at the start, and one whose connection has ended
        // since.
        client->TryConnect();
        InitializeChat();
    }
}

void ChatView::OnChatWindowWillShow(Menu::Window&) {
    const engine::Ref<ChatClient> client = _chatController ? _chatController->ChatClient() : nullptr;
    if (client && !client->IsConnected()) {
        OnChatConnectStart();
    }
}

void ChatView::OnChatConnectStart() {
    _loadPopup->Show(true, false);
    _connecting = true;
    // A timer left from an earlier attempt would otherwise end this one too soon.
    _timeoutCo.Stop();
    _timeoutCo = Start(CheckMQQTConnectionTimeout());
}

engine::Routine ChatView::CheckMQQTConnectionTimeout() {
    co_await engine::Seconds(ChatClient::CHAT_CONNECT_RETRY_DELAY * ConnectTimeoutFactor);
    // Still set only if neither the history, nor OnChatFinishConnecting, nor the player has ended
    // the wait in the meantime.
    if (_connecting) {
        _connecting = false;
        _loadPopup->Dismiss();
        SetChatViewEnabled(false);
    }
}

void ChatView::OnLoadPopupClosed(Menu::Window&) {
    // Still set here means that the popup closed without the view's doing, so the wait is given up
    // and the menu goes back.
    if (_connecting) {
        _connecting = false;
        if (_menuCtrl) {
            _menuCtrl->GoBack();
        }
    }
}

void ChatView::OnSubscribed() {
    SetChatViewEnabled(true);
}

void ChatView::OnUnsubscribed() {
    SetChatViewEnabled(false);
}

void ChatView::OnChatHistoryReceived(std::vector<ChatMessage>& messages) {
    const engine::Ref<ChatClient> client = _chatController ? _chatController->ChatClient() : nullptr;
    // The connection may have ended while the history was on its way; its lines would then fill a
    // window that has been cleared.
    if (!client || !client->IsConnected()) {
        return;
    }
    // Lets OnMessageReceived tell an old departure of the local player from one that happens now.
    _receivingHistory = true;
    engine::Log::Info("Received history");
    // Walked from the back, because the history lists the newest line first and the window is to
    // get the oldest first: entries C, B, A are added as A, B, C.
    for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
        OnMessageReceived(*message);
    }
    _receivingHistory = false;
    if (_connecting) {
        _connecting = false;
        _loadPopup->Dismiss();
    }
}

void ChatView::OnConnectionLost() {
    SetChatViewEnabled(false);
    // Unlike Disconnect, this unsubscribes nothing, as the connection is already gone. The empty
    // topic makes way for the registration on the next connection.
    _topic.clear();
    _chatWindow->ClearChat();
}

void ChatView::OnResolveRequest(bool allow, ChatWindowViewItem* row) {
    if (!row) {
        return;
    }
    // Comes first, so that a second tap cannot send another answer for the same request.
    row->SetButtonsEnabled(false);
    if (!row->ChatData || !row->ChatData->Message().player) {
        engine::Log::Error("Null Chat Data");
        return;
    }
    if (!_clansView) {
        return;
    }
    const auto action = allow ? Game::Clans::ClanMemberShipActions::Approve : Game::Clans::ClanMemberShipActions::Deny;
    _clansView->ResolveMembershipRequest(row->ChatData->Message().player->PublicId(), action, [allow](bool result) {
        engine::Log::Info("{}{}", allow ? "Membership Approved:" : "Membership Denied:", result ? "True" : "False");
    });
}

void ChatView::OnPlayerRequestedLeaveClan() {
    Disconnect();
    if (GetConfig().ShowChatNotification) {
        // The marks would point to lines of a room that the player is leaving.
        ShowUnreadMarks(false);
    }
}

void ChatView::OnPlayerLeftClan(bool) {
    Disconnect();
    _chatWindow->SetDisconnected(true);
    _chatWindow->ClearChat();
}

void ChatView::AddSystemLine(ChatMessage& message, const std::string& text) {
    // Replaces whatever text the event was published with, so a sender cannot put words of its own
    // into a system line.
    message.Message().message = text;
    _chatWindow->AddChatItem(message);
}

// Takes history and live lines alike, and changes the message in place. Types without a branch
// below, such as ClanUpdated or MembershipDenied, end without a row. Rows that need the service's
// answer are added after this has returned.
void ChatView::OnMessageReceived(ChatMessage& chat) {
    if (!_clansInteractor || !_clansInteractor->PlayerClanInfo()) {
        return;
    }
    const Game::Clans::ClanInfoFull& clan = *_clansInteractor->PlayerClanInfo();
    ChatMessageObject& message = chat.Message();
    message.message = Filtered(message.message);
    message.player = FilteredBrief(message.player);
    message.newOwner = FilteredBrief(message.newOwner);
    if (static_cast<Type>(message.type) == Type::Normal && ShowsNothing(message.message)) {
        // It would be an empty row, and marks nothing unread: no game sends one.
        engine::Log::Warning("[ChatView] a chat line that shows nothing: skipped");
        return;
    }

    if (GetConfig().ShowChatNotification) {
        // The message holds local time, while the two times it is compared with are kept in UTC.
        const engine::DateTime at = message.TimeStamp().ToUniversalTime();
        // Only moves forward, so an older line that arrives late cannot set it back.
        if (at > _lastReceivedMessage) {
            _lastReceivedMessage = at;
        }
        if (_clansInteractor->ClanPlayer().LastViewedMessageTime() < at) {
            // With the window open the line counts as seen at once. If 12:05 is stored as viewed,
            // a line of 12:04 marks nothing and one of 12:06 does.
            if (_chatWindow->Owner().IsActive()) {
                _clansInteractor->ClanPlayer().SetLastViewedMessageTime(_lastReceivedMessage);
            } else {
                ShowUnreadMarks(true);
            }
        }
    }

    const auto type = static_cast<Type>(message.type);
    const bool autoJoin = clan.AutoJoin();
    // Every event below is about a member; one that names none is not to be trusted, or shown.
    const bool aboutMember = type == Type::MembershipCreated || type == Type::MembershipApproved ||
                             type == Type::MemberPromoted || type == Type::MemberDemoted || type == Type::MemberLeft;
    if (aboutMember && !message.player) {
        engine::Log::Warning("[ChatView] a clan event of type {} names no member: skipped", message.type);
        return;
    }

    if (type == Type::Normal) {
        // Anyone on the broker may publish on the room: a line shows only under a member's id, as the squad's record
        // has it, read again when the one at hand does not name the sender yet.
        // The line shows under the sender's name in that record, whatever name the line itself gives.
        const std::string id = message.player ? message.player->PublicId() : std::string();
        // Captures a copy of the id, because the check may run only when the service answers,
        // after `chat` has gone.
        const auto fromMember = [id](const ClanInfoFull& now) { return !id.empty() && InSquad(now, id); };
        const auto show = [id](ChatView& view, ChatMessage& line, const ClanInfoFull& now) {
            line.Message().player->SetName(Filtered(now.GetMember(id)->Name()));
            view._chatWindow->AddChatItem(line);
        };
        if (fromMember(clan)) {
            show(*this, chat, clan);
        } else if (id.empty()) {
            engine::Log::Warning("[ChatView] a chat line that names no sender: skipped");
        } else {
            ShowOnceConfirmed(chat, fromMember, show);
        }
    } else if (type == Type::MembershipCreated && !autoJoin && !clan.IsMember(message.player->PublicId())) {
        // A request to join a squad without auto-join. In the history, a request granted since
        // then fails the membership test above and leaves no row.
        const ClanRoles role = _clansInteractor->LocalPlayerRole();
        const bool canResolve = (role == ClanRoles::Official || role == ClanRoles::Owner) &&
                                !(message.requestor && clan.IsMember(message.requestor->PublicId()));
        _chatWindow->AddJoinClanRequest(chat, canResolve);
    } else if ((type == Type::MembershipApproved && !autoJoin) || (type == Type::MembershipCreated && autoJoin)) {
        // Both cases mean that the player has joined: by approval, or at once under auto-join. An
        // approval under auto-join shows nothing, so one join does not give two lines.
        const std::string id = message.player->PublicId();
        ShowOnceConfirmed(
            chat, [id](const ClanInfoFull& now) { return InSquad(now, id); },
            [](ChatView& view, ChatMessage& line, const ClanInfoFull&) {
                if (view._clansView) {
                    view._clansView->ClearLocalPlayerClanCache();
                }
                view.AddSystemLine(line, widgets::Localization::Get(view._joinMessageKey));
            });
    } else if (type == Type::MemberLeft) {
        const bool local = message.player->PublicId() == _clansInteractor->ClanPlayer().PublicId();
        if (local && !_receivingHistory) {
            // Anyone may publish this: the service decides whether the player was really removed.
            ChatMessage line = chat;
            line.Message().message = widgets::Localization::Get(_leaveMessageKey);
            const std::shared_ptr<Link> link = _link;
            _clansInteractor->RetrievePlayer(
                [link, line](bool success, const Game::Clans::ClanPlayerDataFull& record) {
                    // A failed request, or a record that still has a squad, shows nothing and
                    // leaves the clans view alone.
                    if (link->view && success && !record.HasMembershipInClan()) {
                        link->view->_chatWindow->AddChatItem(line);
                        if (link->view->_clansView) {
                            link->view->_clansView->OnLocalPlayerKickedFromClan();
                        }
                    }
                },
                true);
            return;
        }
        // The local player's own departure also gets here when it comes with the history. A player
        // who has since rejoined is in the record, so that line is dropped.
        const std::string id = message.player->PublicId();
        ShowOnceConfirmed(
            chat, [id](const ClanInfoFull& now) { return !InSquad(now, id); },
            [local, id](ChatView& view, ChatMessage& line, const ClanInfoFull&) {
                if (!local && view._clansView) {
                    view._clansView->OnMemberLeftClan(id);
                }
                view.AddSystemLine(line, widgets::Localization::Get(view._leaveMessageKey));
            });
    } else if (type == Type::MemberPromoted || type == Type::MemberDemoted) {
        const std::string id = message.player->PublicId();
        const ClanRoles role = message.player->Role();
        ShowOnceConfirmed(
            chat,
            [id, role](const ClanInfoFull& now) {
                // The role is compared with the record of today, not of the event's time. For a
                // member promoted and later demoted, only the demotion in the history matches and
                // is shown.
                const Game::Clans::ClanPlayerData* member = now.GetMember(id);
                return member && member->Role() == role;
            },
            [type, role](ChatView& view, ChatMessage& line, const ClanInfoFull&) {
                if (view._clansView) {
                    view._clansView->ClearLocalPlayerClanCache();
                }
                const std::string& key =
                    type == Type::MemberPromoted ? view._promoteMessageKey : view._demoteMessageKey;
                view.AddSystemLine(line, widgets::Localization::Format(key, VantorUtils::GetLocalizedRole(role)));
            });
    } else if (type == Type::ClanOwnerLeft) {
        if (!message.newOwner) {
            engine::Log::Warning("[ChatView] a change of squad leader names no new leader: skipped");
            return;
        }
        // The row is then about the new leader, whose name has already been filtered above.
        message.player = message.newOwner;
        const std::string id = message.newOwner->PublicId();
        ShowOnceConfirmed(
            chat, [id](const ClanInfoFull& now) { return now.Owner() && now.Owner()->PublicId() == id; },
            [](ChatView& view, ChatMessage& line, const ClanInfoFull&) {
                if (view._clansView) {
                    view._clansView->ClearLocalPlayerClanCache();
                }
                view.AddSystemLine(line, widgets::Localization::Get("ClanChatMsgNewOwner"));
            });
    }
}

// Asks the service for the squad's record, and runs `show` only if `confirms` accepts it. Both run
// after this has returned, so they must capture values and no references to the message. Each call
// makes its own request, and the caller must have checked `_clansInteractor`.
void ChatView::ShowOnceConfirmed(const ChatMessage& event, std::function<bool(const ClanInfoFull&)> confirms,
                                 std::function<void(ChatView&, ChatMessage&, const ClanInfoFull&)> show) {
    // Anyone on the room may publish an event: the squad's record, read again from the service, says whether it
    // happened.
    const std::string clanId = _clansInteractor->ClanPlayer().Clan().Id();
    const std::shared_ptr<Link> link = _link;
    _clansInteractor->GetClanInfo(clanId, [link, clanId, event, confirms = std::move(confirms), show = std::move(show)](
                                              bool success, const std::optional<ClanInfoFull>& now) {
        if (!link->view) {
            return;
        }
        // A failed request, an empty answer or another squad's record counts as no confirmation.
        // The line is then dropped for good, not tried again.
        if (!success || !now || now->ClanId() != clanId || !confirms(*now)) {
            engine::Log::Warning(
                "[ChatView] a squad event of type {} that the squad's record does not bear out: skipped",
                event.Message().type);
            return;
        }
        // The captured event is const inside the callback, and `show` writes the name or text into
        // the line, so it gets its own copy.
        ChatMessage line = event;
        show(*link->view, line, *now);
    });
}

}  // namespace quorrel::Chat
