#pragma once

#include "game/ui/widgets/search_window.h"

namespace widgets {
class Label;
class Picture;
}  // namespace widgets

namespace quorrel {

/// One clan among the search results: emblem, name, points, members and flag. A value that is no `ClanInfo` only
/// logs.
class ClanSearchItem : public Menu::UISearchItem {
public:
    static void Describe(engine::Type<ClanSearchItem>& type);

    void UpdateUI(const std::any& value) override;

private:
    engine::Ref<widgets::Picture> _clanEmblem;
    engine::Ref<widgets::Label> _clanName;
    engine::Ref<widgets::Label> _clanPoints;
    engine::Ref<widgets::Label> _clanMembers;
    engine::Ref<widgets::Picture> _clanCountry;
};

/// One country of the clan form's country list. A value that is no `FlagInfo` is ignored.
class ClanCountrySearchItem : public Menu::UISearchItem {
public:
    static void Describe(engine::Type<ClanCountrySearchItem>& type);

    void UpdateUI(const std::any& value) override;

private:
    engine::Ref<widgets::Label> _countryLabel;
    engine::Ref<widgets::Picture> _countryFlag;
};

}  // namespace quorrel
