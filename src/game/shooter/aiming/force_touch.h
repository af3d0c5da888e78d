#pragma once

#include "engine/scene/component.h"

namespace engine {
struct Touch;
}

namespace quorrel::Game {

/// Firing by a hard press on the screen, for players in that test whose device feels pressure. On the application root.
class ForceTouch : public engine::Component {
public:
    static void Describe(engine::Type<ForceTouch>& type);

    bool IsAbTestOn() const { return _isAbTestOn; }
    void SetIsAbTestOn(bool on) { _isAbTestOn = on; }
    bool IsEnabled() const;

    /// Each is true once for a press.
    bool CheckFireDown(const engine::Touch& touch);
    bool CheckFireUp(const engine::Touch& touch);

private:
    float _pressureToFire = 5;
    bool _isAbTestOn = false;
    bool _firing = false;
};

}  // namespace quorrel::Game
