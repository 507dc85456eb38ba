/*
 * Stands in for the real media control in tests: it logs each command, answers and fails as two
 * maps keyed by the exact command text say, and imitates a successful save by creating the file.
 */
#include "FakeMedia.h"

#include <fstream>

namespace vesk::test {

int FakeMedia::SendString(const std::string& command, std::string& answer,
                          std::size_t answerBufferLength) {
    sent.push_back({command, answerBufferLength});
    std::string text;
    if (auto a = answers.find(command); a != answers.end()) text = a->second;
    int code = 0;
    if (auto f = fail.find(command); f != fail.end()) code = f->second;
    // A successful save leaves a file where the real one would.
    if (code == 0 && command.rfind("save ", 0) == 0) {
        std::string path = command.substr(command.find(' ', 5) + 1);
        if (path.size() > 1 && path.front() == '"') path = path.substr(1, path.size() - 2);
        std::ofstream(path) << "RIFF";
    }
    // One place goes to a terminator, so 4 turns "stopped" into "sto"; 0 is handled apart because
    // 0 - 1 would wrap.
    answer = answerBufferLength == 0 ? std::string() : text.substr(0, answerBufferLength - 1);
    return code;
}

}  // namespace vesk::test
