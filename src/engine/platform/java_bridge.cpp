/*
 * Stands in for the Java side of the platform with objects whose methods are answered by C++
 * functions. One Bridge system holds the defined classes, the activity, the link opener and a
 * queue of actions. Work posted by runOnUiThread or PostMessage does not run at once but waits in
 * that queue until the next frame begins.
 */
#include "engine/platform/java_bridge.h"

#include <map>
#include <utility>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/scene/scenes.h"
#include "engine/scene/system.h"

namespace engine::Java {
namespace {

JavaValue NewString(const JavaArguments& arguments) {
    return JavaObject::Create("java.lang.String").Answer("toString", [text = arguments.at(0).AsText()](auto&) {
        return text;
    });
}

JavaValue NewHashMap(const JavaArguments&) {
    // Shared by the three answers below, so the entries live as long as any of them. Keys are
    // compared by their text.
    const auto entries = std::make_shared<std::map<std::string, JavaValue>>();
    return JavaObject::Create("java.util.HashMap")
        .Answer(
            "put",
            [entries](const JavaArguments& pair) { return std::exchange((*entries)[pair.at(0).AsText()], pair.at(1)); })
        .Answer("get",
                [entries](const JavaArguments& key) {
                    // Looked up with find, because indexing would add the missing key and change
                    // the size.
                    const auto found = entries->find(key.at(0).AsText());
                    return found == entries->end() ? JavaValue() : found->second;
                })
        .Answer("size", [entries](auto&) { return static_cast<int64_t>(entries->size()); });
}

struct Bridge : System {
    Bridge() {
        Define("java.lang.String").Answer("<init>", NewString);
        Define("java.util.HashMap").Answer("<init>", NewHashMap);
        activity.Answer("getApplicationContext",
                        [context = JavaObject::Create("android.content.Context")](auto&) { return context; });
        activity.Answer("runOnUiThread", [this](const JavaArguments& arguments) {
            posted.push_back(arguments.at(0).AsRunnable());
            return JavaValue();
        });
    }

    JavaObject Define(const std::string& name) {
        // Defining a name again returns the class that is already there instead of replacing it.
        return classes.try_emplace(name, JavaObject::Create(name)).first->second;
    }

    void OnFrameBegin() override {
        // The queue is emptied before the actions run, so one that posts another does not disturb
        // this loop, and the new one waits for the next frame.
        for (const std::function<void()>& action : std::exchange(posted, {})) {
            Log::Guard(action);
        }
    }

    // The transparent comparison lets Class search by string_view without building a string.
    std::map<std::string, JavaObject, std::less<>> classes;
    JavaObject activity = JavaObject::Create("android.app.Activity");
    std::function<bool(const std::string&)> linkOpener;
    std::vector<std::function<void()>> posted;
};

Bridge& TheBridge() {
    return System::Get<Bridge>();
}

}  // namespace

JavaObject Class(std::string_view name) {
    const auto found = TheBridge().classes.find(name);
    if (found == TheBridge().classes.end()) {
        throw Error("The Java class {} does not exist", name);
    }
    return found->second;
}

JavaObject Activity() {
    return TheBridge().activity;
}

bool OpenLink(const std::string& link) {
    // Without an opener the link counts as not opened.
    return TheBridge().linkOpener && TheBridge().linkOpener(link);
}

JavaObject DefineClass(const std::string& name) {
    return TheBridge().Define(name);
}

void SetLinkOpener(std::function<bool(const std::string&)> opener) {
    TheBridge().linkOpener = std::move(opener);
}

void PostMessage(std::string objectName, std::string method, std::string text) {
    TheBridge().posted.emplace_back([name = std::move(objectName), method = std::move(method), text = std::move(text)] {
        // The receiver is looked up on delivery, so an object created after the posting can still
        // get the message.
        if (const Ref<SceneObject> receiver = Scenes::Find(name)) {
            receiver->SendMessage(method, text);
        } else {
            Log::Warning("The message {} from the Java side found no object named {}", method, name);
        }
    });
}

}  // namespace engine::Java
