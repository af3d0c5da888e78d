#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "game/clans/clan_emblem.h"
#include "game/clans/data/clan_info.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace widgets {
class Label;
class Picture;
class TextInput;
class Widget;
}  // namespace widgets

namespace quorrel {
class ClansView;
class TwoStateUvikButton;
class UIDistributeEven;
}  // namespace quorrel

namespace quorrel::Menu {

class ClanBadge;
class ClanEditBadgePopup;
class UISearchWindow;

/// The form that founds a clan and edits one: name, description, emblem, country and the way players join. The
/// record it fills lives as long as the window, so a form that is opened again shows what was typed last. The name
/// is taken as it is typed, the description only once it is submitted. In this edition every clan is given China for
/// its country, whatever is picked.
class ClansCreateWindowBase : public Window {
public:
    /// What the player has filled in.
    struct ClanForm {
        bool autoJoin = true;
        bool allowApplication = true;
        std::string clanDescription;
        std::string clanName;
        std::optional<FlagInfo> clanCountry;
        ClanEmblem clanEmblem = ClanEmblem::None;
        Game::Clans::ClanColor clanColor = Game::Clans::ClanColor::Red;

        /// A name, a description, an emblem and a country the game knows. Length and words are not checked here.
        bool IsValid() const;
        /// A warning, and a line break, for each of the name, the description, the emblem and the country that is
        /// missing, in that order.
        std::string GetMissingFields() const;
    };

    static void Describe(engine::Type<ClansCreateWindowBase>& type);

    /// The heading followed by the missing fields.
    std::string GetFormMissingFieldsMessage() const;
    /// None before the window has first been enabled.
    const std::optional<ClanForm>& Form() const { return formInfo; }

    void OnClanNameChanged();
    void OnClanNameSubmit();
    void OnClanDescriptionSubmit();
    /// The button chosen shows as chosen, the others not, and the form takes its policy.
    void OnRecruitButttonClicked(TwoStateUvikButton* button);
    void OpenEditBadge();
    /// There is no choice of country in this edition.
    void OpenCountrySearch() {}
    void OnCountrySearch(const std::string& searchString);
    /// Takes China whatever is picked.
    void OnCountryItemClicked(const std::any& value);
    /// An unknown name, the empty one among them, is `None`.
    void OnBadgeChosen(const std::string& badgeName);
    void SetCountryInformation(const std::optional<FlagInfo>& country);
    /// Shows as chosen the button of the form's policy.
    void SetRecruitPolicyButton();

protected:
    void OnCreate() override;
    void OnEnable() override;

    engine::Ref<ClanBadge> _clanBadge;
    engine::Ref<ClansView> _view;
    engine::Ref<widgets::Widget> _container;
    engine::Ref<widgets::TextInput> squadNameInputField;
    engine::Ref<widgets::TextInput> descriptionInputField;
    std::optional<ClanForm> formInfo;

private:
    engine::Routine SetUp();

    engine::Ref<UISearchWindow> _searchCountryWindow;
    engine::Ref<ClanEditBadgePopup> _editBadgePoup;
    engine::Ref<TwoStateUvikButton> rpOpenButton;
    engine::Ref<TwoStateUvikButton> rpCloseButton;
    engine::Ref<TwoStateUvikButton> rpInviteOnlyButton;
    engine::Ref<UIDistributeEven> _uiDistribute;
    engine::Ref<widgets::Label> countryLabel;
    engine::Ref<widgets::Picture> countryIcon;
    widgets::TextKey _defaultSquadNameInputKey;
    widgets::TextKey _defaultDescriptionInputKey;
    std::vector<engine::Ref<TwoStateUvikButton>> recruitPolicyButtons;
};

}  // namespace quorrel::Menu
