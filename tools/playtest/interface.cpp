/*
 * Finds objects of the running game's interface by name, works out where a finger can press them,
 * and prints what is on the screen. A name is a path whose steps narrow a set of objects, starting
 * from the roots of the scenes. Reaching an object goes from it to the control that takes its
 * touches, then asks the cameras what a finger would hit at several points. The descriptions rest
 * instead on the list of widgets that each camera has shown. Nothing is cached here, so results
 * hold for the moment of the call.
 */
#include "playtest/interface.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "widgets/controls/button.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/controls/toggle.h"
#include "widgets/draw/draw_list.h"
#include "widgets/interface_camera.h"
#include "widgets/label.h"
#include "widgets/root.h"
#include "widgets/text/letter.h"

namespace playtest::Interface {
namespace {

using engine::Rect;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using widgets::InterfaceCamera;
using widgets::Label;
using widgets::Widget;
using Objects = std::vector<Ref<SceneObject>>;

/// Where on a control a finger is tried, as fractions of its width and height.
constexpr std::array<float, 3> Tries{0.5f, 0.15f, 0.85f};

// Walks parents before children, which fixes the order that ordinals count in. An inactive object
// hides everything below it.
void Collect(SceneObject& object, const std::string& name, Objects& found) {
    if (!object.IsActive()) {
        return;
    }
    // Scopes may lie inside one another, so the same object can be met twice; it is kept once, or
    // ordinals would shift.
    if ((object.Name() == name || object.Name() == name + "(Clone)") &&
        std::ranges::find(found, &object, &Ref<SceneObject>::Pointer) == found.end()) {
        found.emplace_back(&object);
    }
    for (const Ref<SceneObject>& child : object.Children()) {
        Collect(*child, name, found);
    }
}

/// One step of a name, among `scopes` and below them.
Objects Narrow(const Objects& scopes, const std::string& step) {
    // "Row#2" means the second "Row" over all scopes together, counted from 1. If no number
    // follows the mark, the whole step is taken as the name.
    const size_t mark = step.rfind('#');
    const std::optional<int> ordinal = mark == step.npos ? std::nullopt : engine::TryParseInt(step.substr(mark + 1));
    Objects found;
    for (const Ref<SceneObject>& scope : scopes) {
        Collect(*scope, ordinal ? step.substr(0, mark) : step, found);
    }
    if (!ordinal) {
        return found;
    }
    // An ordinal out of range, such as 0 or 4 among three, finds nothing.
    return *ordinal >= 1 && *ordinal <= std::ssize(found) ? Objects{found[*ordinal - 1]} : Objects();
}

// Without a widget or a camera the rectangle is empty, which callers take as not on the screen.
Rect ScreenRectOf(const SceneObject& object) {
    const Ref<Widget> widget = object.GetInChildren<Widget>();
    const Ref<InterfaceCamera> camera = InterfaceCamera::Of(object);
    return widget && camera ? camera->VisibleRect(*widget) : Rect{};
}

// A label or icon often takes no touches itself. The object counts if its own widget blocks them;
// otherwise a listener below it is preferred to one above, and with neither the object stands for
// itself.
const SceneObject& ControlOf(const SceneObject& object) {
    const Ref<Widget> widget = object.Get<Widget>();
    if (widget && widget->BlocksTouches()) {
        return object;
    }
    Ref<widgets::PointerListener> listener = object.GetInChildren<widgets::PointerListener>();
    if (!listener) {
        listener = object.GetInParents<widgets::PointerListener>();
    }
    return listener ? listener.As<engine::Component>()->Owner() : object;
}

std::string StateOf(const SceneObject& object) {
    std::string state;
    if (const Ref<Label> label = object.Get<Label>()) {
        // Line breaks are written as \n to keep one object on one line of the tree.
        state += fmt::format(" \"{}\"", engine::Replace(label->PrintedText(), "\n", "\\n"));
    }
    if (const auto button = object.Get<widgets::Button>()) {
        state += button->Enabled() ? " [button]" : " [disabled]";
    }
    if (const auto toggle = object.Get<widgets::Toggle>()) {
        state += toggle->Value() ? " [on]" : " [off]";
    }
    if (const auto bar = object.Get<widgets::ProgressBar>()) {
        state += fmt::format(" [{:.2f}]", bar->Value());
    }
    return state;
}

std::string DescribeTree(const SceneObject& object, const std::vector<widgets::ShownWidget>& shown, size_t depth) {
    // Children come first, because an object that is not shown still gets a line if something
    // below it does.
    std::string below;
    for (const Ref<SceneObject>& child : object.Children()) {
        below += child->IsActive() ? DescribeTree(*child, shown, depth + 1) : "";
    }
    const auto entry = std::ranges::find(shown, object.Get<Widget>().Pointer(), &widgets::ShownWidget::widget);
    // A widget scrolled wholly out of its clipping area does not count as shown.
    const bool shows = entry != shown.end() && entry->bounds.Overlaps(entry->clip);
    if (!shows && below.empty()) {
        return "";
    }
    std::string line = std::string(2 * depth, ' ') + object.Name() + StateOf(object);
    if (shows) {
        const Rect& rect = entry->bounds;
        line += fmt::format("  {:.0f},{:.0f} {:.0f}x{:.0f}", rect.x, rect.y, rect.width, rect.height);
    }
    return line + "\n" + below;
}

}  // namespace

Objects FindActive(const std::string& name) {
    Objects found = engine::Scenes::AllRoots();
    // Empty parts are dropped, so "/Menu//Play" equals "Menu/Play", and an empty name gives the
    // roots themselves.
    for (const std::string& step : engine::Split(name, "/", engine::EmptyParts::Drop)) {
        found = Narrow(found, step);
    }
    return found;
}

Objects Find(const std::string& name) {
    Objects found = FindActive(name);
    std::erase_if(found, [](const Ref<SceneObject>& object) {
        // An object without a widget of its own cannot be judged invisible and stays.
        const Ref<Widget> widget = object->Get<Widget>();
        return widget && !widget->IsVisible();
    });
    return found;
}

std::optional<Vector2> Reach(const SceneObject& object, bool orBelow) {
    const SceneObject& control = ControlOf(object);
    // A control inside the object is aimed at directly. One above it is pressed within the
    // object's own area, so the finger lands on the part that was named.
    const Rect rect = ScreenRectOf(!orBelow && control.IsChildOf(object) ? control : object);
    if (rect.width < 1.0f || rect.height < 1.0f) {
        return std::nullopt;
    }
    // Tries the centre first, then eight points nearer the edges, since another widget may cover
    // part of the control. In a rectangle of 100x40 at 200,300 the first two are 250,320 and
    // 215,320.
    for (const float y : Tries) {
        for (const float x : Tries) {
            const Vector2 point = rect.Min() + rect.Size() * Vector2(x, y);
            const Ref<Widget> hit = InterfaceCamera::HitAny(point);
            // Some widget under the finger is not enough: it must be the control's own, or with
            // `orBelow` one beneath the object.
            if (hit && (&hit->Owner() == &control || (orBelow && hit->Owner().IsChildOf(object)))) {
                return point;
            }
        }
    }
    return std::nullopt;
}

std::string WhyUnreachable(const SceneObject& object) {
    const Rect rect = ScreenRectOf(object);
    if (rect.width < 1.0f || rect.height < 1.0f) {
        return fmt::format("{} is not on the screen", object.Path());
    }
    const Ref<Widget> hit = InterfaceCamera::HitAny(rect.Center());
    // The state is the control's, since a label does not tell that its button is disabled.
    return fmt::format("a finger on {}{} presses {}", object.Path(), StateOf(ControlOf(object)),
                       hit ? hit->Owner().Path() : "nothing");
}

std::vector<std::string> TextsOf(const SceneObject& object) {
    std::vector<std::string> texts;
    for (const Ref<Label>& label : object.GetAllInChildren<Label>()) {
        if (label->IsVisible()) {
            // Markup is stripped so that a script can compare plain words.
            texts.push_back(widgets::StripMarkup(label->Text()));
        }
    }
    return texts;
}

std::string Describe() {
    std::string text;
    for (const Ref<InterfaceCamera>& camera : InterfaceCamera::All()) {
        text += DescribeTree(camera->Root().Owner(), camera->Shown(), 0);
    }
    return text;
}

void ReportFlaws() {
    for (const Ref<InterfaceCamera>& camera : InterfaceCamera::All()) {
        for (const widgets::ShownWidget& shown : camera->Shown()) {
            // Widgets that are not labels give null here and are passed over.
            if (const auto* label = dynamic_cast<const Label*>(shown.widget)) {
                label->ReportFlaws();
            }
        }
    }
}

}  // namespace playtest::Interface
