#pragma once

#include "engine/base/json.h"
#include "engine/platform/java_object.h"
#include "game/publisher/zantho_protocol.h"

/// The desktop in the place of the publisher's SDK.
namespace desktop::Publisher {

/// The SDK's class, to which each of its services adds its answers.
engine::JavaObject Class();

/// Sends the game a message, which arrives in the next frame. `message` holds any further members.
void Post(quorrel::ZanthoProtocol::ResultType type, int code, engine::Json message = {});

}  // namespace desktop::Publisher
