#pragma once
// One line of a scenario script, and how a feature adds lines of its own.

#include <functional>
#include <string>
#include <vector>

namespace vesk {

struct ScriptLine {
    std::string command;             // the first word
    std::vector<std::string> words;  // the words after it
    std::string rest;                // the text after the command and one blank
};

// A line that cannot be run: the message names what is wrong.
struct ScriptError {
    std::string message;
};

// Turns a line into the action it queues at the script clock's time; throws
// ScriptError for a line it cannot use. Parsers run before anything runs.
using LineParser = std::function<std::function<void()>(const ScriptLine&)>;

// Helpers for parsers.
void NeedWords(const ScriptLine& line, size_t min, size_t max);
long ParseNumber(const std::string& word, long min, long max, const char* what);
std::string Lower(std::string s);

}  // namespace vesk
