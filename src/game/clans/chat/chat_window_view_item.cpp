/*
 * Fills one row of the chat list and sizes it to its text. SetData writes the labels, marks the
 * row as a text line or a join request, and calls FitToText, which stretches the row but never
 * below its authored height. OnUpdate repeats the fit when the row's width changes. Accept and
 * Deny pass the row to the ChatWindow above it, and PoolReset empties the row for its next use.
 */
#include "game/clans/chat/chat_window_view_item.h"

#include <algorithm>

#include "engine/base/scalar.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/clans/chat/chat_window.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/layout/table.h"
#include "widgets/sprite.h"

namespace quorrel::Chat {
namespace {

const engine::Registered<ChatWindowViewItem> registered;

/// Below the line's last text, in interface units.
constexpr float BottomMargin = 8.0f;

}  // namespace

// The name and text labels are used without a check and so are Required; the time label,
// background and buttons may be left unset.
void ChatWindowViewItem::Describe(engine::Type<ChatWindowViewItem>& type) {
    type.Field("type", &ChatWindowViewItem::_type);
    type.Field("mainColor", &ChatWindowViewItem::_mainColor);
    type.Field("secondaryColor", &ChatWindowViewItem::_secondaryColor);
    type.Field("spriteBg", &ChatWindowViewItem::_spriteBg);
    type.Field("labelChatText", &ChatWindowViewItem::_labelChatText).Required();
    type.Field("labelPlayerName", &ChatWindowViewItem::_labelPlayerName).Required();
    type.Field("labelTime", &ChatWindowViewItem::_labelTime);
    type.Field("dateTimeFormat", &ChatWindowViewItem::_dateTimeFormat);
    type.Field("acceptButton", &ChatWindowViewItem::_acceptButton);
    type.Field("denyButton", &ChatWindowViewItem::_denyButton);
    type.Method("Accept", &ChatWindowViewItem::Accept);
    type.Method("Deny", &ChatWindowViewItem::Deny);
}

void ChatWindowViewItem::OnCreate() {
    if (const engine::Ref<widgets::Widget> row = Get<widgets::Widget>()) {
        // Read before any fit changes the height, so it remains the row's lower limit however
        // often the row is reused.
        _authoredHeight = row->Height();
    }
}

void ChatWindowViewItem::OnUpdate() {
    const engine::Ref<widgets::Widget> row = Get<widgets::Widget>();
    // A new width can wrap the text differently. FitToText records the width it worked with, which
    // keeps this from running again each frame.
    if (row && row->Width() != _fittedWidth) {
        FitToText();
        if (const engine::Ref<widgets::Table> list = Owner().Parent()->Get<widgets::Table>()) {
            // A changed height shifts the rows around this one, so the parent table has to lay
            // them out again.
            list->RepositionLater();
        }
    }
}

void ChatWindowViewItem::FitToText() {
    const engine::Ref<widgets::Widget> row = Get<widgets::Widget>();
    if (!row) {
        return;
    }
    // Both anchors are brought up to date first, since the rectangles read below depend on them.
    row->UpdateAnchors();
    _labelChatText->UpdateAnchors();
    const engine::Rect rect = row->RectIn(&Owner());
    const engine::Rect text = _labelChatText->RectIn(&Owner());
    // Distance from the row's top to the text's lower edge, plus the margin. With the top at 0 and
    // the text ending at -42.3, this gives 50.3, rounded up to 51; an authored height of 60 would
    // win over it.
    const float needed = rect.YMax() - text.y + BottomMargin;
    row->SetHeight(std::max(_authoredHeight, engine::CeilToInt(needed)));
    _fittedWidth = row->Width();
    // The labels are anchored again because the row's height has just changed.
    for (const engine::Ref<widgets::Label>& label : {_labelPlayerName, _labelChatText, _labelTime}) {
        if (label) {
            label->UpdateAnchors();
        }
    }
}

void ChatWindowViewItem::Accept() {
    // The window is looked up at each press, so a row outside any ChatWindow simply ignores it.
    if (const engine::Ref<ChatWindow> window = Owner().GetInParents<ChatWindow>()) {
        window->OnAcceptRequest(this);
    }
}

void ChatWindowViewItem::Deny() {
    if (const engine::Ref<ChatWindow> window = Owner().GetInParents<ChatWindow>()) {
        window->OnDenyRequest(this);
    }
}

void ChatWindowViewItem::SetData(const std::string& name, const std::string& text, engine::DateTime date) {
    // What a player wrote may turn text round, but only its own.
    _labelPlayerName->SetText(engine::WithBidiClosed(name));
    _labelChatText->SetText(engine::WithBidiClosed(text));
    if (_labelTime) {
        _labelTime->SetText(engine::ToText(date, _dateTimeFormat));
    }
    _type = ChatItemType::Text;
    FitToText();
}

// Without a date the time label is not written; PoolReset has already emptied it on a reused row.
void ChatWindowViewItem::SetData(const std::string& name, const std::string& text) {
    _labelPlayerName->SetText(engine::WithBidiClosed(name));
    _labelChatText->SetText(engine::WithBidiClosed(text));
    _type = ChatItemType::ClanJoinRequest;
    FitToText();
}

void ChatWindowViewItem::SetButtonsEnabled(bool enabled) {
    for (const engine::Ref<widgets::Button>& button : {_acceptButton, _denyButton}) {
        if (button) {
            button->SetEnabled(enabled);
        }
    }
}

void ChatWindowViewItem::SetBgColor(bool secondary) {
    if (_spriteBg) {
        _spriteBg->SetColor(secondary ? _secondaryColor : _mainColor);
    }
}

// Clears the texts and the kept message so that a reused row cannot show or answer for an earlier
// one. Height, colour and button state are left alone, as they are set again when the row is next
// filled and added.
void ChatWindowViewItem::PoolReset(engine::SceneObject&) {
    for (const engine::Ref<widgets::Label>& label : {_labelPlayerName, _labelChatText, _labelTime}) {
        if (label) {
            label->SetText("");
        }
    }
    ChatData.reset();
}

}  // namespace quorrel::Chat
