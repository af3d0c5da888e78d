/*
 * Starts the publisher's SDK and passes each of its messages to the handler set for the message's
 * type. Describe exposes OnMessage under the protocol's method name, and OnCreate gives the SDK
 * the name of this type.
 */
#include "game/publisher/zantho_manager.h"

#include "engine/platform/java_bridge.h"
#include "engine/scene/type.h"
#include "game/core/utils/dictionaries.h"

namespace quorrel {

const engine::Registered<ZanthoManager> registered;

void ZanthoManager::Describe(engine::Type<ZanthoManager>& type) {
    type.Method(ZanthoProtocol::ReceiverMethod, &ZanthoManager::OnMessage);
}

void ZanthoManager::SetHandler(ZanthoProtocol::ResultType type, Handler handler) {
    _handlers[type] = std::move(handler);
}

void ZanthoManager::OnCreate() {
    Managed::OnCreate();
    try {
        engine::Java::Class(ZanthoProtocol::JavaClass).Call("init", {GetType().Name()});
    } catch (const engine::Error& error) {
        engine::Log::Warning("The publisher's SDK did not start: {}", error.what());
    }
}

void ZanthoManager::OnMessage(const std::string& text) {
    const engine::Json message = engine::Json::Parse(text);
    const int type = VantorUtils::FetchInt(message, "resultType", 0);
    // Held as a copy, because a handler may lead to SetHandler for its own type, as when an
    // advert's callback shows another. That would otherwise destroy the function while it runs.
    if (const Handler handler = VantorUtils::Fetch(_handlers, static_cast<ZanthoProtocol::ResultType>(type))) {
        handler(message);
    } else {
        engine::Log::Warning("Nobody waits for the publisher's message of type {}", type);
    }
}

}  // namespace quorrel
