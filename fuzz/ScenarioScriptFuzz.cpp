// The scenario runner's script reader on any text: every line is checked
// (and an error reported) before anything runs; nothing is run here.

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "ScratchFolder.h"
#include "scenario/ScenarioRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::ostringstream out, err;
    static vesk::ScenarioRunner runner(out, err, vesk::fuzz::ScratchFolder());
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    runner.CheckScript(script, "fuzz");
    out.str({});
    err.str({});
    return 0;
}
