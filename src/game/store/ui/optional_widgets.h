#pragma once

#include <string>

#include "widgets/label.h"

/// For the parts that a card or a panel may lack: each of these does nothing to none.
namespace quorrel::OptionalWidgets {

inline void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

inline void SetShown(const engine::Component* component, bool shown) {
    SetShown(component != nullptr ? &component->Owner() : nullptr, shown);
}

inline void SetText(widgets::Label* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

}  // namespace quorrel::OptionalWidgets
