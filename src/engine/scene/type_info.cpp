/*
 * Describes classes at run time: their names, bases, fields and methods. The registry maps a C++
 * type or a dotted name to a getter, and a description is built when its getter is first called.
 * Work on an instance follows the chain of bases, converting the pointer with `_toBase` at each
 * step, because a base may lie at another address within the object. Reading, writing, copying and
 * visiting references all go through the operations that each field carries.
 */
#include "engine/scene/type_info.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <typeindex>
#include <unordered_map>

#include <cxxabi.h>

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

// Holds getters, so registering a class does not yet build its description. Names may repeat;
// `Find` deals with that.
struct Registry {
    std::unordered_map<std::type_index, TypeInfo::Getter> byType;
    std::multimap<std::string, TypeInfo::Getter, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo> unregistered;
};

Registry& TheRegistry() {
    // Made on first use, because `Registered` objects in other source files may run before this
    // file's own globals are set up.
    static Registry registry;
    return registry;
}

// "engine::ui::Button" becomes "ui.Button": only the first part goes, and only if it starts in
// lower case. "Outer::Inner" becomes "Outer.Inner".
std::string DottedName(const std::type_info& type) {
    // The demangler allocates with `malloc`, hence `free`. It gives null on failure, and then the
    // raw name serves.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name = demangled ? demangled.get() : type.name();
    const auto replaceAll = [&name](std::string_view from, std::string_view to) {
        for (size_t at = 0; (at = name.find(from, at)) != std::string::npos;) {
            name.replace(at, from.size(), to);
        }
    };
    // Must come before the dots, or the "::" in this pattern would no longer be there to match.
    replaceAll("(anonymous namespace)::", "");
    replaceAll("::", ".");
    if (const size_t dot = name.find('.'); dot != std::string::npos && std::islower(name.front())) {
        name.erase(0, dot + 1);
    }
    return name;
}

}  // namespace

void MethodInfo::Call(Object& target, const Argument& argument) const {
    Routine routine = Invoke(target, argument);
    if (!routine.await_ready()) {
        // A routine that has not finished needs a component to run it; on any other target the
        // cast throws `std::bad_cast`.
        dynamic_cast<Component&>(target).Start(std::move(routine));
    }
}

TypeInfo::TypeInfo(const std::type_info& type) : _class(type), _name(DottedName(type)) {}

void TypeInfo::Register(const std::type_info& type, Getter getter) {
    // Registering a type again changes nothing, so it cannot make its own name ambiguous.
    if (TheRegistry().byType.emplace(type, getter).second) {
        TheRegistry().byName.emplace(DottedName(type), getter);
    }
}

const TypeInfo& TypeInfo::Of(const std::type_info& type) {
    Registry& registry = TheRegistry();
    if (const auto found = registry.byType.find(type); found != registry.byType.end()) {
        return found->second();
    }
    // An unregistered class gets a bare description with a name but no fields and no way to be
    // made. References into the map stay valid as it grows.
    return registry.unregistered.try_emplace(type, type).first->second;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    const auto [first, last] = TheRegistry().byName.equal_range(name);
    // Two classes of one name fail here, when the name is asked for, and not while they register.
    if (std::distance(first, last) > 1) {
        throw Error("several classes are registered as {}", name);
    }
    return first == last ? nullptr : &first->second();
}

std::vector<const TypeInfo*> TypeInfo::All() {
    std::vector<const TypeInfo*> types;
    for (const auto& [name, getter] : TheRegistry().byName) {
        types.push_back(&getter());
    }
    return types;
}

bool TypeInfo::IsNamed(std::string_view name) const {
    // "ui.Button" also answers to "Button", since the character before the ending is a dot;
    // "MyButton" does not. Equal names are settled first, so the index stays in range.
    const bool named = _name == name || (_name.ends_with(name) && _name[_name.size() - name.size() - 1] == '.');
    return named || (_base && _base->IsNamed(name));
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Addresses suffice, as `TypeOf` keeps a single description for each class.
    return this == &other || (_base && _base->IsA(other));
}

// `base` must be this type or one of its bases, as `IsA` tells; the walk has no other end.
void* TypeInfo::AsBase(void* instance, const TypeInfo& base) const {
    return this == &base ? instance : _base->AsBase(_toBase(instance), base);
}

std::unique_ptr<Object> TypeInfo::Make(const std::type_info& wanted, bool (*matches)(Object*)) const {
    if (!_make) {
        throw Error("{} cannot be made: it is abstract, or not registered", _name);
    }
    std::unique_ptr<Object> made = _make();
    // The test needs a live object. If it fails, the object is destroyed as the error leaves.
    if (!matches(made.get())) {
        throw Error("{} is not a {}", _name, Of(wanted).Name());
    }
    return made;
}

