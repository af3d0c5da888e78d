/*
 * Keeps the clan form that the founding and editing windows share, and keeps its controls in step
 * with it. Enabling the window starts `SetUp`, which creates the form and connects the popups the
 * first time, then redraws the policy and country a frame later. After that, handlers copy each
 * input into `formInfo`, and most of them do nothing to the form while it is empty. Derived
 * windows read the same `formInfo` to validate, pay and send.
 */
#include "game/clans/forms/clans_create_window_base.h"

#include "engine/base/enums.h"
#include "engine/scene/type.h"
#include "game/clans/badges/clan_badge.h"
#include "game/clans/badges/clan_edit_badge_popup.h"
#include "game/clans/search/game_countries.h"
#include "game/clans/view/clans_view.h"
#include "game/names/shown_names.h"
#include "game/ui/widgets/containers.h"
#include "game/ui/widgets/search_window.h"
#include "game/ui/widgets/states.h"
#include "widgets/controls/text_input.h"
#include "widgets/label.h"
#include "widgets/picture.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<ClansCreateWindowBase> registered;

}  // namespace

// Makes the same four tests as `GetMissingFields`. The two must change together, or a form could
// be refused with no field named as missing.
bool ClansCreateWindowBase::ClanForm::IsValid() const {
    return !IsNameTooShort(clanDescription, 1) && !IsNameTooShort(clanName, 1) &&
           GameCountries::IsValidCountry(clanCountry) && clanEmblem != ClanEmblem::None;
}

std::string ClansCreateWindowBase::ClanForm::GetMissingFields() const {
    std::string missing;
    // Appends one localized line when `absent` is true. With an empty name, a description of "x",
    // no emblem and a valid country, the result is the name warning and the badge warning, each
    // ending in a line break.
    const auto add = [&missing](bool absent, std::string_view key) {
        if (absent) {
            missing += widgets::Localization::Get(key) + "\n";
        }
    };
    add(IsNameTooShort(clanName, 1), "ClanNameWarning");
    add(IsNameTooShort(clanDescription, 1), "ClanDescriptionWarning");
    add(clanEmblem == ClanEmblem::None, "ClanBadgeWarning");
    add(!GameCountries::IsValidCountry(clanCountry), "ClanCountryWarning");
    return missing;
}

void ClansCreateWindowBase::Describe(engine::Type<ClansCreateWindowBase>& type) {
    type.Base<Window>();
    type.Field("clanBadge", &ClansCreateWindowBase::_clanBadge).Required();
    type.Field("view", &ClansCreateWindowBase::_view).Required();
    type.Field("container", &ClansCreateWindowBase::_container).Required();
    type.Field("searchCountryWindow", &ClansCreateWindowBase::_searchCountryWindow).Required();
    type.Field("editBadgePoup", &ClansCreateWindowBase::_editBadgePoup).Required();
    type.Field("rpOpenButton", &ClansCreateWindowBase::rpOpenButton).Required();
    type.Field("rpCloseButton", &ClansCreateWindowBase::rpCloseButton).Required();
    type.Field("rpInviteOnlyButton", &ClansCreateWindowBase::rpInviteOnlyButton).Required();
    type.Field("uiDistribute", &ClansCreateWindowBase::_uiDistribute).Required();
    type.Field("countryLabel", &ClansCreateWindowBase::countryLabel).Required();
    type.Field("countryIcon", &ClansCreateWindowBase::countryIcon).Required();
    type.Field("squadNameInputField", &ClansCreateWindowBase::squadNameInputField).Required();
    type.Field("descriptionInputField", &ClansCreateWindowBase::descriptionInputField).Required();
    // The two default text keys are the only fields here not marked as required.
    type.Field("defaultSquadNameInputKey", &ClansCreateWindowBase::_defaultSquadNameInputKey);
    type.Field("defaultDescriptionInputKey", &ClansCreateWindowBase::_defaultDescriptionInputKey);
    type.Method("OnClanNameChanged", &ClansCreateWindowBase::OnClanNameChanged);
    type.Method("OnClanNameSubmit", &ClansCreateWindowBase::OnClanNameSubmit);
    type.Method("OnClanDescriptionSubmit", &ClansCreateWindowBase::OnClanDescriptionSubmit);
    type.Method("OnRecruitButttonClicked", &ClansCreateWindowBase::OnRecruitButttonClicked);
    type.Method("OpenEditBadge", &ClansCreateWindowBase::OpenEditBadge);
    type.Method("OpenCountrySearch", &ClansCreateWindowBase::OpenCountrySearch);
}

void ClansCreateWindowBase::OnCreate() {
    Window::OnCreate();
    _editBadgePoup->Owner().SetActive(false);
    squadNameInputField->SetSelectAllOnFocus(true);
    descriptionInputField->SetSelectAllOnFocus(true);
}

// Runs each time the window is enabled, so both popups are hidden again even if they were open
// when it was last closed.
void ClansCreateWindowBase::OnEnable() {
    _searchCountryWindow->Owner().SetActive(false);
    _editBadgePoup->Owner().SetActive(false);
    _view->CheckClansEnabled(_container->Owner(), *this);
    _uiDistribute->Reposition();
    // Hidden first, then shown again by `SetCountryInformation` once there is a country to draw.
    countryIcon->Owner().SetActive(false);
    Start(SetUp());
    // Comes after `Start(SetUp())` because the country is stored only if `formInfo` already
    // exists; before that, only the label and icon would change.
    OnCountryItemClicked(GameCountries::China());
}

