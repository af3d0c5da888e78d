/*
 * Holds the plain yes-or-no popup and the component that publishes the scene's custom one.
 * `AppRater` shows the plain popup, waits until it is no longer active and then reads `Result`.
 * The custom popup reaches `AppRater` through a static pointer instead.
 */
#include "game/liveops/rating/rating_popup.h"

#include "engine/scene/type.h"
#include "game/liveops/rating/app_rater.h"
#include "game/liveops/rating/custom_rating_presenter.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<RatingPopup, RatingViewSelector> registered;

}  // namespace

void RatingPopup::Describe(engine::Type<RatingPopup>& type) {
    type.Base<PopupWindow>();
    type.Field("itemTitleLabel", &RatingPopup::_itemTitleLabel).Required();
    type.Field("itemNoteLabel", &RatingPopup::_itemNoteLabel).Required();
    type.Field("accept", &RatingPopup::_accept).Required();
    type.Field("decline", &RatingPopup::_decline).Required();
    type.Method("OnAccept", &RatingPopup::OnAccept);
    type.Method("OnDecline", &RatingPopup::OnDecline);
}

void RatingPopup::Show(const std::string& title, const std::string& note, const std::string& accept,
                       const std::string& decline) {
    // Named with its class, since this overload hides the base's `Show`.
    PopupWindow::Show();
    _itemTitleLabel->SetText(title);
    _itemNoteLabel->SetText(note);
    _accept->SetText(accept);
    _decline->SetText(decline);
}

void RatingPopup::OnAccept() {
    // Set before `Dismiss`, because the waiting routine reads the result once the popup is
    // inactive.
    _result = true;
    AcceptPressed();
    Dismiss();
}

void RatingPopup::OnDecline() {
    _result = false;
    Dismiss();
}

void RatingViewSelector::Describe(engine::Type<RatingViewSelector>& type) {
    type.Field("customRating", &RatingViewSelector::_customRating).Required();
}

void RatingViewSelector::OnCreate() {
    AppRater::CustomPresenter = _customRating.Pointer();
}

void RatingViewSelector::OnDestroy() {
    // Cleared so that no prompt uses a popup of a scene that has gone.
    AppRater::CustomPresenter = nullptr;
}

}  // namespace quorrel::Menu
