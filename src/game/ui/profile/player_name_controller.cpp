/*
 * Checks a typed name and hands it on, and keeps the wait between two renames. RegisterPlayerName
 * is the one way in: it cleans the name, tests its length, then the wait, filters it, and passes
 * it to the subscriber or to the profile. The date that ends the wait lives in the settings with a
 * cached copy here, and CanChangeName compares it with the app's clock. OnUpdate polls the input
 * and that date each frame to keep the placeholder, the confirm button and the countdown in step.
 */
#include "game/ui/profile/player_name_controller.h"

#include "engine/base/stored_settings.h"
#include "engine/base/text.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/clans/words_black_list.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/names/shown_names.h"
#include "game/persistence/profile/player_names.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/settings_file.h"
#include "game/services/analytics/application_events.h"
#include "game/services/time/trusted_clock.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/profile/player_name_popup.h"
#include "widgets/controls/text_input.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

namespace Localization = widgets::Localization;

const engine::Registered<PlayerNameController> registered;

}  // namespace

// Of the fields not marked as required, the dialog is tested for none before use and the minimum
// length falls back to 3. The view and the placeholder are used without a test, so they have to be
// set.
void PlayerNameController::Describe(engine::Type<PlayerNameController>& type) {
    type.Field("view", &PlayerNameController::_view).Required();
    type.Field("dialogPopup", &PlayerNameController::_dialogPopup);
    type.Field("warningCharCountKey", &PlayerNameController::_warningCharCountKey).Required();
    type.Field("minCharsName", &PlayerNameController::_minCharsName);
    type.Field("placeHolderLabel", &PlayerNameController::_placeHolderLabel).Required();
    type.Field("timeUntilNextNameChangeKey", &PlayerNameController::_timeUntilNextNameChangeKey).Required();
    type.Field("defaultNameChangeWarningKey", &PlayerNameController::_defaultNameChangeWarningKey).Required();
    type.Method("RegisterTypedName", &PlayerNameController::RegisterTypedName);
    type.Method("CloseView", &PlayerNameController::CloseView);
    type.Method("ShowView", &PlayerNameController::ShowView);
}

// Read once, also before the popup's object first wakes, since others may ask before it is shown.
const std::optional<engine::DateTime>& PlayerNameController::NextNameChangeDate() const {
    // The flag is separate because none is a valid result: without it a player with no stored date
    // would cause a settings read on every call, and OnUpdate calls this each frame.
    if (!_dateRead) {
        // Written in one invariant form; an unreadable text counts as no date rather than a lock-out.
        const std::string stored = engine::Settings().GetString(NEXT_CHANGE_DATE_KEY);
        _nextNameChangeDate = stored.empty() ? std::nullopt : engine::TryParseDateTime(stored);
        _dateRead = true;
    }
    return _nextNameChangeDate;
}

bool PlayerNameController::CanChangeName() const {
    const std::optional<engine::DateTime>& date = NextNameChangeDate();
    if (!date) {
        return true;
    }
    const IAppDateTimeVantor& clock = App::DateTime();
    // The comparison is strict. After a rename at 12:00:00 the date is 12:01:00, so at 12:01:00
    // exactly the answer is still no. While the clock is not validated, a stored date blocks
    // renaming however old it is.
    return clock.Validated() && *date < clock.UtcNow();
}

void PlayerNameController::SetNextNameChangeDate(std::optional<engine::DateTime> date) {
    _nextNameChangeDate = date;
    _dateRead = true;
    // None is stored as an empty text, which NextNameChangeDate reads back as none. The cached
    // copy is set as well, so the new date counts from the next call on.
    engine::Settings().SetString(NEXT_CHANGE_DATE_KEY, date ? engine::ToText(*date) : std::string());
    SaveStoredSettings();
}

void PlayerNameController::OnEnable() {
    if (CanChangeName()) {
        ShowRenameWarning();
    }
}

