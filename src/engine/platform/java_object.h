#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class JavaValue;
using JavaArguments = std::vector<JavaValue>;

/// A handle to an object or a class on the Java side; a class's methods and fields are its static ones. Copies share
/// the object, and the last one releases it. Main thread only.
///
/// Any use of a null handle, or of a method or field that the other side lacks, throws.
class JavaObject {
public:
    using Method = std::function<JavaValue(const JavaArguments&)>;

    /// The null handle.
    JavaObject() = default;
    explicit operator bool() const { return _peer != nullptr; }
    bool operator==(const JavaObject&) const = default;

    const std::string& ClassName() const;
    JavaValue Call(std::string_view method, const JavaArguments& arguments) const;
    JavaValue Call(std::string_view method) const;
    JavaValue Field(std::string_view name) const;
    /// On a class: makes an instance, through the method "<init>".
    JavaObject New(const JavaArguments& arguments) const;
    JavaObject New() const;

    /// For whoever answers the calls: a new object without members, and the means to give it some.
    static JavaObject Create(std::string className);
    const JavaObject& Answer(std::string method, Method answer) const;
    const JavaObject& SetField(std::string name, JavaValue value) const;

private:
    struct Peer;
    Peer& Checked() const;

    std::shared_ptr<Peer> _peer;
};

/// An argument or a result of a Java call. Reading it as what it is not throws; null reads as the empty text and as
/// the null handle.
class JavaValue {
public:
    using Runnable = std::function<void()>;

    JavaValue() = default;
    JavaValue(bool value) : _value(value) {}
    JavaValue(int value) : _value(int64_t{value}) {}
    JavaValue(int64_t value) : _value(value) {}
    JavaValue(double value) : _value(value) {}
    JavaValue(const char* value) : _value(std::string(value)) {}
    JavaValue(std::string_view value) : _value(std::string(value)) {}
    JavaValue(std::string value) : _value(std::move(value)) {}
    JavaValue(JavaObject value) : _value(std::move(value)) {}
    JavaValue(Runnable value) : _value(std::move(value)) {}

    bool IsNull() const;
    bool AsBool() const;
    int64_t AsInteger() const;
    double AsDouble() const;
    std::string AsText() const;
    JavaObject AsObject() const;
    const Runnable& AsRunnable() const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, JavaObject, Runnable> _value;
};

}  // namespace engine
