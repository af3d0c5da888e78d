// The commands that touch and read the interface. Distances are interface units, with y up.

#include <algorithm>
#include <map>

#include "engine/base/error.h"
#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "playtest/command.h"
#include "playtest/interface.h"
#include "playtest/session.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/controls/text_input.h"
#include "widgets/localization.h"
#include "widgets/root.h"
#include "widgets/text/letter.h"

namespace playtest {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;

/// How long `expect` waits for a text to change. A press waits for its target as long as `wait-for` would.
constexpr float PatienceSeconds = 5;
constexpr int DragFrames = 12;
/// The finger rests this long at the end of a drag, so that a list does not glide on.
constexpr float DragRestSeconds = 0.25f;
constexpr int MaxScrollDrags = 100;
constexpr int Finger = 0;

engine::InputQueue& Input() {
    return engine::System::Get<engine::InputQueue>();
}

[[noreturn]] void ThrowAbsent(const std::string& name) {
    throw engine::Error("nothing named {} shows", name);
}

/// Waits until one of the objects of that name can be reached, and has stopped moving if it ever does, with the
/// patience of `wait-for`: a press needs no fixed wait before it for a window that is on its way.
Vector2 AwaitReach(Session& session, const std::string& name, bool orBelow = false) {
    std::optional<Vector2> point;
    const auto settled = [&] {
        const std::optional<Vector2> before = std::exchange(point, std::nullopt);
        for (const Ref<SceneObject>& object : Interface::Find(name)) {
            point = point ? point : Interface::Reach(*object, orBelow);
        }
        return point && before && engine::Distance(*point, *before) < 1.0f;
    };
    if (session.RunUntil(settled) || point) {
        return *point;
    }
    const std::vector<Ref<SceneObject>> found = Interface::FindActive(name);
    if (found.empty()) {
        ThrowAbsent(name);
    }
    throw engine::Error(Interface::WhyUnreachable(*found.front()));
}

void Hold(Session& session, Vector2 point, float seconds) {
    Input().FingerDown(Finger, point);
    session.RunFrames();
    session.RunSeconds(seconds);
    Input().FingerUp(Finger, point);
    session.RunFrames();
}

void Drag(Session& session, Vector2 from, Vector2 units) {
    const Vector2 to = from + units * widgets::Root::PixelScale();
    Input().FingerDown(Finger, from);
    session.RunFrames();
    for (int frame = 1; frame <= DragFrames; ++frame) {
        Input().FingerMove(Finger, engine::Lerp(from, to, static_cast<float>(frame) / DragFrames));
        session.RunFrames();
    }
    session.RunSeconds(DragRestSeconds);
    Input().FingerUp(Finger, to);
    session.RunFrames();
}

void ScrollTo(Session& session, const std::string& name) {
    if (!session.RunUntil([&] { return !Interface::FindActive(name).empty(); })) {
        ThrowAbsent(name);
    }
    const Ref<SceneObject> object = Interface::FindActive(name).front();
    const Ref<widgets::ScrollView> view = object->GetInParents<widgets::ScrollView>();
    for (int drags = 0; view && drags < MaxScrollDrags; ++drags) {
        const engine::Rect window = view->Panel().ViewRect();
        const Vector2 middle = widgets::BoundsOf(*object, &view->Owner()).Center();
        std::optional<Vector2> from;
        if (window.Contains(middle)) {
            return;
        }
        if (!session.RunUntil([&] { return (from = Interface::Reach(view->Owner(), true)).has_value(); })) {
            break;
        }
        Drag(session, *from, glm::clamp(window.Center() - middle, -window.Size(), window.Size()));
        session.RunSeconds(DragRestSeconds);
    }
    throw engine::Error("{} cannot be scrolled into view", object->Path());
}

/// Whether `wanted` is a part of `text` that does not cut a number: "15" does not hold "5".
bool Holds(std::string_view text, std::string_view wanted) {
    const auto isDigit = [text](size_t at) {
        return at < text.size() && engine::IsDigit(static_cast<unsigned char>(text[at]));
    };
    for (size_t at = text.find(wanted); at != text.npos; at = text.find(wanted, at + 1)) {
        const size_t end = at + wanted.size();
        if (!(isDigit(at - 1) && isDigit(at)) && !(isDigit(end - 1) && isDigit(end))) {
            return true;
        }
    }
    return false;
}

/// A key's text, as far as its first placeholder.
std::string TextOfKey(const std::string& key) {
    std::string text = widgets::StripMarkup(widgets::Localization::Get(key));
    if (const size_t placeholder = text.find('{'); placeholder > 0 && placeholder != std::string::npos) {
        text.resize(placeholder);
    }
    return text;
}

void Expect(Session& session, const std::string& name, const std::string& text) {
    const std::string wanted = text.starts_with('@') ? TextOfKey(text.substr(1)) : text;
    std::vector<std::string> texts;
    const auto shows = [&] {
        texts.clear();
        for (const Ref<SceneObject>& object : Interface::Find(name)) {
            std::ranges::move(Interface::TextsOf(*object), std::back_inserter(texts));
        }
        return std::ranges::any_of(texts, [&](const std::string& shown) {
            return Holds(shown, wanted) || Holds(shown, engine::ToUpper(wanted));
        });
    };
    if (session.RunUntil(shows, PatienceSeconds)) {
        return;
    }
    if (Interface::Find(name).empty()) {
        ThrowAbsent(name);
    }
    throw engine::Error("it reads \"{}\"", engine::Join(texts, "\", \""));
}

float PatienceOf(const Arguments& arguments) {
    return arguments.Count() > 1 ? arguments.Number(1) : Session::DefaultPatienceSeconds;
}

const Command waitFor("wait-for", "NAME [SECONDS]", [](Session& session, const Arguments& arguments) {
    if (!session.RunUntil([&] { return !Interface::Find(arguments[0]).empty(); }, PatienceOf(arguments))) {
        ThrowAbsent(arguments[0]);
    }
});

const Command waitGone("wait-gone", "NAME [SECONDS]", [](Session& session, const Arguments& arguments) {
    if (!session.RunUntil([&] { return Interface::Find(arguments[0]).empty(); }, PatienceOf(arguments))) {
        throw engine::Error("it still shows");
    }
});

const Command tap("tap", "NAME [SECONDS]", [](Session& session, const Arguments& arguments) {
    Hold(session, AwaitReach(session, arguments[0]), arguments.Count() > 1 ? arguments.Number(1) : 0.0f);
});

const Command tapAt("tap-at", "X Y", [](Session& session, const Arguments& arguments) {
    session.Game();
    Hold(session, Vector2(arguments.Number(0), arguments.Number(1)) * engine::Screen::Size(), 0.0f);
});

const Command drag("drag", "NAME DX DY", [](Session& session, const Arguments& arguments) {
    Drag(session, AwaitReach(session, arguments[0], true), {arguments.Number(1), arguments.Number(2)});
});

const Command scrollTo("scroll-to", "NAME",
                       [](Session& session, const Arguments& arguments) { ScrollTo(session, arguments[0]); });

const Command type("type", "TEXT...", [](Session& session, const Arguments& arguments) {
    session.Game();
    if (!widgets::TextInput::Selected()) {
        throw engine::Error("no field has the keyboard; tap one first");
    }
    Input().Type(arguments.Rest(0));
    session.RunFrames();
});

const Command expect("expect", "NAME TEXT...", [](Session& session, const Arguments& arguments) {
    Expect(session, arguments[0], arguments.Rest(1));
});

// What each name read when `expect-same` first named it. It outlives a `restart`, which is what it is for: a text that
// a script cannot know before it shows, such as a drawn name, can still be held to stay.
std::map<std::string, std::string>& FirstTexts() {
    static std::map<std::string, std::string> texts;
    return texts;
}

const Command expectSame("expect-same", "NAME", [](Session& session, const Arguments& arguments) {
    const std::string& name = arguments[0];
    if (!session.RunUntil([&] { return !Interface::Find(name).empty(); }, PatienceSeconds)) {
        ThrowAbsent(name);
    }
    const std::string text = engine::Join(Interface::TextsOf(*Interface::Find(name).front()), "\n");
    const auto [first, isFirst] = FirstTexts().try_emplace(name, text);
    if (!isFirst && first->second != text) {
        throw engine::Error("it reads \"{}\", where it read \"{}\" before", text, first->second);
    }
});

const Command tree("tree", "", [](Session& session, const Arguments&) {
    session.Game();
    fmt::print("{}", Interface::Describe());
});

}  // namespace
}  // namespace playtest
