#pragma once

#include <memory>

namespace engine {

/// Owns an OpenSSL object that `Free` releases.
template <auto Free>
struct OpenSslDeleter {
    template <class T>
    void operator()(T* object) const {
        Free(object);
    }
};

template <class T, auto Free>
using OpenSslHandle = std::unique_ptr<T, OpenSslDeleter<Free>>;

}  // namespace engine
