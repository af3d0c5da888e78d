#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "game/clans/chat/chat_message.h"
#include "game/core/pools/scene_object_pool.h"

namespace widgets {
class Button;
class Label;
class Sprite;
}  // namespace widgets

namespace quorrel::Chat {

/// One row of the chat: a line with its sender and time, or a request to join with accept and deny buttons. Rows come
/// from the window's pool and go back to it; a row given back is emptied. A row grows from its authored height to
/// show the whole line, and draws nothing outside itself.
class ChatWindowViewItem : public engine::Component, public Framework::SceneObjectPool::IPoolable {
public:
    enum class ChatItemType { Text = 0, ClanJoinRequest = 1 };

    static void Describe(engine::Type<ChatWindowViewItem>& type);

    ChatItemType ItemType() const { return _type; }
    void SetItemType(ChatItemType type) { _type = type; }

    void SetData(const std::string& name, const std::string& text, engine::DateTime date);
    void SetData(const std::string& name, const std::string& text);
    void SetButtonsEnabled(bool enabled);
    void SetBgColor(bool secondary);
    /// The row's buttons: they ask the window above it to resolve the request.
    void Accept();
    void Deny();

    /// The request of a join-request row.
    std::optional<ChatMessage> ChatData;
    Framework::SceneObjectPool* Pool = nullptr;

    void SetPool(Framework::SceneObjectPool* pool) override { Pool = pool; }
    void PoolReset(engine::SceneObject& original) override;

private:
    void OnCreate() override;
    /// Follows a change of the list's width.
    void OnUpdate() override;
    /// Makes the row as tall as its line needs, at least its authored height.
    void FitToText();

    ChatItemType _type = ChatItemType::Text;
    engine::Color _mainColor;
    engine::Color _secondaryColor;
    engine::Ref<widgets::Sprite> _spriteBg;
    engine::Ref<widgets::Label> _labelChatText;
    engine::Ref<widgets::Label> _labelPlayerName;
    engine::Ref<widgets::Label> _labelTime;
    std::string _dateTimeFormat = "HH:mm";
    engine::Ref<widgets::Button> _acceptButton;
    engine::Ref<widgets::Button> _denyButton;
    int _authoredHeight = 0;
    int _fittedWidth = -1;
};

}  // namespace quorrel::Chat
