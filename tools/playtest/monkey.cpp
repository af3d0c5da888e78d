// Play at random, to find what no sensible player would.

#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "playtest/command.h"
#include "playtest/interface.h"
#include "playtest/session.h"
#include "widgets/controls/button.h"

namespace playtest {
namespace {

using engine::Vector2;

constexpr int Finger = 0;
constexpr int DragFrames = 4;
/// Short enough that many actions fall into transitions.
constexpr int MaxPauseFrames = 12;

class Monkey {
public:
    /// It has a random source of its own, so that it leaves the game's draws alone.
    Monkey(Session& session, int seed) : _session(session), _random(seed) {}

    void Act() {
        constexpr float BackShare = 0.08f;
        constexpr float DragShare = 0.12f;
        constexpr float BlindShare = 0.2f;
        const float draw = _random.Value();
        if (draw < BackShare) {
            Input().KeyDown(engine::Key::Escape);
            Input().KeyUp(engine::Key::Escape);
        } else if (draw < BackShare + DragShare) {
            const Vector2 from = AnyPoint();
            Drag(from, AnyPoint());
        } else {
            const Vector2 point = draw > 1 - BlindShare ? AnyPoint() : AnyButton().value_or(AnyPoint());
            Input().FingerDown(Finger, point);
            Input().FingerUp(Finger, point);
        }
        _session.RunFrames(2 + _random.Range(0, MaxPauseFrames));
    }

    /// A point of a button that a finger can reach, if there is one.
    std::optional<Vector2> AnyButton() {
        auto buttons = engine::Scenes::FindAll<widgets::Button>();
        while (!buttons.empty()) {
            const auto button = buttons.begin() + _random.Range(0, static_cast<int>(buttons.size()));
            if (const std::optional<Vector2> point = Interface::Reach((*button)->Owner())) {
                return point;
            }
            buttons.erase(button);
        }
        return std::nullopt;
    }

private:
    static engine::InputQueue& Input() { return engine::System::Get<engine::InputQueue>(); }

    Vector2 AnyPoint() { return Vector2{_random.Value(), _random.Value()} * engine::Screen::Size(); }

    void Drag(Vector2 from, Vector2 to) {
        Input().FingerDown(Finger, from);
        for (int frame = 1; frame <= DragFrames; ++frame) {
            _session.RunFrames();
            Input().FingerMove(Finger, engine::Lerp(from, to, static_cast<float>(frame) / DragFrames));
        }
        Input().FingerUp(Finger, to);
    }

    Session& _session;
    engine::RandomSource _random;
};

const Command monkey("monkey", "COUNT", [](Session& session, const Arguments& arguments) {
    session.Game();
    Monkey player(session, engine::Random::Range(0, std::numeric_limits<int>::max()));
    const auto relaunchIfQuit = [&] {
        if (session.HasAskedToQuit()) {
            session.Quit();
            session.Game();
        }
    };
    for (int left = engine::ToInt(arguments.Number(0)); left > 0; --left) {
        player.Act();
        session.CheckLog();
        relaunchIfQuit();
    }
    // The last action may have begun to quit the game.
    session.RunSeconds(2);
    relaunchIfQuit();
    if (!session.RunUntil([&] { return player.AnyButton().has_value(); })) {
        throw engine::Error("no button can be reached any more");
    }
});

}  // namespace
}  // namespace playtest
