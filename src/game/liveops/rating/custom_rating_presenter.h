#pragma once

#include <string>
#include <vector>

#include "game/ui/windows/window.h"

namespace widgets {
class Label;
class TextInput;
}  // namespace widgets

namespace quorrel::ModulesVantor::Rating {

/// A popup that asks for stars, and for a few words when they are fewer than five.
class ICustomRatingPresenter {
public:
    virtual ~ICustomRatingPresenter() = default;

    virtual void Present(const std::string& title, const std::string& content) = 0;
    virtual engine::Event<>& Gave5Stars() = 0;
    /// With the words and the number of stars.
    virtual engine::Event<const std::string&, int>& LeftFeedback() = 0;
    virtual engine::Event<>& Cancelled() = 0;
};

/// One star to press. It raises `Selected` with its place in the row.
class StarRating final : public engine::Component {
public:
    static void Describe(engine::Type<StarRating>& type);

    engine::Event<int> Selected;

    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    /// Filled exactly when `index` reaches this star.
    void FillUpTo(int index);
    void OnPressed() { Selected(_index); }

private:
    void OnCreate() override;

    engine::Ref<engine::SceneObject> _selectedObject;
    int _index = 0;
};

/// A row of stars: pressing one fills it and those before it.
class StarsContainer final : public engine::Component {
public:
    static void Describe(engine::Type<StarsContainer>& type);

    /// 0 until a star is pressed.
    int Rating() const { return _rating; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Select(int index);

    std::vector<engine::Ref<StarRating>> _stars;
    int _rating = 0;
};

class CustomRatingPresenter final : public Menu::PopupWindow, public ICustomRatingPresenter {
public:
    static void Describe(engine::Type<CustomRatingPresenter>& type);

    void Present(const std::string& title, const std::string& content) override;
    engine::Event<>& Gave5Stars() override { return _gave5Stars; }
    engine::Event<const std::string&, int>& LeftFeedback() override { return _leftFeedback; }
    engine::Event<>& Cancelled() override { return _cancelled; }

    void PresentFeedback();
    void OnStarsSubmit();
    void OnInputChanged();
    void OnFeedbackSubmit();
    void OnCancel();

private:
    engine::Ref<widgets::Label> _labelTitle;
    engine::Ref<widgets::Label> _labelContent;
    engine::Ref<StarsContainer> _starsContainer;
    engine::Ref<widgets::TextInput> _feedbackInput;
    engine::Ref<engine::SceneObject> _starsGroup;
    engine::Ref<engine::SceneObject> _feedbackGroup;
    engine::Ref<engine::SceneObject> _placeholderLabel;
    engine::Event<> _gave5Stars;
    engine::Event<const std::string&, int> _leftFeedback;
    engine::Event<> _cancelled;
};

}  // namespace quorrel::ModulesVantor::Rating
