// vesk2-scenario [--root DIR] [SCRIPT]: runs a scenario script against the
// keyer in virtual time and prints the trace. Without SCRIPT the script is
// read from standard input; without --root the keyer runs on a fresh
// temporary program folder that is removed afterwards.

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "scenario/ScenarioRunner.h"

namespace {

int Usage() {
    std::cerr << "usage: vesk2-scenario [--root DIR] [SCRIPT]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    // As in the keyer: a file-size limit (ulimit -f, to try a full disk) fails
    // the write instead of ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string root, scriptPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--root" && i + 1 < argc)
            root = argv[++i];
        else if (a == "--help" || a == "-h")
            return Usage();
        else if (!a.empty() && a[0] == '-' && a != "-")
            return Usage();
        else if (scriptPath.empty())
            scriptPath = a;
        else
            return Usage();
    }
    bool temporary = root.empty();
    if (temporary) {
        std::string pattern = (fs::temp_directory_path() / "vesk2-scenario-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cerr << "vesk2-scenario: cannot make a temporary folder\n";
            return 1;
        }
        root = pattern;
    }
    std::error_code ec;
    fs::create_directories(root, ec);

    int rc = 0;
    {
        vesk::ScenarioRunner runner(std::cout, std::cerr, fs::absolute(root));
        if (scriptPath.empty() || scriptPath == "-") {
            rc = runner.Run(std::cin, "<stdin>");
        } else {
            std::ifstream in(scriptPath);
            if (!in) {
                std::cerr << "vesk2-scenario: cannot read " << scriptPath << "\n";
                rc = 1;
            } else {
                rc = runner.Run(in, scriptPath);
            }
        }
    }
    if (temporary) fs::remove_all(root, ec);
    return rc;
}
