/*
 * Binds command-line options to the caller's variables through CLI11. The constructor sets what
 * later options share, the Add methods attach a target and mostly a check, and Parse then fills
 * the targets in one go. A refused value travels as a CLI11 exception, which Parse turns into an
 * exit status.
 */
#include "desktop/command_line.h"

#include <algorithm>
#include <cstdio>

#include <CLI/CLI.hpp>

namespace desktop {
namespace {

constexpr int SmallestSide = 240;  // pixels
constexpr int LargestSide = 8192;
constexpr int UsageStatus = 2;

}  // namespace

CommandLine::CommandLine(std::string program, std::string description)
    : _parser(std::make_unique<CLI::App>(std::move(description), program)) {
    _parser->set_version_flag("--version", program + " " QUORREL_VERSION);
    _parser->failure_message(CLI::FailureMessage::help);
    // An option copies these defaults when it is added, so this has to come before the first Add.
    _parser->option_defaults()->take_last();
}

// Defined here, where CLI::App is complete, because the unique_ptr must be able to delete it.
CommandLine::~CommandLine() = default;

void CommandLine::Add(const std::string& name, std::string& value, const std::string& help, bool required) {
    // Left empty, a folder or a file would quietly become the default one; of blanks alone, one named so.
    const auto notEmpty = [](const std::string& text) {
        // To CLI11 an empty result means that the value is accepted; other text is the error to
        // print.
        return text.find_first_not_of(" \t\n\r\f\v") == std::string::npos ? "expected a value, not nothing" : "";
    };
    _parser->add_option(name, value, help)->required(required)->check(CLI::Validator(notEmpty, "", ""));
}

void CommandLine::Add(const std::string& name, int& value, const std::string& help, int least, int most) {
    _parser->add_option(name, value, help)->check(CLI::Range(least, most).description(""));
}

void CommandLine::AddChoice(const std::string& name, std::string& value, const std::string& help,
                            std::vector<std::string> choices) {
    _parser->add_option(name, value, help)->check(CLI::IsMember(std::move(choices)));
}

void CommandLine::AddFlag(const std::string& name, bool& value, const std::string& help) {
    _parser->add_flag(name, value, help);
}

void CommandLine::AddSize(const std::string& name, int& width, int& height, const std::string& help) {
    const auto read = [name, &width, &height](const std::string& text) {
        char rest = 0;
        // Five characters at most keep each number within an int, and %c catches a tail:
        // "1280x720" fills two fields and passes, "1280x720p" fills three and is refused,
        // "100000x720" stops after one.
        if (std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &rest) != 2 ||
            std::min(width, height) < SmallestSide || std::max(width, height) > LargestSide) {
            throw CLI::ValidationError(name,
                                       fmt::format("expected WxH, each from {} to {}", SmallestSide, LargestSide));
        }
    };
    _parser->add_option_function<std::string>(name, read, help)->type_name("WxH");
}

std::optional<int> CommandLine::Parse(std::vector<std::string> arguments) {
    try {
        std::ranges::reverse(arguments);  // As the parser wants them.
        _parser->parse(arguments);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        // Help and version also arrive as exceptions, with status 0; CLI11's differing error codes
        // all become 2.
        return _parser->exit(error) == 0 ? 0 : UsageStatus;
    }
}

}  // namespace desktop
