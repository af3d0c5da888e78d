#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace playtest {

class Session;

/// The words of a script's line after the command. Double quotes make one word of several.
class Arguments {
public:
    /// Throws `Error` for an open quote.
    static std::vector<std::string> Split(std::string_view line);

    explicit Arguments(std::vector<std::string> words) : _words(std::move(words)) {}

    size_t Count() const { return _words.size(); }
    const std::vector<std::string>& Words() const { return _words; }
    const std::string& operator[](size_t index) const { return _words.at(index); }
    /// Throws `Error` if that word is no number.
    float Number(size_t index) const;
    /// That word and all after it, joined by spaces.
    std::string Rest(size_t first) const;

private:
    std::vector<std::string> _words;
};

/// A line of a script that failed. The message names the file, the line and the command, then what went wrong, then
/// the lines that included that file, innermost first.
class ScriptFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One command of the script language. Define it, `const`, in any source file of this folder. It fails by throwing.
struct Command {
    using Run = void (*)(Session&, const Arguments&);

    /// `usage` names the arguments, and so fixes their number: "NAME [SECONDS]", or "NAME TEXT..." for the line's rest.
    Command(std::string_view name, std::string_view usage, Run run);

    static const std::map<std::string_view, const Command*>& All();
    /// Runs one line of a script. A blank line or a # comment does nothing.
    static void RunLine(Session& session, std::string_view line);
    /// Runs a script's lines in turn, checking the log after each, with `file` as the folder that its paths start from.
    /// Throws `ScriptFailure` for the first line that fails.
    static void RunScript(Session& session, std::istream& script, const std::filesystem::path& file);

    std::string_view usage;
    Run run;
};

}  // namespace playtest
