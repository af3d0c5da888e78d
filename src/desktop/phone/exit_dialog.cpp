#include "desktop/host.h"
#include "desktop/phone/publisher.h"
#include "engine/assets/assets.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"

namespace desktop {

namespace Protocol = quorrel::ZanthoProtocol;

/// The publisher's question whether to leave the game. The back key answers no.
class ExitDialog : public engine::Component {
public:
    static void Describe(engine::Type<ExitDialog>& type) {
        type.Method("Leave", &ExitDialog::Leave);
        type.Method("Stay", &ExitDialog::Stay);
    }

private:
    void OnUpdate() override {
        if (engine::Input::WentUp(engine::Key::Escape)) {
            Stay();
        }
    }

    void Leave() { Answer(Protocol::SuccessCode); }
    void Stay() { Answer(Protocol::FailureCode); }

    void Answer(int code) {
        Publisher::Post(Protocol::ResultType::Exit, code);
        engine::Destroy(&Owner());
    }
};

namespace {

const engine::Registered<ExitDialog> registered;

engine::JavaValue Open(const engine::JavaArguments&) {
    // The game also hears the key that closes the dialog, and asks for it again in that same frame.
    if (!engine::Scenes::Find<ExitDialog>()) {
        engine::Instantiate(engine::Assets::LoadTemplate("desktop/ExitDialog"));
    }
    return {};
}

const HostService service([] { Publisher::Class().Answer("exit", &Open); });

}  // namespace
}  // namespace desktop
