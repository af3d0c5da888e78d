#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace desktop {

/// A program's options. It writes into the variables it is given, which must outlive it. The parser's header is slow to
/// compile, so only this class sees it.
class CommandLine {
public:
    CommandLine(std::string program, std::string description);
    ~CommandLine();

    /// A name without dashes is an argument by position. A text that is empty or only blanks is refused.
    void Add(const std::string& name, std::string& value, const std::string& help, bool required = false);
    void Add(const std::string& name, int& value, const std::string& help, int least, int most);
    void AddChoice(const std::string& name, std::string& value, const std::string& help,
                   std::vector<std::string> choices);
    void AddFlag(const std::string& name, bool& value, const std::string& help);
    /// "WxH".
    void AddSize(const std::string& name, int& width, int& height, const std::string& help);

    /// Of an option given twice, the last counts. For `--help`, `--version` and a mistake, prints what is due and gives
    /// the status to exit with.
    std::optional<int> Parse(std::vector<std::string> arguments);

private:
    std::unique_ptr<CLI::App> _parser;
};

}  // namespace desktop
