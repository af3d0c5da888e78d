/*
 * Numbers objects from 1 upward as they are constructed, and looks up an object's type once, then
 * keeps it.
 */
#include "engine/scene/object.h"

#include "engine/scene/type_info.h"

namespace engine {
namespace {

int lastInstanceId = 0;

}  // namespace

Object::Object() : _instanceId(++lastInstanceId) {}

const TypeInfo& Object::GetType() const {
    if (!_type) {
        _type = &TypeInfo::Of(typeid(*this));
    }
    return *_type;
}

}  // namespace engine
