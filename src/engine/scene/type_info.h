#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/argument.h"
#include "engine/scene/codec.h"
#include "engine/scene/routine.h"

namespace engine {

/// What can be done with a field's value without knowing its type.
struct ValueOperations {
    const std::type_info& type;
    void (*read)(void* value, const JsonReader& from, const Reading& reading);
    Json (*write)(const void* value);
    void (*copy)(void* to, const void* from);
    void (*visitRefs)(void* value, const RefVisitor& visit);
    bool (*isEmpty)(const void* value);
};

/// One declared field.
class FieldInfo {
public:
    FieldInfo(std::string_view fieldName, const ValueOperations& valueOperations)
        : name(fieldName), operations(valueOperations) {}
    virtual ~FieldInfo() = default;

    /// The reference must be set, or the list or text not be empty, once a file is loaded.
    FieldInfo& Required() {
        required = true;
        return *this;
    }

    /// The field within an instance of the class that declared it.
    virtual void* In(void* instance) const = 0;

    std::string_view name;
    const ValueOperations& operations;
    bool required = false;
};

/// One method that can be called by name.
struct MethodInfo {
    MethodInfo(std::string_view methodName, ParameterKind kind) : name(methodName), parameter(kind) {}
    virtual ~MethodInfo() = default;

    /// A method with no parameter ignores the argument. A method that is a routine is started on its component.
    void Call(Object& target, const Argument& argument) const;

    std::string_view name;
    ParameterKind parameter;

private:
    virtual Routine Invoke(Object& target, const Argument& argument) const = 0;
};

/// What a class has declared about itself through `Type<T>`. It lasts for the whole run.
/// An `instance` below points at a whole object of this very class.
class TypeInfo {
public:
    using Getter = const TypeInfo& (*)();

    explicit TypeInfo(const std::type_info& type);

    static void Register(const std::type_info& type, Getter getter);
    /// A class that is not registered has a name, but no fields and no way to be made.
    static const TypeInfo& Of(const std::type_info& type);
    /// None for an unknown name.
    static const TypeInfo* Find(std::string_view name);
    /// The registered classes, by name.
    static std::vector<const TypeInfo*> All();

    /// The class's name with dots and without its outermost namespace: "Menu.Window".
    const std::string& Name() const { return _name; }
    const std::type_info& Class() const { return _class; }
    const TypeInfo* BaseType() const { return _base; }
    /// Whether this class or a declared base has that name, with or without its namespace.
    bool IsNamed(std::string_view name) const;
    /// Whether this is `other` or has it among its declared bases.
    bool IsA(const TypeInfo& other) const;
    /// The part of an instance that is one of its declared bases.
    void* AsBase(void* instance, const TypeInfo& base) const;
    int CreationOrder() const { return _creationOrder; }
    /// For an asset: where files of its kind are, and their endings.
    const std::string& Folder() const { return _folder; }
    const std::vector<std::string>& Extensions() const { return _extensions; }
    /// For an asset that can be a part of another: the name of that other kind.
    const std::string& Container() const { return _container; }

    /// Throws `Error` if the class is abstract, not registered or not a `T`.
    template <class T>
    std::unique_ptr<T> MakeAs() const {
        return std::unique_ptr<T>(
            static_cast<T*>(Make(typeid(T), [](Object* made) { return dynamic_cast<T*>(made) != nullptr; }).release()));
    }

    /// The methods of that name, the class's own before its bases'.
    std::vector<const MethodInfo*> Methods(std::string_view name) const;
    /// The one of them that suits an argument of that kind best, or none.
    const MethodInfo* FindMethod(std::string_view name, ParameterKind argument) const;

    /// Visits each field with its value, the bases' first.
    void ForEachField(void* instance, const std::function<void(const FieldInfo&, void* value)>& visit) const;
    /// The value of the field of that name if it is of that type, else none.
    void* FindField(void* instance, std::string_view name, const std::type_info& type) const;
    /// Reads the members of a JSON object into fields. A member called `reserved` is the caller's business.
    void Read(void* instance, const JsonReader& from, const Reading& reading, std::string_view reserved = {}) const;
    Json Write(const void* instance) const;
    void Copy(void* to, const void* from) const;
    void VisitRefs(void* instance, const RefVisitor& visit) const;
    /// Throws `Error` for the first required field that is empty.
    void CheckRequired(const void* instance) const;

private:
    template <class T>
    friend class Type;

    std::unique_ptr<Object> Make(const std::type_info& wanted, bool (*matches)(Object*)) const;
    void Inherit(const TypeInfo& base, void* (*toBase)(void*));
    FieldInfo& AddField(std::unique_ptr<FieldInfo> field);
    void AddMethod(std::unique_ptr<MethodInfo> method);

    const std::type_info& _class;
    std::string _name;
    const TypeInfo* _base = nullptr;
    void* (*_toBase)(void*) = nullptr;
    std::unique_ptr<Object> (*_make)() = nullptr;
    std::vector<std::unique_ptr<FieldInfo>> _fields;
    std::vector<std::unique_ptr<MethodInfo>> _methods;
    int _creationOrder = 0;
    std::string _folder;
    std::vector<std::string> _extensions;
    std::string _container;
};

/// An object as the `instance` that its own `GetType()` expects.
inline void* InstanceOf(const Object& object) {
    return const_cast<void*>(dynamic_cast<const void*>(&object));
}

/// The declared field of that name, or none if the object has no such field of type `T`.
template <class T>
T* FindField(Object& object, std::string_view name) {
    return static_cast<T*>(object.GetType().FindField(InstanceOf(object), name, typeid(T)));
}

}  // namespace engine
