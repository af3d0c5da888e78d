#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/json.h"
#include "game/core/singleton.h"
#include "game/publisher/zantho_protocol.h"

namespace quorrel {

/// The game's one entry to the publisher's SDK, and the receiver of its messages. Without the SDK the game runs on,
/// with a warning in the log. A message that cannot be read, or that nobody waits for, is logged and dropped.
class ZanthoManager : public Ovix::AutoLoadManager<ZanthoManager> {
public:
    using Handler = std::function<void(const engine::Json& message)>;

    static void Describe(engine::Type<ZanthoManager>& type);

    /// From now on, messages of that type go to `handler` and to no earlier one.
    void SetHandler(ZanthoProtocol::ResultType type, Handler handler);

private:
    void OnCreate() override;
    void OnMessage(const std::string& text);

    std::map<ZanthoProtocol::ResultType, Handler> _handlers;
};

}  // namespace quorrel
