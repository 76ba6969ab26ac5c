/*
 * Turns a script's lines into calls on the driver. The first word of a line picks an entry of the
 * command table, and the rest travel in a Call, whose accessors convert them as the entry's lambda
 * asks. An entry's usage text serves both the help and the check on argument counts, so the two
 * cannot disagree. Failures gain their line number in the outer loop.
 */
#include "tools/drive/script.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "tools/drive/accounts.h"
#include "tools/drive/driver.h"

namespace wk::drive {
namespace {

using Words = std::vector<std::string>;

/// What a command acts with.
struct Call {
    Driver& driver;
    std::ostream& out;
    // The arguments alone, without the command's name, so index 0 is the first word after it.
    Words words;

    const std::string& operator[](std::size_t index) const { return words.at(index); }

    // The whole word must be a finite number: "1.5" passes, "1.5s" leaves `end` short of the
    // word's end, and "nan" and "inf" parse but fail the finite check.
    float Number(std::size_t index) const {
        const std::string& word = words.at(index);
        float value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
            throw Failure(fmt::format("'{}' is not a number", word));
        }
        return value;
    }

    // For an optional last argument: `wait WINDOW` has one word, so index 1 falls back to the
    // driver's own timeout.
    float Timeout(std::size_t index) const { return index < words.size() ? Number(index) : Driver::kTimeout; }

    WindowModel Window() const {
        const auto window = ParseEnum<WindowModel>(words.at(0));
        if (!window) throw Failure(fmt::format("there is no window called {}", words[0]));
        return *window;
    }

    /// Whole numbers travel as int and everything else as text.
    Args WindowArguments() const {
        Args arguments;
        for (std::size_t index = 1; index < words.size(); ++index) {
            const std::string& word = words[index];
            int value = 0;
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
            // "12" goes as an int, but "12a" and "1.5" as text, since the parse stops early; so
            // does a number too large for an int, which from_chars reports as an error.
            arguments.Add(error == std::errc() && end == word.data() + word.size() ? Arg(value) : Arg(word));
        }
        return arguments;
    }
};

struct Command {
    std::string_view name;
    /// A word for each argument: optional ones in brackets, and "..." for any number more.
    std::string_view usage;
    std::string_view summary;
    // A plain function pointer, to which the table's lambdas convert because they capture nothing;
    // what they need arrives in the Call.
    void (*run)(const Call&);

    bool Takes(std::size_t count) const {
        // Blanks plus one give the number of arguments, so an argument's word must hold no blank.
        // For "WINDOW [SECONDS]" `most` is 2, and its one bracket makes 1 enough; "WINDOW
        // [ARGUMENT...]" has the same least but no upper limit.
        const auto most = static_cast<std::size_t>(std::ranges::count(usage, ' ') + !usage.empty());
        return count + std::ranges::count(usage, '[') >= most && (count <= most || usage.ends_with("...]"));
    }
};

// clang-format off
constexpr Command kCommands[] = {
    {"veteran", "", "make the account a veteran's; before login",
     [](const Call& c) { c.driver.Server().EditPlayer(MakeVeteran); }},
    {"login", "", "go through the login screen", [](const Call& c) { c.driver.Login(); }},
    {"wait", "WINDOW [SECONDS]", "until it is open", [](const Call& c) { c.driver.WaitFor(c.Window(), c.Timeout(1)); }},
    {"wait-closed", "WINDOW [SECONDS]", "until it is closed",
     [](const Call& c) { c.driver.WaitForClosed(c.Window(), c.Timeout(1)); }},
    {"open", "WINDOW [ARGUMENT...]", "open it directly",
     [](const Call& c) { c.driver.Open(c.Window(), c.WindowArguments()); }},
    {"advance", "SECONDS", "let virtual time pass", [](const Call& c) { c.driver.Advance(c.Number(0)); }},
    {"tap", "TARGET", "tap it, unless it is covered or off screen", [](const Call& c) { c.driver.Tap(c[0]); }},
    {"tap-at", "X Y", "tap a point of the 1080 x 2340 screen, y up",
     [](const Call& c) { c.driver.TapAt({c.Number(0), c.Number(1)}); }},
    {"hold", "TARGET SECONDS", "keep it pressed", [](const Call& c) { c.driver.Hold(c[0], c.Number(1)); }},
    {"drag", "TARGET DX DY", "drag from it", [](const Call& c) { c.driver.Drag(c[0], {c.Number(1), c.Number(2)}); }},
    {"type", "TARGET TEXT", "tap an input field and type", [](const Call& c) { c.driver.Type(c[0], c[1]); }},
    {"key", "NAME", "press a key: Enter, Escape, Backspace ...", [](const Call& c) { c.driver.PressKey(c[0]); }},
    {"expect", "TEXT [SECONDS]", "until a visible text contains it",
     [](const Call& c) { c.driver.WaitForText(c[0], c.Timeout(1)); }},
    {"expect-no", "TEXT", "fail if a visible text contains it",
     [](const Call& c) { if (c.driver.Shows(c[0])) throw Failure("the text is on screen"); }},
    {"expect-error", "TEXT", "an error containing it must be logged from here on, and does not fail the run",
     [](const Call& c) { c.driver.ExpectError(c[0]); }},
    {"check", "", "fail on what the gallery would call a fault", [](const Call& c) { c.driver.CheckLayout(); }},
    {"tree", "", "print the visible nodes", [](const Call& c) { c.out << c.driver.Tree(); }},
    {"screenshot", "FILE", "save a PNG", [](const Call& c) { c.driver.Screenshot(c[0]); }},
    {"cut", "", "cut the connection to the stand-in", [](const Call& c) { c.driver.CutConnection(); }},
};
// clang-format on

Words Split(const std::string& line) {
    Words words;
    std::istringstream stream(line);
    // Blanks are skipped before the peek, so # opens a comment only where a word would begin:
    // `a#b` keeps its #, as does one in quotes.
    for (std::string word; (stream >> std::ws).peek() != '#' && stream >> std::quoted(word);) words.push_back(word);
    return words;
}

void RunLine(Driver& driver, const Words& words, std::ostream& out) {
    const auto* command = std::ranges::find(kCommands, words.front(), &Command::name);
    if (command == std::end(kCommands)) throw Failure("no such command; see --help");
    if (!command->Takes(words.size() - 1)) throw Failure(fmt::format("usage: {} {}", command->name, command->usage));
    command->run({driver, out, Words(words.begin() + 1, words.end())});
    // Checked after each command, so that an error logged meanwhile is put down to the line that
    // ran.
    driver.CheckLog();
}

}  // namespace

void RunScript(Driver& driver, std::istream& script, std::ostream& out) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            // Blank and comment lines give no words and are skipped, yet still counted, so the
            // number matches the script's own lines.
            if (const Words words = Split(line); !words.empty()) RunLine(driver, words, out);
        } catch (const std::exception& error) {
            throw Failure(fmt::format("line {}: {}: {}", number, line, error.what()));
        }
        // What a command printed is passed on before the next one starts, even if that one fails.
        out.flush();
    }
    // Reached only when every line has passed, and outside the try, so a failure here carries no
    // line number.
    driver.Finish();
}

std::string ScriptHelp() {
    std::string help =
        "A script has one command a line; # starts a comment and \"quotes\" keep blanks. The client starts with the\n"
        "first command. A TARGET is the end of a node's path (Win/btnClose, LoginView/btnLogin) or a label.\n";
    for (const Command& command : kCommands) {
        help += fmt::format("  {:30}{}\n", fmt::format("{} {}", command.name, command.usage), command.summary);
    }
    return help;
}

}  // namespace wk::drive
