/*
 * Watches the loading of the first scene and the runtime's failure text, and puts up a notice once
 * there is one. A failed load is handed to the runtime first, so both kinds of failure take the
 * same path, within the same Update.
 */
#include "desktop/failure_screen.h"

#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace desktop {

/// The screen's button.
class FailureNotice : public engine::Component {
public:
    static void Describe(engine::Type<FailureNotice>& type) {
        type.Field("text", &FailureNotice::_text).Required();
        // Leave is private and nothing in this class calls it; a button reaches it by the name
        // given here.
        type.Method("Leave", &FailureNotice::Leave);
    }

    void Show(const std::string& reason) { _text->SetText(widgets::Localization::Format("FailureText", reason)); }

private:
    void Leave() { engine::Runtime::Current().RequestQuit(); }

    engine::Ref<widgets::Label> _text;
};

namespace {

const engine::Registered<FailureNotice> registered;

}  // namespace

void FailureScreen::Update(engine::Runtime& runtime) {
    if (_start && _start->IsDone()) {
        if (!_start->Failure().empty()) {
            runtime.Fail(_start->Failure());
        }
        _start.reset();
    }
    if (_shown || runtime.Failure().empty()) {
        return;
    }
    // Set before the attempt, so that a screen that fails to load is not tried again after every
    // frame.
    _shown = true;
    try {
        const engine::Ref<engine::SceneObject> screen =
            engine::Instantiate(*engine::Assets::LoadTemplate("desktop/Failure"));
        screen->SetName("Failure");  // which its buttons call
        engine::Scenes::Keep(*screen);
        screen->Get<FailureNotice>()->Show(runtime.Failure());
    } catch (const std::exception& error) {
        engine::Log::Error("The failure cannot be shown: {}", error.what());
        runtime.RequestQuit();
    }
}

}  // namespace desktop
