#pragma once

#include "game/ui/windows/window.h"

namespace widgets {
class Label;
}

namespace quorrel {
namespace ModulesVantor::Rating {
class CustomRatingPresenter;
}

namespace Menu {

/// The plain question whether to rate the game: a title, a note and two answers. The back key leaves `Result` as it
/// was, false unless accepted.
class RatingPopup final : public PopupWindow {
public:
    static void Describe(engine::Type<RatingPopup>& type);

    engine::Event<> AcceptPressed;

    bool Result() const { return _result; }
    void Show(const std::string& title, const std::string& note, const std::string& accept, const std::string& decline);
    void OnAccept();
    void OnDecline();

private:
    engine::Ref<widgets::Label> _itemTitleLabel;
    engine::Ref<widgets::Label> _itemNoteLabel;
    engine::Ref<widgets::Label> _accept;
    engine::Ref<widgets::Label> _decline;
    bool _result = false;
};

/// Tells the rating prompt which custom popup the scene has, for as long as the scene lives.
class RatingViewSelector final : public engine::Component {
public:
    static void Describe(engine::Type<RatingViewSelector>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;

    engine::Ref<ModulesVantor::Rating::CustomRatingPresenter> _customRating;
};

}  // namespace Menu
}  // namespace quorrel
