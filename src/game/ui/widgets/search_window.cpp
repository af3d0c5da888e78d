/*
 * Runs a search form that leaves the searching to its callbacks. Search locks the button and calls
 * onSearchButtonPressed; ShowResults or SetSearchedValues with nullopt ends the search and unlocks
 * it. Values and entries are matched by index, and the entries are kept and reused from one search
 * to the next. A click on an entry goes through Pick, which closes the window and hands the value
 * on.
 */
#include "game/ui/widgets/search_window.h"

#include "engine/scene/type.h"
#include "widgets/controls/button.h"
#include "widgets/controls/text_input.h"
#include "widgets/layout/table.h"
#include "widgets/widget.h"

namespace quorrel::Menu {

const engine::Registered<UIListItem, UISearchItem, UISearchWindow> registered;

engine::Ref<widgets::Widget> UIListItem::ThisWidget() const {
    return Get<widgets::Widget>();
}

void UIListItem::SetParent(engine::SceneObject& parent, int leftPadding, int rightPadding) {
    Owner().SetParent(&parent, false);
    // Scale and position are reset after the change of parent, so that nothing is left over from
    // the template or an earlier place.
    Owner().SetLocalScale(engine::Vector3(1.0f));
    Owner().SetLocalPosition(engine::Vector3(0.0f));
    // The edges are tied to the fractions 0 and 1 of the parent, so the item spans its width;
    // paddings of 0 fill it exactly.
    ThisWidget()->SetAnchor(widgets::Edge::Left, widgets::Anchor{0.0f, static_cast<float>(leftPadding), &parent});
    ThisWidget()->SetAnchor(widgets::Edge::Right, widgets::Anchor{1.0f, static_cast<float>(rightPadding), &parent});
    ThisWidget()->UpdateAnchors();
}

void UISearchItem::Describe(engine::Type<UISearchItem>& type) {
    type.Base<UIListItem>();
    type.Field("button", &UISearchItem::_button).Required();
}

void UISearchWindow::Describe(engine::Type<UISearchWindow>& type) {
    type.Base<Window>();
    type.Field("searchButton", &UISearchWindow::_searchButton).Required();
    type.Field("searchInputField", &UISearchWindow::_searchInputField).Required();
    type.Field("searchTemplate", &UISearchWindow::_searchTemplate).Required();
    type.Field("itemsTable", &UISearchWindow::_itemsTable).Required();
    type.Field("nothingFound", &UISearchWindow::_nothingFound);
}

void UISearchWindow::OnStart() {
    _searchInputField->Changed.Add(this, [this] {
        if (onSearchFieldChanged) {
            onSearchFieldChanged(SearchText());
        }
    });
    _searchInputField->SetSelectAllOnFocus(true);
    // Enter searches as the button does, and not again while a search is under way.
    _searchInputField->Submitted.Add(this, [this] {
        if (_searchButton->Enabled()) {
            Search();
        }
    });
    _searchButton->Clicked.Add(this, &UISearchWindow::Search);
}

std::string UISearchWindow::SearchText() const {
    const std::string& text = _searchInputField->Value();
    // A value equal to the hint counts as no input, even if someone typed those very words.
    return text == _searchInputField->Hint() ? "" : text;
}

void UISearchWindow::Search() {
    // Locked before the callback, which may deliver results at once. In the other order the button
    // would be locked after the search had already ended.
    _searchButton->SetEnabled(false);
    if (onSearchButtonPressed) {
        onSearchButtonPressed(SearchText());
    }
}

void UISearchWindow::ResetSearchField() {
    _searchInputField->SetValue("");
}

void UISearchWindow::SetSearchedValues(std::nullopt_t) {
    // Only ends the search; the entries and values of the previous one stay.
    _searchButton->SetEnabled(true);
}

void UISearchWindow::ShowResults(std::vector<std::any> values) {
    _searchedValues = std::move(values);
    // All entries are hidden first and only those needed are shown again. After 5 results and then
    // 3, entries 0 to 2 are refilled, and 3 and 4 stay hidden.
    for (const UISearchItem* entry : _searchUIInstances) {
        entry->Owner().SetActive(false);
    }
    for (size_t index = 0; index < _searchedValues.size(); ++index) {
        // True only when the entries are used up. AddEntry appends exactly one, so the index is
        // valid right after.
        if (index == _searchUIInstances.size()) {
            AddEntry();
        }
        _searchUIInstances[index]->UpdateUI(_searchedValues[index]);
        _searchUIInstances[index]->Owner().SetActive(true);
    }
    _itemsTable->RepositionLater();
    if (_nothingFound) {
        _nothingFound->SetActive(_searchedValues.empty());
    }
    _searchButton->SetEnabled(true);
}

void UISearchWindow::AddEntry() {
    const engine::Ref<UISearchItem> entry = widgets::AddChild(_itemsTable->Owner(), *_searchTemplate);
    // The size before push_back is the index this entry will have. Entries are only appended here,
    // so the index stays right when the entry is reused, and Pick finds the value of the latest
    // search.
    entry->Button()->Clicked.Add(this, [this, index = _searchUIInstances.size()] { Pick(index); });
    entry->SetParent(_itemsTable->Owner(), 0, 0);
    _searchUIInstances.push_back(entry);
}

void UISearchWindow::Pick(size_t index) {
    // A copy, since closing the window or the callback may lead to new results that replace the
    // list. Visible entries have an index within the list; at() throws for one outside it.
    const std::any picked = _searchedValues.at(index);
    Dismiss(false);
    if (onSearchItemClicked) {
        onSearchItemClicked(picked);
    }
}

}  // namespace quorrel::Menu
