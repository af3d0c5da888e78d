/*
 * Models each Java object as a table of named callbacks and a table of named fields, shared by the
 * handles copied from it. The answering side creates an object and fills the tables; the calling
 * side looks a name up and runs what it finds. Results come back as variants, whose readers throw
 * when another kind is held.
 */
#include "engine/platform/java_object.h"

#include <map>

#include "engine/base/error.h"

namespace engine {
namespace {

// Matches the kind exactly and converts nothing: JavaValue(5) holds an int64_t, so AsDouble on it
// throws. The reference points into the variant, so it lasts only while that value is neither
// changed nor destroyed.
template <class Kind, class Variant>
const Kind& Read(const Variant& value, std::string_view wanted) {
    const Kind* held = std::get_if<Kind>(&value);
    if (!held) {
        throw Error("The Java value is not {}", wanted);
    }
    return *held;
}

}  // namespace

struct JavaObject::Peer {
    std::string className;
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, Method, std::less<>> methods;
    std::map<std::string, JavaValue, std::less<>> fields;
};

JavaObject JavaObject::Create(std::string className) {
    JavaObject object;
    object._peer = std::make_shared<Peer>();
    object._peer->className = std::move(className);
    return object;
}

JavaObject::Peer& JavaObject::Checked() const {
    if (!_peer) {
        throw Error("The Java object is null");
    }
    return *_peer;
}

const std::string& JavaObject::ClassName() const {
    return Checked().className;
}

JavaValue JavaObject::Call(std::string_view method, const JavaArguments& arguments) const {
    const auto found = Checked().methods.find(method);
    if (found == _peer->methods.end()) {
        throw Error("The Java class {} has no method {}", ClassName(), method);
    }
    const Method answer = found->second;  // it may replace itself while it runs
    return answer(arguments);
}

JavaValue JavaObject::Call(std::string_view method) const {
    return Call(method, {});
}

JavaValue JavaObject::Field(std::string_view name) const {
    const auto found = Checked().fields.find(name);
    if (found == _peer->fields.end()) {
        throw Error("The Java class {} has no field {}", ClassName(), name);
    }
    return found->second;
}

// A constructor that answers null gives the null handle here, while one that answers a text or a
// number throws.
JavaObject JavaObject::New(const JavaArguments& arguments) const {
    return Call("<init>", arguments).AsObject();
}

JavaObject JavaObject::New() const {
    return New({});
}

const JavaObject& JavaObject::Answer(std::string method, Method answer) const {
    Checked().methods.insert_or_assign(std::move(method), std::move(answer));
    return *this;
}

const JavaObject& JavaObject::SetField(std::string name, JavaValue value) const {
    Checked().fields.insert_or_assign(std::move(name), std::move(value));
    return *this;
}

// Null has two forms: a value that was never set, and a held JavaObject whose handle is null. An
// empty text is not null.
bool JavaValue::IsNull() const {
    const auto* object = std::get_if<JavaObject>(&_value);
    return object ? !*object : std::holds_alternative<std::monostate>(_value);
}

bool JavaValue::AsBool() const {
    return Read<bool>(_value, "a boolean");
}

int64_t JavaValue::AsInteger() const {
    return Read<int64_t>(_value, "an integer");
}

double JavaValue::AsDouble() const {
    return Read<double>(_value, "a floating-point number");
}

// An object is asked for its toString, and the answer is read by the same rules. Numbers and
// booleans are not formatted; they throw.
std::string JavaValue::AsText() const {
    if (IsNull()) {
        return "";
    }
    const auto* object = std::get_if<JavaObject>(&_value);
    return object ? object->Call("toString").AsText() : Read<std::string>(_value, "a text");
}

JavaObject JavaValue::AsObject() const {
    return IsNull() ? JavaObject() : Read<JavaObject>(_value, "an object");
}

const JavaValue::Runnable& JavaValue::AsRunnable() const {
    return Read<Runnable>(_value, "a runnable");
}

}  // namespace engine
