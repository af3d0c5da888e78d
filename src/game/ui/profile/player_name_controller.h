#pragma once

#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/persistence/profile/player_names.h"

namespace widgets {
class Label;
}

namespace quorrel::Menu {

class DialogPopup;
class PlayerNamePopup;

/// Lets the player name themself in `PlayerNamePopup`: a name shorter than the minimum is refused with a warning, and
/// a local rename waits 60 seconds after the last, by the trusted clock. A name is filtered before anyone gets it. With
/// a subscriber to `OnRegistrationStart` that one registers the name; otherwise it becomes the profile's name, and a
/// service that answers without taking it is told of in `_dialogPopup`, since the popup has closed by then.
class PlayerNameController : public engine::Component {
public:
    static constexpr const char* NEXT_CHANGE_DATE_KEY = "PlayerNameNextChangeDate";
    static constexpr int TIME_BEFORE_NEXT_CHANGE = 60;  // seconds

    static void Describe(engine::Type<PlayerNameController>& type);

    engine::Event<const std::string&> OnRegistrationStart;

    void ShowView(const std::string& currentName);
    void CloseView();
    void RegisterPlayerName(const std::string& name);
    /// Stored at once; none allows renaming now.
    void SetNextNameChangeDate(std::optional<engine::DateTime> date);
    bool CanChangeName() const;
    const engine::Ref<PlayerNamePopup>& View() const { return _view; }

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnPressPlayerNameInput();
    void OnPlayerDeleteInput();
    void ShowRenameWarning();
    const std::optional<engine::DateTime>& NextNameChangeDate() const;
    void RegisterTypedName();
    void TellRefused(PlayerNames::Record record);

    engine::Ref<PlayerNamePopup> _view;
    engine::Ref<DialogPopup> _dialogPopup;
    std::string _warningCharCountKey;
    int _minCharsName = 3;  // 16-bit text units
    engine::Ref<widgets::Label> _placeHolderLabel;
    std::string _timeUntilNextNameChangeKey;
    std::string _defaultNameChangeWarningKey;
    mutable std::optional<engine::DateTime> _nextNameChangeDate;
    mutable bool _dateRead = false;
    bool _canChange = false;
};

}  // namespace quorrel::Menu
