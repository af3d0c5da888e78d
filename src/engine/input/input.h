#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/maths.h"
#include "engine/scene/system.h"

namespace engine {

// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape,  // also the phone's back key
    Space, Enter, Tab, Backspace, Delete, Home, End, PageUp, PageDown, Left, Right, Up, Down,
    Shift, Control, Alt, Plus, Minus,
};
// clang-format on

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger during one frame. Positions are screen pixels from the bottom left, and may lie outside the screen.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    float pressure = 1;
};

/// What the player is doing during this frame; the same for every reader until the next one. The mouse is a finger.
namespace Input {

std::span<const Touch> Touches();
bool IsHeld(Key key);
bool WentDown(Key key);
bool WentUp(Key key);
/// Whether any key went down or up during this frame.
bool AnyKeyChanged();
/// How often the key went down, counting the keyboard's own repeats: for editing text.
int Presses(Key key);
/// The text typed during this frame, in UTF-8.
const std::string& TypedText();
/// In units of gravity; x is to the right and y up the screen. The arrow keys tilt the phone.
Vector3 Acceleration();

/// For the widgets only: where the mouse is, if over the window, and how far its wheel turned (up is positive).
std::optional<Vector2> Hover();
float Wheel();

/// Whether a text field has the keyboard, so that the platform's input method should be on.
bool IsEditingText();
void SetEditingText(bool editing);

/// The system's clipboard, through the host; without a host, one that this process keeps.
std::string Clipboard();
void SetClipboard(const std::string& text);
/// For the host: how to read and write the system's clipboard. Empty functions give the process's own back.
void SetClipboardHost(std::function<std::string()> read, std::function<void(const std::string&)> write);

}  // namespace Input

/// Where input comes from: the window, a test or a script reports here, and the next frame sees it.
/// Nothing is lost to a quick hand: a finger or key that comes and goes between two frames takes a frame for each.
class InputQueue final : public System {
public:
    void FingerDown(int id, Vector2 position, float pressure = 1);
    void FingerMove(int id, Vector2 position, float pressure = 1);
    void FingerUp(int id, Vector2 position);
    void KeyDown(Key key);
    void KeyUp(Key key);
    void Type(std::string text);
    void MoveMouse(std::optional<Vector2> position);
    void TurnWheel(float amount);

    /// Given a key and whether it went down; true if it was taken.
    using KeyTaker = std::function<bool(Key key, bool down)>;
    /// For the host: something of the platform's in front of the game, such as a window of its own, sees each key
    /// first, and a key that it takes never reaches the game. None gives the keys back.
    void SetKeyTaker(KeyTaker taker) { _keyTaker = std::move(taker); }

    struct State;
    InputQueue();
    ~InputQueue() override;
    State& Now() { return *_state; }

private:
    struct Report;

    void OnFrameBegin() override;
    /// Going to the background cancels all touches and releases all keys.
    void OnPause(bool paused) override;
    bool Apply(const Report& report);

    std::vector<Report> _reports;
    std::unique_ptr<State> _state;
    KeyTaker _keyTaker;
};

}  // namespace engine
