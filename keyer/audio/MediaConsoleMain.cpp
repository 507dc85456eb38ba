// vesk2-media: sends media command lines to the media layer and prints each
// with its result, on the virtual sound card (default) or the real one.
//
//   vesk2-media [--sdl] [--rate N] [--channels N] [SCRIPT]
//
// Lines (from SCRIPT, else standard input): blank lines and "#" comments are
// skipped; "wait MS" lets MS milliseconds pass (virtual time on the virtual
// card, real time with --sdl); "capture silence|tone HZ|ramp|file PATH"
// chooses what the virtual card records; "card output|input
// working|missing|silent|removed" makes its output or input fail (or work
// again); "media TEXT" or any other line is sent as a command. Each command
// prints: MS media "TEXT" -> CODE "ANSWER", and a sound device that cannot
// be used prints: MS device "DEVICE WHY".

#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "audio/MediaFactory.h"
#include "audio/MediaTrace.h"

int main(int argc, char** argv) {
    bool sdl = false;
    int rate = 44100, channels = 2;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--sdl") {
            sdl = true;
        } else if (a == "--rate" && i + 1 < argc) {
            rate = std::stoi(argv[++i]);
        } else if (a == "--channels" && i + 1 < argc) {
            channels = std::stoi(argv[++i]);
        } else if (a.rfind("--", 0) == 0) {
            std::cerr << "usage: vesk2-media [--sdl] [--rate N] [--channels N] [SCRIPT]\n";
            return 2;
        } else {
            script = a;
        }
    }
    std::ifstream file;
    if (!script.empty()) {
        file.open(script);
        if (!file) {
            std::cerr << "vesk2-media: cannot read " << script << "\n";
            return 2;
        }
    }
    std::istream& in = script.empty() ? std::cin : file;

    vesk::VirtualMedia virt;
    std::unique_ptr<vesk::MediaInterpreter> real;
    vesk::MediaControl* media = nullptr;
    if (sdl) {
        real = vesk::MakeSdlMediaControl();
        media = real.get();
    } else {
        virt = vesk::MakeVirtualMediaControl(rate, channels);
        media = virt.control.get();
    }
    const auto started = std::chrono::steady_clock::now();
    auto now = [&]() -> long long {
        if (!sdl) return virt.card->ElapsedMs();
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - started)
            .count();
    };
    vesk::TracingMediaControl traced(
        *media, [&](const std::string& c, int code, const std::string& a) {
            std::cout << now() << " " << vesk::FormatMediaTrace(c, code, a) << "\n";
        });

    int failures = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("wait ", 0) == 0) {
            const long long ms = std::stoll(line.substr(5));
            if (sdl) {
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            } else {
                virt.card->Advance(ms);
            }
        } else if (line.rfind("capture ", 0) == 0) {
            vesk::CaptureSource source;
            std::string error;
            if (sdl || !vesk::ParseCaptureSource(line.substr(8), source, error) ||
                !virt.card->SetCaptureSource(source, &error)) {
                std::cerr << "vesk2-media: " << (sdl ? "capture needs the virtual card" : error)
                          << "\n";
                ++failures;
            }
        } else if (line.rfind("card ", 0) == 0) {
            vesk::CardLine card;
            std::string error;
            if (sdl || !vesk::ParseCardLine(line.substr(5), card, error)) {
                std::cerr << "vesk2-media: " << (sdl ? "card needs the virtual card" : error)
                          << "\n";
                ++failures;
            } else {
                virt.card->Apply(card);
            }
        } else {
            const std::string command = line.rfind("media ", 0) == 0 ? line.substr(6) : line;
            std::string answer;
            traced.SendString(command, answer, 260);
            for (const auto& p : traced.TakeDeviceProblems())
                std::cout << now() << " device "
                          << vesk::QuoteTraceText(p.device + " " + p.why) << "\n";
        }
    }
    return failures == 0 ? 0 : 1;
}
