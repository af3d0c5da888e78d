#pragma once

#include <concepts>
#include <deque>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/format.h"
#include "game/core/audio/audio_clip_info.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Label;
}

// The flag `split` is constrained below, since a string literal would otherwise convert to it sooner than to a key.

namespace quorrel::Menu {

/// What the dialogs share: a title and a text, their sounds, and a time for which they cannot be closed.
class Dialog : public PopupWindow {
public:
    static void Describe(engine::Type<Dialog>& type);

protected:
    void OnEnable() override;
    virtual void SetTexts(const std::string& title, const std::string& content);
    void SetKeys(std::string_view titleKey, std::string_view contentKey);
    void StartViewTimer();

    Framework::AudioClipInfo _okSound;

private:
    engine::Routine RunViewTimer();

    engine::Ref<widgets::Label> _title;
    engine::Ref<widgets::Label> _content;
    float _minViewTime = 0.0f;  // real seconds
    Framework::AudioClipInfo _openSound;
    engine::RoutineHandle _viewTimer;
};

/// A message with one button. A message given while another is on view waits its turn, and shows once that one has
/// gone, so that no message overwrites one that the player has not read yet.
class DialogPopup : public Dialog {
public:
    static void Describe(engine::Type<DialogPopup>& type);

    /// With `split` the text is "title|body"; without, there is no title.
    void SetInfo(std::string_view contentKey, std::same_as<bool> auto split) { SetMessage(contentKey, split); }
    void SetInfo(std::string_view titleKey, std::string_view contentKey) { SetKeys(titleKey, contentKey); }

    /// A text, not a key: "title|body".
    void SetSplitText(const std::string& text);
    /// Shows the split text of that key, and hides `object` until the dialog has gone or the routine is stopped.
    engine::Routine ShowInPlaceOf(engine::Ref<engine::SceneObject> object, std::string contentKey);

    virtual void OnClose();

protected:
    void SetTexts(const std::string& title, const std::string& content) override;
    void OnDisable() override;

private:
    struct Message {
        std::string title;
        std::string content;
        bool operator==(const Message&) const = default;
    };

    void SetMessage(std::string_view contentKey, bool split);
    void ShowNext();

    Message _shown;
    std::deque<Message> _waiting;
    bool _nextCalled = false;
};

/// A message that cannot be closed until it has been on view for its minimum time, which must be above 0.
class NoBossDialogPopup : public DialogPopup {
public:
    /// Texts, not keys.
    void SetInfoManual(const std::string& title, const std::string& content) { SetTexts(title, content); }

    void OnClose() override;

private:
    /// On view already, its text changes in place, and its time on view starts again.
    void SetTexts(const std::string& title, const std::string& content) override;
};

/// A question with two buttons. Fill it, show it, and either listen or wait until it is inactive and read `Result`.
/// A split text is "title|body", which leaves the buttons as they were, "title|ok|body" or "title|ok|cancel|body".
class ButtonDialogPopup : public Dialog {
public:
    enum class ResultType { None = 0, Confirm = 1, Cancel = 2 };

    static void Describe(engine::Type<ButtonDialogPopup>& type);

    /// Neither is raised by the back key.
    engine::Event<> Confirm;
    engine::Event<> Cancel;

    /// The arguments fill the whole text, before it is split.
    template <class... Arguments>
    void SetInfo(std::string_view contentKey, std::same_as<bool> auto split, const Arguments&... arguments) {
        SetQuestion(contentKey, split, std::array<engine::FormatArgument, sizeof...(Arguments)>{arguments...});
    }
    /// Always splits, and the arguments fill the body alone.
    template <class... Arguments>
    void SetInfoFormat(std::string_view contentKey, const Arguments&... arguments) {
        SetSplitQuestion(contentKey, std::array<engine::FormatArgument, sizeof...(Arguments)>{arguments...});
    }
    void SetInfo(std::string_view titleKey, std::string_view contentKey) { SetKeys(titleKey, contentKey); }

    /// None until a button is pressed; it lasts until the dialog is next shown.
    ResultType Result() const { return _popupResult; }

    /// The handlers of the OK and the cancel button.
    void OnUpgrade();
    void OnClose();

private:
    struct Texts {
        std::string title;
        std::string content;
    };

    void OnEnable() override;
    void SetQuestion(std::string_view contentKey, bool split, std::span<const engine::FormatArgument> arguments);
    void SetSplitQuestion(std::string_view contentKey, std::span<const engine::FormatArgument> arguments);
    /// Labels the buttons, and gives the remaining parts.
    Texts TakeButtonTexts(const std::string& text);
    void Answer(ResultType result, const Framework::AudioClipInfo& sound, const engine::Event<>& event);

    engine::Ref<widgets::Label> _buttonOk;
    engine::Ref<widgets::Label> _buttonCancelLabel;
    engine::Ref<engine::SceneObject> _buttonCancel;
    Framework::AudioClipInfo _cancelSound;
    ResultType _popupResult = ResultType::None;
};

/// Asks whether to leave the game.
class QuitConfirm : public PopupWindow {
public:
    static void Describe(engine::Type<QuitConfirm>& type);

    void Confirm();
};

}  // namespace quorrel::Menu
