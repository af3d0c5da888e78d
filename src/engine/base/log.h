#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include <fmt/format.h>

/// The log: one line to a message, from any thread. With no listener, lines go to standard error.
namespace engine::Log {

enum class Level { Info, Warning, Error, Exception };

std::string_view NameOf(Level level);

/// Hears every message for as long as it lives. It is called under the log's lock, so it must not log.
class Listener {
public:
    explicit Listener(std::function<void(Level, std::string_view)> hear);
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener();

private:
    friend void Write(Level, std::string_view);

    std::function<void(Level, std::string_view)> _hear;
};

/// Logs `message` as it stands; use this for text that may hold braces.
void Write(Level level, std::string_view message);
void Write(Level level, fmt::string_view format, fmt::format_args arguments);

void Exception(const std::exception& error);

template <class... Arguments>
void Info(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    Write(Level::Info, format, fmt::make_format_args(arguments...));
}

template <class... Arguments>
void Warning(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    Write(Level::Warning, format, fmt::make_format_args(arguments...));
}

template <class... Arguments>
void Error(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    Write(Level::Error, format, fmt::make_format_args(arguments...));
}

/// Runs `action`. What it throws is logged and goes no further.
template <class Action>
void Guard(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        Exception(error);
    }
}

}  // namespace engine::Log
