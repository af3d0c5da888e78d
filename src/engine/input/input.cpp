/*
 * Turns input reports, which may arrive at any time between frames, into one steady picture per
 * frame. The reporting methods only append to `_reports`; `OnFrameBegin` clears what belonged to
 * the last frame, applies reports in order until one must wait, and then moves the simulated tilt.
 * The functions in `Input` read the resulting `State`, which also holds the text editing and
 * pointer lock flags that callers set directly. The clipboard is separate: it goes through
 * functions given by the host, or a string kept here.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/input/pointer_lock.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

/// How far the arrow keys tilt the phone, as the share of gravity along the screen, and how fast.
constexpr float FullTilt = 0.35f;
constexpr float TiltPerSecond = 1.5f;

// Such a touch stays in the list for the rest of its frame, so that readers see the end, and
// `BeginFrame` then removes it.
bool IsOver(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

}  // namespace

struct InputQueue::Report {
    enum class Kind { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp, Text, Mouse, Wheel, ReleaseAll };

    Kind kind = Kind::Text;
    int finger = 0;
    // Set for each finger report, as `ApplyFinger` reads it unchecked. Empty in a mouse report
    // clears the hover position.
    std::optional<Vector2> position;
    // The pressure of a finger, or the turn of the wheel.
    float amount = 0;
    Key key = Key::Escape;
    std::string text;
};

struct InputQueue::State {
    std::vector<Touch> touches;
    std::set<Key> held;
    // `wentDown`, `wentUp`, `presses`, `text` and `wheel` last one frame; `held`, `hover` and
    // `tilt` carry over.
    std::set<Key> wentDown;
    std::set<Key> wentUp;
    std::map<Key, int> presses;
    std::string text;
    std::optional<Vector2> hover;
    float wheel = 0;
    Vector2 tilt{0.0f};
    bool editingText = false;
    bool pointerLocked = false;

    void BeginFrame();
    /// These answer false if the report must wait for the next frame.
    bool ApplyFinger(const Report& report);
    bool ApplyKey(Key key, bool down);
    void ReleaseAll();
    void Tilt();
};

void InputQueue::State::BeginFrame() {
    std::erase_if(touches, IsOver);
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = Vector2(0.0f);
    }
    wentDown.clear();
    wentUp.clear();
    presses.clear();
    text.clear();
    wheel = 0;
}

bool InputQueue::State::ApplyFinger(const Report& report) {
    const auto touch = std::ranges::find(touches, report.finger, &Touch::id);
    if (touch == touches.end()) {
        // A move or lift of an unknown finger is dropped, as happens to a finger still on the
        // screen after `ReleaseAll` has cancelled its touch.
        if (report.kind == Report::Kind::FingerDown) {
            touches.push_back({.id = report.finger, .position = *report.position, .pressure = report.amount});
        }
        return true;
    }
    // A new touch shows `Began` for a whole frame before it moves or lifts, and an ended one must
    // leave the list before its id can start again.
    if (touch->phase == TouchPhase::Began || IsOver(*touch)) {
        return false;
    }
    // The last move gets a frame of its own, since readers take no movement from a touch that ends.
    if (report.kind == Report::Kind::FingerUp && touch->phase == TouchPhase::Moved) {
        return false;
    }
    // Several moves in one frame add up: from 0 to 3 and then to 5 gives a `delta` of 5.
    const Vector2 movement = *report.position - std::exchange(touch->position, *report.position);
    touch->delta += movement;
    if (report.kind == Report::Kind::FingerUp) {
        touch->phase = TouchPhase::Ended;
    } else {
        // A report without movement, such as a change of pressure, keeps the phase, so an earlier
        // move in the same frame still shows as `Moved`.
        touch->phase = movement == Vector2(0.0f) ? touch->phase : TouchPhase::Moved;
        touch->pressure = report.amount;
    }
    return true;
}

bool InputQueue::State::ApplyKey(Key key, bool down) {
    // A key changes direction at most once per frame. Down and up reported together show as
    // `wentDown` in this frame and `wentUp` in the next.
    if (down ? wentUp.contains(key) : wentDown.contains(key)) {
        return false;
    }
    // Counted even if the key is already held: three downs in a frame give three presses but one
    // entry in `wentDown`.
    if (down) {
        ++presses[key];
    }
    // Only a real change of `held` is noted, so a repeat, or the release of a key that was not
    // held, leaves both sets alone.
    if (down ? held.insert(key).second : held.erase(key) > 0) {
        (down ? wentDown : wentUp).insert(key);
    }
    return true;
}

void InputQueue::State::ReleaseAll() {
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Canceled;
    }
    // Readers see each held key go up, just as if it had been released by hand.
    wentUp.merge(held);
    held.clear();
    hover.reset();
}

void InputQueue::State::Tilt() {
    const auto axis = [this](Key negative, Key positive) {
        // Opposite arrows cancel out. While text is edited the arrows belong to the text field, so
        // the tilt returns to level.
        return editingText ? 0.0f : static_cast<float>(held.count(positive)) - static_cast<float>(held.count(negative));
    };
    const Vector2 goal = Vector2(axis(Key::Left, Key::Right), axis(Key::Down, Key::Up)) * FullTilt;
    tilt = MoveTowards(tilt, goal, TiltPerSecond * Time::RealDelta());
}

InputQueue::InputQueue() : _state(std::make_unique<State>()) {}

// Defined here because destroying `_state` and `_reports` needs the full types, which the header
// only declares.
InputQueue::~InputQueue() = default;

void InputQueue::FingerDown(int id, Vector2 position, float pressure) {
    _reports.push_back({.kind = Report::Kind::FingerDown, .finger = id, .position = position, .amount = pressure});
}

void InputQueue::FingerMove(int id, Vector2 position, float pressure) {
    _reports.push_back({.kind = Report::Kind::FingerMove, .finger = id, .position = position, .amount = pressure});
}

void InputQueue::FingerUp(int id, Vector2 position) {
    _reports.push_back({.kind = Report::Kind::FingerUp, .finger = id, .position = position});
}

void InputQueue::KeyDown(Key key) {
    _reports.push_back({.kind = Report::Kind::KeyDown, .key = key});
}

void InputQueue::KeyUp(Key key) {
    _reports.push_back({.kind = Report::Kind::KeyUp, .key = key});
}

void InputQueue::Type(std::string text) {
    _reports.push_back({.kind = Report::Kind::Text, .text = std::move(text)});
}

void InputQueue::MoveMouse(std::optional<Vector2> position) {
    _reports.push_back({.kind = Report::Kind::Mouse, .position = position});
}

void InputQueue::TurnWheel(float amount) {
    _reports.push_back({.kind = Report::Kind::Wheel, .amount = amount});
}

void InputQueue::OnPause(bool paused) {
    if (paused) {
        // Replaces the reports still waiting, so that none of them presses a key or starts a touch
        // after the release. It takes effect at the next frame's start.
        _reports = {{.kind = Report::Kind::ReleaseAll}};
    }
}

void InputQueue::OnFrameBegin() {
    _state->BeginFrame();
    // `Apply` does the work inside this search. A refused report must leave the state untouched,
    // since it is applied again next frame; those behind it wait too, which keeps their order.
    // Nothing called from here may add a report, as that could move the vector during the walk.
    const auto firstWaiting =
        std::ranges::find_if_not(_reports, [this](const Report& report) { return Apply(report); });
    _reports.erase(_reports.begin(), firstWaiting);
    _state->Tilt();
}

bool InputQueue::Apply(const Report& report) {
    switch (report.kind) {
        case Report::Kind::FingerDown:
        case Report::Kind::FingerMove:
        case Report::Kind::FingerUp:
            return _state->ApplyFinger(report);
        case Report::Kind::KeyDown:
        case Report::Kind::KeyUp:
            // A taken key counts as handled and leaves the queue without touching `held` or
            // `presses`.
            if (_keyTaker && _keyTaker(report.key, report.kind == Report::Kind::KeyDown)) {
                break;
            }
            return _state->ApplyKey(report.key, report.kind == Report::Kind::KeyDown);
        case Report::Kind::Text:
            _state->text += report.text;
            break;
        case Report::Kind::Mouse:
            _state->hover = report.position;
            break;
        case Report::Kind::Wheel:
            _state->wheel += report.amount;
            break;
        case Report::Kind::ReleaseAll:
            _state->ReleaseAll();
            break;
    }
    return true;
}

namespace Input {
namespace {

InputQueue::State& Now() {
    return System::Get<InputQueue>().Now();
}

}  // namespace

// A view of the live list, so it must not be kept beyond the frame: the next one removes and adds
// touches.
std::span<const Touch> Touches() {
    return Now().touches;
}

bool IsHeld(Key key) {
    return Now().held.contains(key);
}

bool WentDown(Key key) {
    return Now().wentDown.contains(key);
}

bool WentUp(Key key) {
    return Now().wentUp.contains(key);
}

bool AnyKeyChanged() {
    return !Now().wentDown.empty() || !Now().wentUp.empty();
}

int Presses(Key key) {
    const auto found = Now().presses.find(key);
    return found == Now().presses.end() ? 0 : found->second;
}

const std::string& TypedText() {
    return Now().text;
}

Vector3 Acceleration() {
    const Vector2 tilt = Now().tilt;
    // Completes a vector of length 1: level is (0, 0, -1), and Right held to the full gives (0.35,
    // 0, -0.94). Even a diagonal tilt has a squared length of only 0.245, so the root stays real.
    return {tilt, -std::sqrt(1 - SqrMagnitude(tilt))};
}

std::optional<Vector2> Hover() {
    return Now().hover;
}

float Wheel() {
    return Now().wheel;
}

bool IsPointerLocked() {
    return Now().pointerLocked;
}

void SetPointerLocked(bool locked) {
    Now().pointerLocked = locked;
}

bool IsEditingText() {
    return Now().editingText;
}

void SetEditingText(bool editing) {
    Now().editingText = editing;
}

namespace {

struct ClipboardHost {
    std::function<std::string()> read;
    std::function<void(const std::string&)> write;
    std::string own;
};

ClipboardHost& TheClipboard() {
    static ClipboardHost clipboard;
    return clipboard;
}

}  // namespace

std::string Clipboard() {
    const ClipboardHost& clipboard = TheClipboard();
    return clipboard.read ? clipboard.read() : clipboard.own;
}

void SetClipboard(const std::string& text) {
    ClipboardHost& clipboard = TheClipboard();
    // The cast gives both branches the type void, which the conditional operator needs here.
    clipboard.write ? clipboard.write(text) : void(clipboard.own = text);
}

void SetClipboardHost(std::function<std::string()> read, std::function<void(const std::string&)> write) {
    TheClipboard().read = std::move(read);
    TheClipboard().write = std::move(write);
}

}  // namespace Input
}  // namespace engine
