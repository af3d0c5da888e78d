/*
 * Keeps the table of script commands and runs scripts against it. Command objects enter themselves
 * in the table as they are constructed, so it is filled before a script is read. A script goes
 * line by line: the line is split into words, the first picks the command, the usage text checks
 * the number of the rest, and the command runs on the session. Whatever it throws becomes a
 * failure that carries the line's position.
 */
#include "playtest/command.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iomanip>
#include <istream>
#include <span>
#include <sstream>

#include "engine/base/error.h"
#include "playtest/session.h"

namespace playtest {
namespace {

// Made on first use, because commands in different source files are constructed in no fixed order.
std::map<std::string_view, const Command*>& Commands() {
    static std::map<std::string_view, const Command*> commands;
    return commands;
}

// "KEY [SECONDS]" has two names, one optional, so it takes one or two words; "TEXT..." takes one
// or more.
bool Fits(std::string_view usage, size_t count) {
    const std::vector<std::string> names = Arguments::Split(usage);
    const size_t optional = std::ranges::count_if(names, [](const std::string& name) { return name.starts_with('['); });
    return count >= names.size() - optional && (count <= names.size() || usage.find("...") != std::string_view::npos);
}

}  // namespace

std::vector<std::string> Arguments::Split(std::string_view line) {
    std::istringstream stream{std::string(line)};
    std::vector<std::string> words;
    // Skipping blanks first ends the loop at trailing ones, instead of adding an empty word.
    for (std::string word; (stream >> std::ws).good();) {
        if (!(stream >> std::quoted(word))) {
            throw engine::Error("a quote is not closed");
        }
        words.push_back(word);
    }
    return words;
}

float Arguments::Number(size_t index) const {
    const std::string& word = (*this)[index];
    float number = 0;
    if (word.empty() ||
        std::from_chars(word.data(), word.data() + word.size(), number).ptr != word.data() + word.size()) {
        throw engine::Error("\"{}\" is not a number", word);
    }
    return number;
}

// A start past the last word is clamped and gives an empty string.
std::string Arguments::Rest(size_t first) const {
    return fmt::format("{}", fmt::join(std::span(_words).subspan(std::min(first, Count())), " "));
}

// The table holds a pointer, so a command must live as long as the program. A second one of the
// same name would not replace the first.
Command::Command(std::string_view name, std::string_view usage, Run run) : usage(usage), run(run) {
    Commands().emplace(name, this);
}

const std::map<std::string_view, const Command*>& Command::All() {
    return Commands();
}

void Command::RunLine(Session& session, std::string_view line) {
    const size_t first = line.find_first_not_of(" \t\r");
    // A # counts only at the start; later in a line it belongs to a word, as in "Row#2".
    if (first == std::string_view::npos || line[first] == '#') {
        return;
    }
    const std::vector<std::string> words = Arguments::Split(line);
    const auto found = All().find(words.front());
    if (found == All().end()) {
        throw engine::Error("unknown command; see --help");
    }
    if (!Fits(found->second->usage, words.size() - 1)) {
        throw engine::Error("usage: {} {}", found->first, found->second->usage);
    }
    found->second->run(session, Arguments({words.begin() + 1, words.end()}));
}

void Command::RunScript(Session& session, std::istream& script, const std::filesystem::path& file) {
    session.EnterScript(file);
    const engine::Finally leave([&] { session.LeaveScript(); });
    int number = 0;
    std::string line;
    // Reads the number and line when called, so it names the line that failed.
    const auto where = [&] { return fmt::format("{}:{}: {}", file.string(), number, line); };
    while (std::getline(script, line)) {
        ++number;
        try {
            RunLine(session, line);
            session.CheckLog();
            std::fflush(stdout);
        } catch (const ScriptFailure& inner) {
            throw ScriptFailure(fmt::format("{}\n  included from {}", inner.what(), where()));
        } catch (const std::exception& error) {
            throw ScriptFailure(fmt::format("{}: {}", where(), error.what()));
        }
    }
}

}  // namespace playtest
