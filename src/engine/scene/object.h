#pragma once

#include <string>

#include "engine/base/ref.h"

namespace engine {

class TypeInfo;
template <class T>
class Type;

/// What scene objects, components and assets have in common. The engine owns them all; others hold a `Ref`.
class Object : public Tracked {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique in a run and rising, so it orders objects by age.
    int InstanceId() const { return _instanceId; }
    /// A component has the name of its scene object.
    virtual const std::string& Name() const = 0;
    const TypeInfo& GetType() const;

    /// Called when a file has been loaded, with all fields filled and no step run. Throw `Error` to refuse the file.
    virtual void Validate() const {}
    /// Called by whoever has written declared fields directly, as an animation does.
    virtual void OnFieldsChanged() {}

private:
    int _instanceId;
    mutable const TypeInfo* _type = nullptr;
};

}  // namespace engine
