#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace services {

/// A way for a route to fail, as a test asks for it:
///
///     500            answer with that status (100 to 599) and a small body
///     empty          answer 200 with an empty body
///     body:TEXT      answer 200 with TEXT as the body, as if it were JSON
///     stall:SECONDS  wait that long (at most 600 s), then answer as usual; an HTTP route's stall ends early when
///                    another failure is asked of the route, and answers as that one (`stall:0` at once)
///     close          close the connection without an answer
struct Failure {
    enum class Kind { Status, Empty, Body, Stall, Close };

    /// Throws `engine::Error` for anything else.
    static Failure Parse(std::string_view text);

    Kind kind = Kind::Status;
    int status = 500;
    std::string body;
    double seconds = 0;
};

/// The failures asked of routes, by route name. Each lasts until it is cleared. Any thread.
class Failures {
public:
    /// Makes a route's name one that a failure may be asked of.
    void Know(const std::string& route);
    /// `mode` as `Failure::Parse` takes it; the empty text clears the route's failure. Throws `engine::Error` for a
    /// route that is not known, so that a misspelt name fails no route in silence.
    void Set(const std::string& route, std::string_view mode);
    /// "ROUTE=MODE", as given on the command line.
    void SetFromOption(std::string_view option);
    std::optional<Failure> Find(const std::string& route) const;

private:
    mutable std::mutex _lock;
    std::map<std::string, Failure, std::less<>> _failures;
    std::set<std::string, std::less<>> _known;
};

}  // namespace services
