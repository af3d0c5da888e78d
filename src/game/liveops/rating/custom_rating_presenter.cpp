/*
 * Runs a popup in two steps: stars first, then a page for words unless all five stars were given.
 * A press travels from a star through `Selected` to the container, which redraws the row and keeps
 * the rating. The presenter reads that rating on submit, raises the event that fits and closes.
 * Stars are indexed from 0, while the rating counts from 1 and is 0 before any press.
 */
#include "game/liveops/rating/custom_rating_presenter.h"

#include "engine/scene/type.h"
#include "widgets/controls/text_input.h"
#include "widgets/label.h"

namespace quorrel::ModulesVantor::Rating {
namespace {

const engine::Registered<StarRating, StarsContainer, CustomRatingPresenter> registered;

constexpr int MostStars = 5;

}  // namespace

void StarRating::Describe(engine::Type<StarRating>& type) {
    type.Field("selectedObject", &StarRating::_selectedObject).Required();
    type.Method("OnPressed", &StarRating::OnPressed);
}

void StarRating::OnCreate() {
    _selectedObject->SetActive(false);
}

// With `index` 2, stars 0 to 2 are filled and stars 3 and 4 emptied, so a lower choice also clears
// the stars above it.
void StarRating::FillUpTo(int index) {
    _selectedObject->SetActive(index >= _index);
}

void StarsContainer::Describe(engine::Type<StarsContainer>& type) {
    type.Field("stars", &StarsContainer::_stars);
}

void StarsContainer::OnCreate() {
    // A star's place comes from its position in the list, so the list must follow the order on
    // screen.
    for (size_t index = 0; index < _stars.size(); ++index) {
        _stars[index]->SetIndex(static_cast<int>(index));
        _stars[index]->Selected.Add(this, &StarsContainer::Select);
    }
}

void StarsContainer::OnDestroy() {
    for (const engine::Ref<StarRating>& star : _stars) {
        // A star may have been destroyed before its container.
        if (star) {
            star->Selected.RemoveAll(this);
        }
    }
}

void StarsContainer::Select(int index) {
    for (const engine::Ref<StarRating>& star : _stars) {
        star->FillUpTo(index);
    }
    // The fifth star has index 4 and gives 5, which equals `MostStars`.
    _rating = index + 1;
}

void CustomRatingPresenter::Describe(engine::Type<CustomRatingPresenter>& type) {
    type.Base<Menu::PopupWindow>();
    type.Field("labelTitle", &CustomRatingPresenter::_labelTitle).Required();
    type.Field("labelContent", &CustomRatingPresenter::_labelContent).Required();
    type.Field("starsContainer", &CustomRatingPresenter::_starsContainer).Required();
    type.Field("feedbackInput", &CustomRatingPresenter::_feedbackInput).Required();
    type.Field("starsGroup", &CustomRatingPresenter::_starsGroup).Required();
    type.Field("feedbackGroup", &CustomRatingPresenter::_feedbackGroup).Required();
    type.Field("placeholderLabel", &CustomRatingPresenter::_placeholderLabel);
    type.Method("PresentFeedback", &CustomRatingPresenter::PresentFeedback);
    type.Method("OnStarsSubmit", &CustomRatingPresenter::OnStarsSubmit);
    type.Method("OnInputChanged", &CustomRatingPresenter::OnInputChanged);
    type.Method("OnFeedbackSubmit", &CustomRatingPresenter::OnFeedbackSubmit);
    type.Method("OnCancel", &CustomRatingPresenter::OnCancel);
}

// Each presentation starts on the stars' page, whichever page was open last.
void CustomRatingPresenter::Present(const std::string& title, const std::string& content) {
    _labelTitle->SetText(title);
    _labelContent->SetText(content);
    _starsGroup->SetActive(true);
    _feedbackGroup->SetActive(false);
    Show();
}

void CustomRatingPresenter::PresentFeedback() {
    _starsGroup->SetActive(false);
    _feedbackGroup->SetActive(true);
    // The field may already hold text, so the placeholder is brought in line with it as the page
    // opens.
    OnInputChanged();
}

void CustomRatingPresenter::OnStarsSubmit() {
    // Submitting without a star gives 0 and leads to the feedback page, as 1 to 4 do.
    if (_starsContainer->Rating() == MostStars) {
        _gave5Stars();
        Dismiss();
    } else {
        PresentFeedback();
    }
}

void CustomRatingPresenter::OnInputChanged() {
    // The placeholder is the one field here that a scene may leave out.
    if (_placeholderLabel) {
        _placeholderLabel->SetActive(_feedbackInput->Value().empty());
    }
}

void CustomRatingPresenter::OnFeedbackSubmit() {
    // The words and the rating are handed over before the popup closes. Empty words are passed on
    // too.
    _leftFeedback(_feedbackInput->Value(), _starsContainer->Rating());
    Dismiss();
}

void CustomRatingPresenter::OnCancel() {
    _cancelled();
    Dismiss();
}

}  // namespace quorrel::ModulesVantor::Rating
