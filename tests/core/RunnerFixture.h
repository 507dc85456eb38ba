#pragma once
// A keyer run through the scenario runner on a fresh program folder, in
// virtual time on the virtual sound card; cases read the run's trace.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "scenario/ScenarioRunner.h"

namespace vesk::testing_support {

using Lines = std::vector<std::string>;

class RunnerTest : public ::testing::Test {
protected:
    // The folder's name starts with tag; DVKData is made.
    void MakeRoot(const std::string& tag) {
        root = std::filesystem::temp_directory_path() /
               ("vesk-" + tag + "-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "DVKData");
    }
    void TearDown() override {
        runner.reset();
        std::filesystem::remove_all(root);
    }

    // A new runner on the folder (the one before goes first, with its lock
    // on the folder).
    ScenarioRunner& NewRunner() {
        runner.reset();
        out.str("");
        err.str("");
        runner = std::make_unique<ScenarioRunner>(out, err, root);
        return *runner;
    }

    // Runs `before` (lines that prepare the run, e.g. "clock 12:00:00\n"),
    // "start", 4 s for the port number sequence, then the script. Returns
    // the trace lines from the end of the sequence on that start with one of
    // the prefixes, their times counted from there. `prepare` runs once the
    // keyer exists, before the script.
    Lines RunTrace(const std::string& before, const std::string& script, const Lines& prefixes,
                   const std::function<void(ScenarioRunner&)>& prepare = {}) {
        ScenarioRunner& r = NewRunner();
        if (prepare) prepare(r);
        std::istringstream in(before + "start\nwait 4000\n" + script);
        EXPECT_EQ(r.Run(in, "test"), 0) << err.str();
        Lines lines;
        std::istringstream trace(out.str());
        for (std::string line; std::getline(trace, line);) {
            const size_t blank = line.find(' ');
            if (blank == std::string::npos || !std::isdigit(static_cast<unsigned char>(line[0])))
                continue;  // a dump line
            const long t = std::stol(line.substr(0, blank)) - 4000;
            const std::string what = line.substr(blank + 1);
            if (t < 0) continue;
            for (const std::string& p : prefixes)
                if (what.rfind(p, 0) == 0) lines.push_back(std::to_string(t) + " " + what);
        }
        return lines;
    }
    ZelvoControl& K() { return runner->Keyer(); }

    std::filesystem::path root;
    std::ostringstream out, err;  // the runner writes here as long as it lives
    std::unique_ptr<ScenarioRunner> runner;
};

}  // namespace vesk::testing_support
