#include "desktop/phone/android.h"

#include "desktop/host.h"
#include "engine/assets/assets.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/scenes.h"
#include "widgets/label.h"
#include "widgets/tween/tweener.h"

namespace desktop {
namespace {

using engine::JavaArguments;
using engine::JavaObject;
using engine::JavaValue;

constexpr int ApiLevel = 33;

/// Takes the context, the text and the length.
JavaValue MakeToast(const JavaArguments& arguments) {
    return JavaObject::Create("android.widget.Toast")
        .Answer("show", [text = arguments.at(1).AsText()](const JavaArguments&) {
            ShowToast(text);
            return JavaValue();
        });
}

void Install() {
    engine::Java::DefineClass("android.os.Build$VERSION").SetField("SDK_INT", ApiLevel);
    engine::Java::DefineClass("android.widget.Toast").SetField("LENGTH_SHORT", 0).Answer("makeText", &MakeToast);
}

const HostService service(&Install);

}  // namespace

void ShowToast(const std::string& text) {
    static engine::Ref<engine::SceneObject> toasts;
    if (!toasts) {
        toasts = engine::Instantiate(engine::Assets::LoadTemplate("desktop/Toasts"));
        engine::Scenes::Keep(*toasts);
    }
    toasts->GetInChildren<widgets::Label>()->SetText(text);
    toasts->GetInChildren<widgets::Tweener>()->Restart();
}

}  // namespace desktop
