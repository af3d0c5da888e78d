#pragma once

#include "engine/scene/component.h"
#include "widgets/localization.h"

namespace widgets {

/// Keeps the label on its object at the text of a key, and says when it has set it. Where nobody needs to hear that,
/// the label's own `key` is shorter.
class Localizer : public engine::Component {
public:
    static void Describe(engine::Type<Localizer>& type);

    engine::Event<> TextChanged;

    const std::string& Key() const { return _key.key; }
    void SetKey(const std::string& key);

private:
    void OnCreate() override;
    void OnEnable() override { Apply(); }
    void Apply();

    TextKey _key;
};

}  // namespace widgets
