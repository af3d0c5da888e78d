// Declaring a class to the engine. Include this from source files only; headers get by with the forward declaration
// of `Type` that comes with "engine/scene/object.h".
//
//     void Beacon::Describe(engine::Type<Beacon>& type) {
//         type.Base<Prop>();
//         type.Field("lamp", &Beacon::_lamp).Required();
//         type.Method("ShootOut", &Beacon::ShootOut);
//     }
//
//     const engine::Registered<Beacon> registered;
#pragma once

#include "engine/scene/type_info.h"

namespace engine {

template <class T>
const TypeInfo& TypeOf();

template <class Value>
const ValueOperations& OperationsOf() {
    static constexpr ValueOperations Operations{
        typeid(Value),
        [](void* value, const JsonReader& from, const Reading& reading) {
            Codec<Value>::Read(*static_cast<Value*>(value), from, reading);
        },
        [](const void* value) { return WriteValue(*static_cast<const Value*>(value)); },
        [](void* to, const void* from) { *static_cast<Value*>(to) = *static_cast<const Value*>(from); },
        [](void* value, const RefVisitor& visit) { VisitRefsOf(*static_cast<Value*>(value), visit); },
        [](const void* untyped) {
            const Value& value = *static_cast<const Value*>(untyped);
            if constexpr (requires { value.empty(); }) {
                return value.empty();
            } else if constexpr (std::is_base_of_v<RefBase, Value>) {
                return value.Target() == nullptr;
            } else {
                return false;
            }
        }};
    return Operations;
}

/// What a component, asset or record fills in, in its `Describe`. Loading, cloning, calls by name and the content check
/// all follow from it. Names must be string literals.
template <class T>
class Type {
public:
    /// Takes over the fields and methods of `B`. A class with no `Describe` of its own does that by itself.
    template <class B>
    void Base() {
        _info.Inherit(TypeOf<B>(), [](void* instance) -> void* { return static_cast<B*>(static_cast<T*>(instance)); });
    }

    /// A field that a file may set and a clone copies. Any type with a `Codec` will do.
    template <class Value, class Class>
    FieldInfo& Field(std::string_view name, Value Class::* member) {
        return _info.AddField(std::make_unique<Member<Value>>(name, member));
    }

    /// A method with at most one parameter, for messages and authored calls. Overloads may share a name.
    template <class Result, class Class, class... Parameter>
    void Method(std::string_view name, Result (Class::*method)(Parameter...)) {
        _info.AddMethod(std::make_unique<Callable<Result, Parameter...>>(name, method));
    }

    /// Among components that are activated together, lower orders are created first. The default is 0.
    void CreationOrder(int order) { _info._creationOrder = order; }

    /// For an asset: the folder that holds files of this kind, and their endings, such as ".png".
    void Files(std::string folder, std::vector<std::string> extensions) {
        _info._folder = std::move(folder);
        _info._extensions = std::move(extensions);
    }

    /// For an asset: a name such as "people/man#Hat" is a part of an asset of the kind with this registered name.
    void PartOf(std::string container) { _info._container = std::move(container); }

private:
    friend const TypeInfo& TypeOf<T>();

    template <class Value>
    struct Member final : FieldInfo {
        Member(std::string_view name, Value T::* pointer) : FieldInfo(name, OperationsOf<Value>()), member(pointer) {}
        void* In(void* instance) const override { return &(static_cast<T*>(instance)->*member); }

        Value T::* member;
    };

    template <class Result, class... Parameter>
    struct Callable final : MethodInfo {
        static_assert(sizeof...(Parameter) <= 1);

        Callable(std::string_view name, Result (T::*pointer)(Parameter...))
            : MethodInfo(name, ParameterKind{(0 + ... + static_cast<int>(Argument::KindOf<Parameter>()))}),
              method(pointer) {}

        Routine Invoke(Object& target, [[maybe_unused]] const Argument& argument) const override {
            if constexpr (std::is_same_v<Result, Routine>) {
                return (static_cast<T&>(target).*method)(argument.As<Parameter>()...);
            } else {
                static_cast<void>((static_cast<T&>(target).*method)(argument.As<Parameter>()...));
                return {};
            }
        }

        Result (T::*method)(Parameter...);
    };

    Type() : _info(typeid(T)) {
        if constexpr (std::derived_from<T, Object> && std::is_default_constructible_v<T>) {
            _info._make = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        }
        if constexpr (requires { &T::Describe; }) {
            DescribeWith(&T::Describe);
        }
    }

    template <class Describer>
    void DescribeWith(void (*describe)(Type<Describer>&)) {
        if constexpr (std::is_same_v<Describer, T>) {
            describe(*this);
        } else {
            Base<Describer>();
        }
    }

    TypeInfo _info;
};

template <class T>
const TypeInfo& TypeOf() {
    static const Type<T> type;
    return type._info;
}

/// Makes classes known by name. Define one, `const`, in their source file.
template <class... Classes>
struct Registered {
    Registered() { (TypeInfo::Register(typeid(Classes), &TypeOf<Classes>), ...); }
};

/// A plain struct with a `Describe`: in a file, an object whose members are its fields.
template <class T>
concept Record = !std::derived_from<T, Object> && requires { &T::Describe; };

void ReadRecord(const TypeInfo& type, void* instance, const JsonReader& from, const Reading& reading);

template <Record T>
struct Codec<T> {
    static void Read(T& record, const JsonReader& from, const Reading& reading) {
        ReadRecord(TypeOf<T>(), &record, from, reading);
    }
    static Json Write(const T& record) { return TypeOf<T>().Write(&record); }
    static void VisitRefs(T& record, const RefVisitor& visit) { TypeOf<T>().VisitRefs(&record, visit); }
};

/// Binds a document from outside to a record, or any other value. Names are case-sensitive, unknown members are
/// ignored, absent and null ones keep their values, and lists are replaced. A member of the wrong kind throws `Error`.
template <class T>
void FromJson(const Json& json, T& value) {
    Codec<T>::Read(value, JsonReader(json, "JSON"), {.strict = false});
}

template <class T>
T FromJson(const Json& json) {
    T value{};
    FromJson(json, value);
    return value;
}

/// Reads a value of an authored file, strictly.
template <class T>
T ReadAs(const JsonReader& from) {
    T value{};
    Codec<T>::Read(value, from, {});
    return value;
}

template <class T>
Json ToJson(const T& value) {
    return Codec<T>::Write(value);
}

}  // namespace engine
