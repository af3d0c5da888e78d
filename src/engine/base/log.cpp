/*
 * Turns each message into a single line and hands it to the registered listeners in the order they
 * were made, or to standard error if there are none. One lock covers both the list and the
 * delivery, so lines from different threads never mix.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace engine::Log {
namespace {

std::mutex lock;
std::vector<const Listener*> listeners;

}  // namespace

std::string_view NameOf(Level level) {
    // Indexed by the value of the level, so the order must match that of `Level`.
    constexpr std::string_view Names[] = {"info", "warning", "error", "exception"};
    return Names[static_cast<int>(level)];
}

Listener::Listener(std::function<void(Level, std::string_view)> hear) : _hear(std::move(hear)) {
    const std::scoped_lock guard(lock);
    listeners.push_back(this);
}

Listener::~Listener() {
    // Waits for a delivery on another thread to finish, so `_hear` is not destroyed while it runs.
    const std::scoped_lock guard(lock);
    std::erase(listeners, this);
}

void Write(Level level, std::string_view message) {
    std::string line(message);
    std::ranges::replace_if(line, [](char c) { return c == '\n' || c == '\r'; }, ' ');

    const std::scoped_lock guard(lock);
    if (listeners.empty()) {
        std::fputs(fmt::format("{}: {}\n", NameOf(level), line).c_str(), stderr);
    }
    for (const Listener* listener : listeners) {
        listener->_hear(level, line);
    }
}

void Write(Level level, fmt::string_view format, fmt::format_args arguments) {
    Write(level, fmt::vformat(format, arguments));
}

void Exception(const std::exception& error) {
    Write(Level::Exception, error.what());
}

}  // namespace engine::Log
