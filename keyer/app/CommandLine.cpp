#include "CommandLine.h"

namespace vesk {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    auto setRequest = [&cl](const std::string& request) {
        if (!cl.controlRequest.empty()) cl.error = "give one control option at a time";
        cl.controlRequest = request;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--send") {
            const bool good = i + 1 < args.size() && args[i + 1].size() == 1 &&
                              args[i + 1][0] >= '1' && args[i + 1][0] <= '4';
            if (!good) {
                cl.error = "--send needs a memory number, 1 to 4";
                return cl;
            }
            setRequest("send " + args[++i]);
        } else if (a == "--stop") {
            setRequest("stop");
        } else if (a == "--id") {
            setRequest("id");
        } else if (a == "--tune") {
            setRequest("tune");
        } else if (a == "--status") {
            setRequest("status");
        } else if (a == "--screenshot" && i + 1 < args.size()) {
            cl.screenshot = args[++i];
        } else if (a == "--open-settings") {
            cl.openSettings = true;
        }
        // Anything else is left to Qt (its own options such as -platform).
    }
    return cl;
}

}  // namespace vesk
