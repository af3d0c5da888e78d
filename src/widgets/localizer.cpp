/*
 * Copies the text of a key to the label on the same object when enabled, given a key or told of a
 * new language.
 */
#include "widgets/localizer.h"

#include "engine/scene/type.h"
#include "widgets/label.h"

namespace widgets {
namespace {

const engine::Registered<Localizer> registered;

}  // namespace

void Localizer::Describe(engine::Type<Localizer>& type) {
    type.Field("key", &Localizer::_key);
}

void Localizer::SetKey(const std::string& key) {
    _key.key = key;
    Apply();
}

void Localizer::OnCreate() {
    Localization::LanguageChanged().Add(this, [this] {
        // An inactive one can skip the change, since `OnEnable` applies the key again.
        if (IsActiveAndEnabled()) {
            Apply();
        }
    });
}

void Localizer::Apply() {
    if (!_key.empty()) {
        Get<Label>()->SetText(Localization::Get(_key));
        TextChanged();
    }
}

}  // namespace widgets
