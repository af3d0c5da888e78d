#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/windows/window.h"

namespace widgets {
class Button;
class Table;
class TextInput;
class Widget;
}  // namespace widgets

namespace quorrel::Menu {

/// An entry that is put into a table and stretched to its width.
class UIListItem : public engine::Component {
public:
    engine::Ref<widgets::Widget> ThisWidget() const;
    /// Both paddings are added to the edges' x, so a margin on the right is negative.
    void SetParent(engine::SceneObject& parent, int leftPadding, int rightPadding);
};

/// A result of a search.
class UISearchItem : public UIListItem {
public:
    static void Describe(engine::Type<UISearchItem>& type);

    engine::Ref<widgets::Button> Button() const { return _button; }
    virtual void UpdateUI(const std::any& value) = 0;

private:
    engine::Ref<widgets::Button> _button;
};

/// A text field, a search button and a table of results, or a sign that says nothing was found. Its owner does the
/// searching, and is told what was picked.
class UISearchWindow : public Window {
public:
    static void Describe(engine::Type<UISearchWindow>& type);

    /// The search button stays disabled until `SetSearchedValues`.
    std::function<void(const std::string&)> onSearchButtonPressed;
    std::function<void(const std::string&)> onSearchFieldChanged;
    /// After the window has started to leave.
    std::function<void(const std::any&)> onSearchItemClicked;

    template <class T>
    void SetSearchedValues(const std::vector<T>& values) {
        ShowResults(std::vector<std::any>(values.begin(), values.end()));
    }
    /// No answer: the old results stay.
    void SetSearchedValues(std::nullopt_t);
    const std::vector<std::any>& SearchedValues() const { return _searchedValues; }
    void ResetSearchField();
    engine::Ref<widgets::Button> SearchButton() const { return _searchButton; }

protected:
    void OnStart() override;

private:
    /// The hint, typed out, counts as nothing.
    std::string SearchText() const;
    void Search();
    void ShowResults(std::vector<std::any> values);
    void AddEntry();
    void Pick(size_t index);

    engine::Ref<widgets::Button> _searchButton;
    engine::Ref<widgets::TextInput> _searchInputField;
    engine::Ref<UISearchItem> _searchTemplate;
    engine::Ref<widgets::Table> _itemsTable;
    /// Shown while an answer holds no result.
    engine::Ref<engine::SceneObject> _nothingFound;

    std::vector<std::any> _searchedValues;
    std::vector<engine::Ref<UISearchItem>> _searchUIInstances;
};

}  // namespace quorrel::Menu
