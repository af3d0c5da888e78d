#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "services/socket_listener.h"

namespace services {

class ChatRooms;
class Clock;
class Content;
class Store;

/// A request as a route sees it. Query and form fields are in one map; of a field given twice, the first counts.
struct Request {
    std::string method;
    std::string path;
    std::map<std::string, std::string> fields;
    /// The groups of the route's pattern, the whole match left out.
    std::vector<std::string> captures;
    std::string body;

    /// The field's value, or the empty text.
    const std::string& Field(std::string_view name) const;
};

/// An answer. Errors carry a small JSON body that says what was wrong.
struct Reply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;

    static Reply Json(const engine::Json& value, int status = 200);
    static Reply Error(int status, std::string_view message);
    /// Plain text, for the few routes whose clients read the body as text, also on errors.
    static Reply Text(std::string text, int status = 200);
    static Reply File(std::string bytes, std::string contentType);
};

using Handler = std::function<Reply(const Request&)>;

/// The bytes of the regular file `name` below `folder`, where it lies once every link on its way is followed: none
/// for a name that leads out of the folder, to anything but a regular file, or to nothing readable. Never throws.
std::optional<std::string> ReadFileInside(const std::filesystem::path& folder, const std::filesystem::path& name);

/// What a service is opened with. Everything here is safe to use from the server's threads.
struct Context {
    Store& store;
    Clock& clock;
    const Content& content;
    /// The game's textures, from which banners take their pictures.
    std::filesystem::path pictures;
    /// The game's packed bundles, which the content server hands out.
    std::filesystem::path bundles;
    /// The server's own address without a final "/", such as "http://127.0.0.1:47820".
    std::string host;
    /// The data folder, where a service may keep files beside the store.
    std::filesystem::path data;
    /// The chat's broker and history, opened by the chat service before the services that publish on it.
    std::shared_ptr<ChatRooms> chat;
    /// The chat info sends clients to the broker's TLS listener.
    bool chatTls = false;
    /// The offers service lists every banner, not a day's choice.
    bool everyBanner = false;
};

/// Where a service puts its routes. A route has a name, such as "offers.claim", by which a failure is asked of it;
/// its pattern is a regular expression that must match the whole path.
class Routes {
public:
    virtual ~Routes() = default;
    virtual void Get(std::string name, std::string pattern, Handler handler) = 0;
    virtual void Post(std::string name, std::string pattern, Handler handler) = 0;
    virtual void Put(std::string name, std::string pattern, Handler handler) = 0;
    virtual void Delete(std::string name, std::string pattern, Handler handler) = 0;
    /// Says which member of the game's settings section "services" addresses this service, and at which path. A dotted
    /// name, such as "environments.tournament.staging", names a member of nested objects.
    virtual void Address(std::string setting, std::string path) = 0;
    /// A WebSocket route, served on the server's socket port; its pattern must match the whole path.
    virtual void Socket(std::string name, std::string pattern, SocketRoute route) = 0;
    /// As `Address`, for a WebSocket route: the setting gets "ws://", the socket port's address and the path.
    virtual void SocketAddress(std::string setting, std::string path) = 0;
};

/// One service: a file of its own that defines a `const Registration`. Opening it makes its tables and its routes;
/// it throws `engine::Error` if its authored content is wrong.
class Registration {
public:
    using Open = void (*)(Routes& routes, Context& context);

    Registration(std::string_view name, Open open);

    struct Entry {
        std::string_view name;
        Open open;
    };
    /// In the order of their names, so that a run never depends on the order of linking.
    static std::vector<Entry> All();
};

}  // namespace services