engine::Routine ClansCreateWindowBase::SetUp() {
    // An existing form marks the window as already set up, so the callbacks are connected once and
    // a reopened window keeps what was typed.
    if (!formInfo) {
        _searchCountryWindow->onSearchButtonPressed = [this](const std::string& text) { OnCountrySearch(text); };
        _searchCountryWindow->onSearchFieldChanged = [this](const std::string& text) { OnCountrySearch(text); };
        _searchCountryWindow->onSearchItemClicked = [this](const std::any& value) { OnCountryItemClicked(value); };
        _editBadgePoup->onBadgeClicked = [this](const std::string& name) { OnBadgeChosen(name); };
        // `OnRecruitButttonClicked` clears the buttons through this list, so it has to be filled
        // before the policy is first drawn below.
        recruitPolicyButtons = {rpOpenButton, rpCloseButton, rpInviteOnlyButton};
        formInfo = ClanForm{};
    }
    // What follows runs a frame later and draws from the form, so it shows whatever the form holds
    // by then.
    co_await engine::NextFrame();
    SetRecruitPolicyButton();
    if (formInfo->clanCountry) {
        SetCountryInformation(formInfo->clanCountry);
    }
}

std::string ClansCreateWindowBase::GetFormMissingFieldsMessage() const {
    return widgets::Localization::Get("ClanFormMissingFields") + (formInfo ? formInfo->GetMissingFields() : "");
}

void ClansCreateWindowBase::OnClanNameChanged() {
    if (formInfo) {
        // The form keeps what `ShownName` returns rather than the raw field value, so validation
        // and the request both work on that text.
        formInfo->clanName = ShownName(squadNameInputField->Value());
    }
}

void ClansCreateWindowBase::OnClanNameSubmit() {
    OnClanNameChanged();
}

void ClansCreateWindowBase::OnClanDescriptionSubmit() {
    if (formInfo) {
        formInfo->clanDescription = ShownName(descriptionInputField->Value());
    }
}

// Clears all three buttons before marking one, so two can't show as chosen. Open stores automatic
// joining and applications as true and true, close as false and true, invite-only as false and
// false.
void ClansCreateWindowBase::OnRecruitButttonClicked(TwoStateUvikButton* button) {
    for (const engine::Ref<TwoStateUvikButton>& each : recruitPolicyButtons) {
        each->SetState1();
    }
    // A null button leaves none shown as chosen and the stored policy as it was.
    if (!button || !formInfo) {
        return;
    }
    button->SetState2();
    if (button == rpOpenButton) {
        formInfo->autoJoin = true;
        formInfo->allowApplication = true;
    } else if (button == rpCloseButton) {
        formInfo->autoJoin = false;
        formInfo->allowApplication = true;
    } else if (button == rpInviteOnlyButton) {
        formInfo->autoJoin = false;
        formInfo->allowApplication = false;
    }
}

// Turns the two stored flags back into a button. Applications are tested first: with them off,
// invite-only is chosen whatever `autoJoin` says. The choice goes through the click handler, which
// also writes the flags, so a form holding true for `autoJoin` and false for `allowApplication`
// ends with both false.
void ClansCreateWindowBase::SetRecruitPolicyButton() {
    if (!formInfo) {
        return;
    }
    if (!formInfo->allowApplication) {
        OnRecruitButttonClicked(rpInviteOnlyButton);
    } else {
        OnRecruitButttonClicked(formInfo->autoJoin ? rpOpenButton : rpCloseButton);
    }
}

void ClansCreateWindowBase::OpenEditBadge() {
    _editBadgePoup->Show();
}

void ClansCreateWindowBase::OnCountrySearch(const std::string& searchString) {
    _searchCountryWindow->SetSearchedValues(GameCountries::SearchCountries(searchString));
}

void ClansCreateWindowBase::OnCountryItemClicked(const std::any& /*value*/) {
    const std::optional<FlagInfo> china = GameCountries::China();
    SetCountryInformation(china);
    // If the country data has no China, the form keeps the country it had, while the call above
    // has hidden the icon.
    if (china && formInfo) {
        formInfo->clanCountry = china;
    }
}

void ClansCreateWindowBase::OnBadgeChosen(const std::string& badgeName) {
    if (formInfo) {
        // A name that doesn't parse becomes `None`, which `IsValid` rejects, so the player has to
        // pick again before the form can be sent.
        formInfo->clanEmblem = engine::ParseEnum<ClanEmblem>(badgeName, true).value_or(ClanEmblem::None);
    }
    _clanBadge->SetBadge(badgeName);
}

void ClansCreateWindowBase::SetCountryInformation(const std::optional<FlagInfo>& country) {
    // Without a country only the icon is hidden; the label keeps its last text.
    if (!country) {
        countryIcon->Owner().SetActive(false);
        return;
    }
    countryLabel->SetText(country->CountryName);
    countryIcon->SetTexture(country->CountryIcon);
    countryIcon->Owner().SetActive(true);
}

}  // namespace quorrel::Menu
