#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

/// A socket's component on an object of its own that lives for the whole run, as a socket keeps it.
template <class Component>
engine::Ref<Component> KeptComponent(const std::string& name) {
    const engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(name);
    engine::Scenes::Keep(*object);
    return object->Add<Component>();
}

/// Hands a frame to a socket's reader as the socket's thread does: what the reader throws is reported as the socket's
/// error, and the connection lives on.
template <class Reader>
void AsTheSocketDoes(Reader&& read) {
    try {
        read();
    } catch (const std::exception&) {
    }
}

inline std::string Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
