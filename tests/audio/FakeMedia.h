#pragma once
// A media control that records every command with its answer buffer length
// and answers from a script, and prompts that record every message box.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "audio/MediaControl.h"
#include "platform/UserPrompts.h"

namespace vesk::test {

struct Sent {
    std::string command;
    std::size_t length;
    bool operator==(const Sent&) const = default;
};

class FakeMedia : public MediaControl {
public:
    int SendString(const std::string& command, std::string& answer,
                   std::size_t answerBufferLength) override;
    std::string ErrorText(int code) const override { return "fake error " + std::to_string(code); }

    std::vector<Sent> sent;
    std::map<std::string, int> fail;             // command -> code
    std::map<std::string, std::string> answers;  // command -> answer
};

struct Box {
    std::string text, title;
    BoxButtons buttons;
    BoxIcon icon;
};

class FakePrompts : public UserPrompts {
public:
    BoxResult MessageBox(const std::string& text, const std::string& title, BoxButtons buttons,
                         BoxIcon icon) override {
        boxes.push_back({text, title, buttons, icon});
        return BoxResult::OK;
    }
    std::vector<Box> boxes;
};

}  // namespace vesk::test