void PlayerNameController::OnUpdate() {
    if (_view->Input()->Value().empty()) {
        OnPlayerDeleteInput();
    } else {
        OnPressPlayerNameInput();
    }
    const IAppDateTimeVantor& clock = App::DateTime();
    const bool canChange = CanChangeName();
    // During the wait the label counts down each frame. The flag set near its end lets the first
    // frame on which renaming is allowed again put the standard warning back once, instead of
    // formatting it every frame.
    if (!canChange && clock.Validated() && NextNameChangeDate()) {
        const engine::TimeSpan left = *NextNameChangeDate() - clock.UtcNow();
        _view->SetNameChangeWarning(
            Localization::Format(_timeUntilNextNameChangeKey, VantorUtils::FormatTimeSpanShorter(left)));
        if (left.Seconds() < 1) {
            _canChange = true;
        }
    } else if (canChange && _canChange) {
        _canChange = false;
        ShowRenameWarning();
    }
}

void PlayerNameController::OnPressPlayerNameInput() {
    _placeHolderLabel->Owner().SetActive(false);
    // Typing during the wait does not turn the button on, but it does not turn it off either.
    // RegisterPlayerName therefore tests the wait itself.
    if (CanChangeName()) {
        _view->SetConfirmEnabled(true);
    }
}

void PlayerNameController::OnPlayerDeleteInput() {
    _placeHolderLabel->Owner().SetActive(true);
    _view->SetConfirmEnabled(false);
}

// Tells how long the wait after a rename will be, which is the constant 60 seconds, not what is
// left of a running one.
void PlayerNameController::ShowRenameWarning() {
    _view->SetNameChangeWarning(Localization::Format(
        _defaultNameChangeWarningKey,
        engine::Trim(VantorUtils::FormatTimeSpan(engine::TimeSpan::FromSeconds(TIME_BEFORE_NEXT_CHANGE)))));
}

void PlayerNameController::ShowView(const std::string& currentName) {
    const std::string& shown = currentName.empty() ? _view->Input()->Value() : currentName;
    _placeHolderLabel->Owner().SetActive(shown.empty());
    _view->Show(currentName);
    // This has to follow Show, which turns the button off and may fill the input with the
    // profile's name.
    _view->SetConfirmEnabled(!_view->Input()->Value().empty());
}

void PlayerNameController::CloseView() {
    _view->Dismiss();
}

// Any record other than Tournament gets the arena's text.
void PlayerNameController::TellRefused(PlayerNames::Record record) {
    if (!_dialogPopup) {
        return;
    }
    _dialogPopup->SetInfo("PlayerNameRefusedTitle", record == PlayerNames::Record::Tournament
                                                        ? "PlayerNameRefusedByTournament"
                                                        : "PlayerNameRefusedByArena");
    _dialogPopup->Show();
}

void PlayerNameController::RegisterTypedName() {
    RegisterPlayerName(_view->Input()->Value());
}

void PlayerNameController::RegisterPlayerName(const std::string& name) {
    // Blanks around a name count for nothing, so a name of blanks alone is too short; so do characters that show
    // nothing, wherever they stand.
    const std::string trimmed = ShownName(name);
    // Length comes before the wait, so a short name is warned of even while renaming is blocked.
    // With the minimum of 3, " ab " leaves "ab", two units, and is refused.
    if (IsNameTooShort(trimmed, _minCharsName)) {
        _view->ShowWarning(Localization::Format(_warningCharCountKey, _minCharsName));
        return;
    }
    if (!CanChangeName()) {
        return;
    }
    _view->ShowWarning({});
    Analytics::LogNameRegistrationEvent(true);
    const std::string filtered = App::WordsBlackList().Filter(trimmed);
    // A subscriber takes over the whole registration: the profile is not touched, no wait begins
    // and the popup stays open.
    if (OnRegistrationStart.HasListeners()) {
        OnRegistrationStart(filtered);
        return;
    }
    // The answer can come after the popup has closed, so the callback tests the controller before
    // using it. The wait below starts without waiting for that answer, and a refusal does not take
    // it back.
    App::User()->SetPlayerName(filtered, [self = engine::Ref<PlayerNameController>(this)](PlayerNames::Record record) {
        if (self) {
            self->TellRefused(record);
        }
    });
    SetNextNameChangeDate(App::DateTime().UtcNow().AddSeconds(TIME_BEFORE_NEXT_CHANGE));
    CloseView();
}

}  // namespace quorrel::Menu
