// The media command language on the virtual sound card: each input line is
// one command, sent as it stands; the card's clock moves on between
// commands, so plays and recordings run and end. Files the commands open
// or save stay inside a scratch folder (the working folder of the run):
// lines naming another folder are left out.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>
#include <filesystem>

#include "ScratchFolder.h"
#include "audio/MediaFactory.h"

// The run moves into the scratch folder; the paths it was given (corpus
// folders, files, the artifact prefix) are made absolute first.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> absolute;
    absolute.reserve(static_cast<std::size_t>(*argc));
    for (int i = 1; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        std::string option, path = arg;
        if (!arg.empty() && arg[0] == '-') {
            const std::size_t eq = arg.find('=');
            const std::string name = arg.substr(0, eq);
            if (eq == std::string::npos || (name != "-artifact_prefix" && name != "-dict" &&
                                            name != "-exact_artifact_path"))
                continue;
            option = arg.substr(0, eq + 1);
            path = arg.substr(eq + 1);
        }
        // A prefix ending in "/" names a folder; absolute() keeps that.
        absolute.push_back(option + std::filesystem::absolute(path).string());
        (*argv)[i] = absolute.back().data();
    }
    if (::chdir(vesk::fuzz::ScratchFolder().c_str()) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    vesk::VirtualMedia media = vesk::MakeVirtualMediaControl(11025, 2);
    int commands = 0;
    while (!input.empty() && commands < 64) {
        const size_t nl = input.find('\n');
        const std::string line(input.substr(0, nl));
        input = nl == std::string_view::npos ? std::string_view() : input.substr(nl + 1);
        if (line.find('/') != std::string::npos || line.find("..") != std::string::npos) continue;
        std::string answer;
        media.control->SendString(line, answer, 1 + line.size() % 300);
        media.control->TakeDeviceProblems();
        // From 0 to 150 ms of the card's time before the next command:
        // short plays and recordings end, long ones are cut by later lines.
        media.card->Advance(static_cast<std::int64_t>(line.size() % 4) * 50);
        ++commands;
    }
    std::string answer;
    media.control->SendString("close all", answer, 0);
    return 0;
}
