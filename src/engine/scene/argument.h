#pragma once

#include <any>
#include <string>
#include <type_traits>

#include "engine/scene/object.h"

namespace engine {

/// What a method that is called by name takes.
enum class ParameterKind { None, Bool, Int, Float, String, Object, Other };

/// The one optional argument of a message or of a call by name: any copyable value, or an object.
class Argument {
public:
    Argument() = default;
    Argument(const char* text) : _value(std::string(text)) {}
    Argument(std::string_view text) : _value(std::string(text)) {}
    Argument(Object* object) : _value(Ref<Object>(object)) {}
    template <class T>
    Argument(const Ref<T>& object) : _value(object.template As<Object>()) {}
    template <class T>
        requires(!std::is_pointer_v<T> && !std::is_base_of_v<RefBase, T> && !std::is_same_v<T, Argument>)
    Argument(T value) : _value(std::move(value)) {}

    ParameterKind Kind() const;
    /// Whether it holds a value of exactly that type.
    template <class T>
    bool Holds() const {
        return std::any_cast<T>(&_value) != nullptr;
    }

    /// The value as a method's parameter of type `P`. A whole number serves as a float, and a scene object serves as
    /// its component. Throws `Error` for any other mismatch.
    template <class P>
    decltype(auto) As() const {
        using Value = std::remove_cvref_t<P>;
        if constexpr (std::is_base_of_v<RefBase, Value>) {
            return Value(As<decltype(std::declval<Value>().Pointer())>());
        } else if constexpr (std::is_pointer_v<Value>) {
            return dynamic_cast<Value>(
                FindObject([](Object* object) { return dynamic_cast<Value>(object) != nullptr; }));
        } else if constexpr (std::is_base_of_v<Object, Value>) {
            return *As<Ref<Value>>();
        } else if constexpr (std::is_same_v<Value, float>) {
            return Kind() == ParameterKind::Int ? static_cast<float>(Held<int>()) : float{Held<float>()};
        } else if constexpr (std::is_same_v<Value, std::string_view>) {
            return Held<std::string>();
        } else {
            return Held<Value>();
        }
    }

    template <class P>
    static constexpr ParameterKind KindOf() {
        using Value = std::remove_cvref_t<P>;
        if constexpr (std::is_base_of_v<RefBase, Value> || std::is_pointer_v<Value> ||
                      std::is_base_of_v<Object, Value>) {
            return ParameterKind::Object;
        }
        if constexpr (std::is_same_v<Value, std::string> || std::is_same_v<Value, std::string_view>) {
            return ParameterKind::String;
        }
        return std::is_same_v<Value, bool>    ? ParameterKind::Bool
               : std::is_same_v<Value, int>   ? ParameterKind::Int
               : std::is_same_v<Value, float> ? ParameterKind::Float
                                              : ParameterKind::Other;
    }

private:
    template <class Value>
    const Value& Held() const {
        const Value* value = std::any_cast<Value>(&_value);
        if (!value) {
            ThrowMismatch(typeid(Value));
        }
        return *value;
    }

    Object* FindObject(bool (*matches)(Object*)) const;
    [[noreturn]] void ThrowMismatch(const std::type_info& wanted) const;

    std::any _value;
};

}  // namespace engine