std::vector<const MethodInfo*> TypeInfo::Methods(std::string_view name) const {
    std::vector<const MethodInfo*> found;
    // Own methods come before inherited ones, so `FindMethod` prefers the derived class among
    // equals.
    for (const TypeInfo* type = this; type; type = type->_base) {
        for (const auto& method : type->_methods) {
            if (method->name == name) {
                found.push_back(method.get());
            }
        }
    }
    return found;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name, ParameterKind argument) const {
    const std::vector<const MethodInfo*> methods = Methods(name);
    const ParameterKind widened = argument == ParameterKind::Int ? ParameterKind::Float : argument;
    // An exact match comes first, then Int as Float, then a method that takes nothing. The kind
    // outranks the class: an inherited Int method beats an own Float one for an Int argument.
    for (const ParameterKind kind : {argument, widened, ParameterKind::None}) {
        if (const auto found = std::ranges::find(methods, kind, &MethodInfo::parameter); found != methods.end()) {
            return *found;
        }
    }
    return nullptr;
}

void TypeInfo::ForEachField(void* instance, const std::function<void(const FieldInfo&, void*)>& visit) const {
    // Base fields come first, which `Read` relies on when names repeat.
    if (_base) {
        _base->ForEachField(_toBase(instance), visit);
    }
    for (const auto& field : _fields) {
        visit(*field, field->In(instance));
    }
}

void* TypeInfo::FindField(void* instance, std::string_view name, const std::type_info& type) const {
    for (const auto& field : _fields) {
        if (field->name == name) {
            // A field of the right name but another type ends the search with null, even if a base
            // has one that fits.
            return field->operations.type == type ? field->In(instance) : nullptr;
        }
    }
    return _base ? _base->FindField(_toBase(instance), name, type) : nullptr;
}

void TypeInfo::Read(void* instance, const JsonReader& from, const Reading& reading, std::string_view reserved) const {
    // The loop goes over the file's members, so fields that the file leaves out keep their values.
    for (const JsonReader& member : from.Members()) {
        // A null is skipped only when not strict; otherwise it goes to the field's own reader.
        if ((!reserved.empty() && member.Name() == reserved) || (!reading.strict && member.Value().IsNull())) {
            continue;
        }
        const FieldInfo* match = nullptr;
        void* matchValue = nullptr;
        // The last match counts, so a field of the derived class hides one of the same name in a
        // base, as in `FindField`.
        ForEachField(instance, [&](const FieldInfo& field, void* value) {
            if (field.name == member.Name()) {
                match = &field;
                matchValue = value;
            }
        });
        if (match) {
            match->operations.read(matchValue, member, reading);
        } else if (reading.strict) {
            std::vector<std::string_view> names;
            ForEachField(instance, [&](const FieldInfo& field, void*) { names.push_back(field.name); });
            member.Fail(fmt::format("{} has no such field; it has: {}", _name, fmt::join(names, ", ")));
        }
    }
}

Json TypeInfo::Write(const void* instance) const {
    Json json = Json::Object();
    ForEachField(const_cast<void*>(instance),
                 [&](const FieldInfo& field, void* value) { json.Set(field.name, field.operations.write(value)); });
    return json;
}

void TypeInfo::Copy(void* to, const void* from) const {
    void* source = const_cast<void*>(from);
    // Two instances have to be converted side by side, which `ForEachField` cannot do with its one
    // pointer.
    if (_base) {
        _base->Copy(_toBase(to), _toBase(source));
    }
    for (const auto& field : _fields) {
        field->operations.copy(field->In(to), field->In(source));
    }
}

void TypeInfo::VisitRefs(void* instance, const RefVisitor& visit) const {
    ForEachField(instance, [&](const FieldInfo& field, void* value) { field.operations.visitRefs(value, visit); });
}

void TypeInfo::CheckRequired(const void* instance) const {
    ForEachField(const_cast<void*>(instance), [](const FieldInfo& field, void* value) {
        // Empty strings and lists and references without a target count as empty. A number never
        // does, so a required 0 passes.
        if (field.required && field.operations.isEmpty(value)) {
            throw Error("\"{}\" is required", field.name);
        }
    });
}

void TypeInfo::Inherit(const TypeInfo& base, void* (*toBase)(void*)) {
    _base = &base;
    _toBase = toBase;
    // An order of 0 counts as unset, so it takes the base's. Any other value set before this call
    // stays.
    if (_creationOrder == 0) {
        _creationOrder = base._creationOrder;
    }
    if (_folder.empty()) {
        _folder = base._folder;
        _extensions = base._extensions;
    }
}

FieldInfo& TypeInfo::AddField(std::unique_ptr<FieldInfo> field) {
    // The field lives on the heap, so the reference stays good when more fields are added.
    return *_fields.emplace_back(std::move(field));
}

void TypeInfo::AddMethod(std::unique_ptr<MethodInfo> method) {
    _methods.push_back(std::move(method));
}

void ReadRecord(const TypeInfo& type, void* instance, const JsonReader& from, const Reading& reading) {
    type.Read(instance, from, reading);
    // Checked after the whole object is read, since a required field may be filled by its default
    // and not by the file.
    from.Attribute([&] { type.CheckRequired(instance); });
}

}  // namespace engine
