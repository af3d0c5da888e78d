#pragma once

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "engine/platform/java_object.h"

namespace quorrel {

namespace Ovix::AndroidUtils {

/// A Java hash map of the object's members as texts, without those whose name or text is empty.
engine::JavaObject HashMapFromDictionary(const engine::Json& dictionary);

}  // namespace Ovix::AndroidUtils

namespace BootTimePlugin {

constexpr engine::DateTime Epoch = engine::DateTime::UnixEpoch();

/// This edition cannot ask the device, and answers `Epoch`.
constexpr engine::DateTime GetUtcBootTime() {
    return Epoch;
}

}  // namespace BootTimePlugin

namespace AndroidVersionGetter {

/// The API level. A failure of the bridge is an `Error`.
int GetSdkVersion();

}  // namespace AndroidVersionGetter

/// This edition does not ask the device about its sound.
namespace AudioInfoUtils {

constexpr bool IsHeadsetPluggedIn() {
    return false;
}

constexpr bool IsDeviceMute() {
    return false;
}

constexpr float Volume() {
    return 0.0f;
}

}  // namespace AudioInfoUtils
}  // namespace quorrel
