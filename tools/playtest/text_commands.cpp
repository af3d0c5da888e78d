// The commands that read how a label has laid its text out and where what it draws may reach: what `expect` cannot
// see, since it reads a label's text as set, whether all of it shows or not.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/text.h"
#include "playtest/command.h"
#include "playtest/interface.h"
#include "playtest/session.h"
#include "widgets/draw/draw_list.h"
#include "widgets/interface_camera.h"
#include "widgets/label.h"

namespace playtest {
namespace {

using engine::Ref;
using engine::SceneObject;
using widgets::Label;

/// How long these wait for a text to be laid out as expected.
constexpr float PatienceSeconds = 5;
/// How far, in pixels, what shows below an object may stand out of its rectangle, for rounding.
constexpr float TolerancePixels = 1;

/// The labels that show at and below the objects of a name.
std::vector<Ref<Label>> LabelsOf(const std::string& name) {
    std::vector<Ref<Label>> labels;
    for (const Ref<SceneObject>& object : Interface::Find(name)) {
        for (const Ref<Label>& label : object->GetAllInChildren<Label>()) {
            if (label->IsVisible()) {
                labels.push_back(label);
            }
        }
    }
    return labels;
}

/// What the labels print, a line feed shown as \n, for a failure's message.
std::string PrintedTexts(const std::vector<Ref<Label>>& labels) {
    std::vector<std::string> texts;
    for (const Ref<Label>& label : labels) {
        texts.push_back(engine::Replace(label->PrintedText(), "\n", "\\n") + (label->Overflows() ? " (cut)" : ""));
    }
    return "\"" + engine::Join(texts, "\", \"") + "\"";
}

/// Waits until some label of the name passes `test`; else fails with what they print.
template <class Test>
void ExpectLabel(Session& session, const std::string& name, const std::string& wanted, Test test) {
    if (session.RunUntil([&] { return std::ranges::any_of(LabelsOf(name), test); }, PatienceSeconds)) {
        return;
    }
    if (Interface::Find(name).empty()) {
        throw engine::Error("nothing named {} shows", name);
    }
    throw engine::Error("no label there prints {}: they print {}", wanted, PrintedTexts(LabelsOf(name)));
}

const Command expectPrinted("expect-printed", "NAME TEXT...", [](Session& session, const Arguments& arguments) {
    const std::string wanted = engine::Replace(arguments.Rest(1), "\\n", "\n");
    ExpectLabel(session, arguments[0], arguments.Rest(1),
                [&](const Ref<Label>& label) { return label->PrintedText().find(wanted) != std::string::npos; });
});

const Command expectLines("expect-lines", "NAME COUNT", [](Session& session, const Arguments& arguments) {
    const auto lines = static_cast<size_t>(arguments.Number(1));
    ExpectLabel(session, arguments[0], fmt::format("its whole text on {} lines", lines), [&](const Ref<Label>& label) {
        return !label->Overflows() && engine::Split(label->PrintedText(), "\n").size() == lines;
    });
});

bool Within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - TolerancePixels && inner.y >= outer.y - TolerancePixels &&
           inner.XMax() <= outer.XMax() + TolerancePixels && inner.YMax() <= outer.YMax() + TolerancePixels;
}

// What shows below the object lies inside its rectangle and is clipped to it, so that nothing there, not even the
// accents piled on a letter, draws over what lies around it.
const Command expectInside("expect-inside", "NAME", [](Session& session, const Arguments& arguments) {
    session.Game();
    const std::vector<Ref<SceneObject>> objects = Interface::Find(arguments[0]);
    if (objects.empty()) {
        throw engine::Error("nothing named {} shows", arguments[0]);
    }
    const auto describe = [](const engine::Rect& rect) {
        return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", rect.x, rect.y, rect.width, rect.height);
    };
    for (const Ref<widgets::InterfaceCamera>& camera : widgets::InterfaceCamera::All()) {
        const std::vector<widgets::ShownWidget> shown = camera->Shown();
        for (const Ref<SceneObject>& object : objects) {
            const auto own = std::ranges::find_if(
                shown, [&](const widgets::ShownWidget& entry) { return &entry.widget->Owner() == object.Pointer(); });
            if (own == shown.end()) {
                continue;
            }
            for (const widgets::ShownWidget& entry : shown) {
                const SceneObject& owner = entry.widget->Owner();
                if (&owner == object.Pointer() || !owner.IsChildOf(*object)) {
                    continue;
                }
                if (!Within(entry.bounds, own->bounds) || !Within(entry.clip, own->bounds)) {
                    throw engine::Error("{} at {}, clipped to {}, goes outside {} at {}", owner.Path(),
                                        describe(entry.bounds), describe(entry.clip), object->Path(),
                                        describe(own->bounds));
                }
            }
        }
    }
});

}  // namespace
}  // namespace playtest
