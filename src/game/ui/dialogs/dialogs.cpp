/*
 * Fills, shows and closes the game's message and question dialogs. Texts pass through the virtual
 * `SetTexts`, and each kind decides there what happens if it is already open: a `DialogPopup`
 * queues the message, a `NoBossDialogPopup` replaces it and restarts its lock. Activation starts
 * the sounds, the animations and the view timer, and the button handlers do nothing while that
 * timer forbids dismissal. A question stores its answer, hides itself and then raises its event.
 */
#include "game/ui/dialogs/dialogs.h"

#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/tween/tweener.h"

namespace quorrel::Menu {

namespace Localization = widgets::Localization;

const engine::Registered<Dialog, DialogPopup, NoBossDialogPopup, ButtonDialogPopup, QuitConfirm> registered;

void Dialog::Describe(engine::Type<Dialog>& type) {
    type.Base<PopupWindow>();
    type.Field("title", &Dialog::_title).Required();
    type.Field("content", &Dialog::_content).Required();
    type.Field("minViewTime", &Dialog::_minViewTime);
    type.Field("openSound", &Dialog::_openSound);
    type.Field("okSound", &Dialog::_okSound);
}

void Dialog::OnEnable() {
    for (widgets::Tweener* tweener : Owner().GetAllInChildren<widgets::Tweener>()) {
        tweener->Restart();
    }
    _openSound.Play();
    StartViewTimer();
}

// The old timer has to stop first. With a minimum of 2 seconds and a new text after 1.5, it would
// otherwise unlock the dialog half a second into the new text. An inactive dialog gets its timer
// from `OnEnable`.
void Dialog::StartViewTimer() {
    if (_minViewTime > 0.0f && Owner().IsActive()) {
        _viewTimer.Stop();
        _viewTimer = Start(RunViewTimer());
    }
}

engine::Routine Dialog::RunViewTimer() {
    SetCanDismiss(false);
    co_await engine::RealSeconds(_minViewTime);
    SetCanDismiss(true);
}

void Dialog::SetTexts(const std::string& title, const std::string& content) {
    _title->SetText(title);
    _content->SetText(content);
}

void Dialog::SetKeys(std::string_view titleKey, std::string_view contentKey) {
    SetTexts(Localization::Get(titleKey), Localization::Get(contentKey));
}

void DialogPopup::Describe(engine::Type<DialogPopup>& type) {
    type.Base<Dialog>();
    type.Method("OnClose", &DialogPopup::OnClose);
}

void DialogPopup::SetMessage(std::string_view contentKey, bool split) {
    const std::string text = Localization::Get(contentKey);
    if (split) {
        SetSplitText(text);
    } else {
        SetTexts("", text);
    }
}

// "Title|Body" gives the two parts, and anything after a second bar is dropped. Without a bar the
// whole text serves as both title and body.
void DialogPopup::SetSplitText(const std::string& text) {
    const std::vector<std::string> parts = engine::Split(text, "|");
    SetTexts(parts[0], parts.size() > 1 ? parts[1] : text);
}

// The parameters are taken by value because the routine goes on after the caller's arguments may
// be gone.
engine::Routine DialogPopup::ShowInPlaceOf(engine::Ref<engine::SceneObject> object, std::string contentKey) {
    object->SetActive(false);
    // Runs when the routine ends and also when it is destroyed midway. The object itself may be
    // gone by then, hence the test.
    const engine::Finally restore([object] {
        if (object) {
            object->SetActive(true);
        }
    });
    SetMessage(contentKey, true);
    Show();
    // Holds a reference to the dialog's object, so the wait also ends if that object is destroyed.
    co_await engine::While([dialog = engine::Ref(&Owner())] { return dialog && dialog->IsActive(); });
}

void DialogPopup::SetTexts(const std::string& title, const std::string& content) {
    Message message{title, content};
    if (Owner().IsActive() && !IsDismissing()) {
        // Drops a message equal to the one on view or to the last in the queue. With A on view and
        // B, C waiting, another A or C is dropped, but another B is queued again.
        if (message != _shown && (_waiting.empty() || message != _waiting.back())) {
            _waiting.push_back(std::move(message));
        }
        return;
    }
    Dialog::SetTexts(title, content);
    _shown = std::move(message);
}

void DialogPopup::OnDisable() {
    Dialog::OnDisable();
    // The next message is shown by a delayed call, not from within the deactivation. The flag
    // keeps a second deactivation before that call from scheduling another.
    if (!_waiting.empty() && !std::exchange(_nextCalled, true) && !App::Quitting()) {
        CallAfter(0.0f, [this] { ShowNext(); });
    }
}

void DialogPopup::ShowNext() {
    _nextCalled = false;
    // If the dialog was opened again in the meantime, the message stays queued, and the next
    // `OnDisable` schedules it anew; that is why the flag is cleared above.
    if (_waiting.empty() || (Owner().IsActive() && !IsDismissing())) {
        return;
    }
    const Message next = std::move(_waiting.front());
    _waiting.pop_front();
    SetTexts(next.title, next.content);
    Show();
}

void DialogPopup::OnClose() {
    if (CanDismiss()) {
        Dismiss(false);
        _okSound.Play();
    }
}

void NoBossDialogPopup::SetTexts(const std::string& title, const std::string& content) {
    // Goes straight to `Dialog`, past the queue of `DialogPopup`. The lock is set here, before the
    // dialog is shown, and the view timer is what lifts it.
    Dialog::SetTexts(title, content);
    SetCanDismiss(false);
    // A dialog that is open already has no activation coming to start the timer.
    StartViewTimer();
}

void NoBossDialogPopup::OnClose() {
    engine::Log::Info("{}", engine::ToText(CanDismiss()));
    DialogPopup::OnClose();
}

void ButtonDialogPopup::Describe(engine::Type<ButtonDialogPopup>& type) {
    type.Base<Dialog>();
    type.Field("buttonOk", &ButtonDialogPopup::_buttonOk).Required();
    type.Field("buttonCancelLabel", &ButtonDialogPopup::_buttonCancelLabel).Required();
    type.Field("buttonCancel", &ButtonDialogPopup::_buttonCancel).Required();
    type.Field("cancelSound", &ButtonDialogPopup::_cancelSound);
    type.Method("OnUpgrade", &ButtonDialogPopup::OnUpgrade);
    type.Method("OnClose", &ButtonDialogPopup::OnClose);
}

void ButtonDialogPopup::OnEnable() {
    // Reset on opening and not on closing, since callers read the result once the dialog is
    // inactive.
    _popupResult = ResultType::None;
    Dialog::OnEnable();
}

void ButtonDialogPopup::SetQuestion(std::string_view contentKey, bool split,
                                    std::span<const engine::FormatArgument> arguments) {
    std::string text = Localization::Get(contentKey);
    // Without arguments the text is not formatted at all. With them, a bar inside an argument
    // counts as a separator in the split below.
    if (!arguments.empty()) {
        text = engine::FormatList(text, arguments);
    }
    const Texts texts = split ? TakeButtonTexts(text) : Texts{"", text};
    SetTexts(texts.title, texts.content);
}

void ButtonDialogPopup::SetSplitQuestion(std::string_view contentKey,
                                         std::span<const engine::FormatArgument> arguments) {
    // Split before formatting, so a bar inside an argument stays in the body.
    const Texts texts = TakeButtonTexts(Localization::Get(contentKey));
    SetTexts(texts.title, engine::FormatList(texts.content, arguments));
}

// "Leave?|Yes|No|Progress is lost" gives the title "Leave?", the buttons "Yes" and "No" and the
// last part as body. A single part is a body without a title. Parts after the fourth are cut off.
ButtonDialogPopup::Texts ButtonDialogPopup::TakeButtonTexts(const std::string& text) {
    constexpr size_t WithOk = 3;
    constexpr size_t WithCancel = 4;
    std::vector<std::string> parts = engine::Split(text, "|");
    parts.resize(std::min(parts.size(), WithCancel));
    if (parts.size() >= WithOk) {
        _buttonOk->SetText(parts[1]);
        // Three parts hide the cancel button, so four must bring it back for a dialog used before.
        _buttonCancel->SetActive(parts.size() == WithCancel);
    }
    if (parts.size() == WithCancel) {
        _buttonCancelLabel->SetText(parts[2]);
    }
    return {parts.size() > 1 ? parts.front() : "", parts.back()};
}

void ButtonDialogPopup::OnUpgrade() {
    Answer(ResultType::Confirm, _okSound, Confirm);
}

void ButtonDialogPopup::OnClose() {
    Answer(ResultType::Cancel, _cancelSound, Cancel);
}

// The event comes last: its handlers can read the result, and one that shows this dialog again
// does not have it hidden afterwards.
void ButtonDialogPopup::Answer(ResultType result, const Framework::AudioClipInfo& sound, const engine::Event<>& event) {
    if (CanDismiss()) {
        _popupResult = result;
        Owner().SetActive(false);
        sound.Play();
        event();
    }
}

void QuitConfirm::Describe(engine::Type<QuitConfirm>& type) {
    type.Base<PopupWindow>();
    type.Method("Confirm", &QuitConfirm::Confirm);
}

// Quits without asking `CanDismiss`; this popup is no `Dialog` and has no view timer.
void QuitConfirm::Confirm() {
    App::Quit(true);
}

}  // namespace quorrel::Menu
