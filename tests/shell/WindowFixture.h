#pragma once
// A keyer on the virtual host with stand-in devices, bound to the Qt main
// window and started on a fresh program folder. The window is shown (and
// exposed) before a test begins.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QString>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/SettingsFiles.h"
#include "core/VirtualEventHost.h"
#include "core/ZelvoControl.h"
#include "port/FakeCommPort.h"
#include "scenario/StandIns.h"
#include "shell/ZelvoWindow.h"

namespace vesk::testing_support {

struct WindowSetup {
    // Group folders made under DVKData before start-up.
    std::vector<std::string> groups;
    // Whether the window loads the control libraries (the digit display).
    bool controlLibraries = false;
};

// The skins the keyer ships, from the source tree.
inline std::filesystem::path ShippedSkins() {
    return std::filesystem::path(VESK_SOURCE_DIR) / "keyer" / "resources" / "skins";
}

class WindowTest : public ::testing::Test {
protected:
    explicit WindowTest(WindowSetup setup = {}) : setup_(std::move(setup)) {}

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("vesk-shell-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" +
                  test->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "DVKData");
        for (const auto& group : setup_.groups)
            std::filesystem::create_directories(folder / "DVKData" / group);
        // The shipped skins in the program folder.
        for (const auto& skin : std::filesystem::directory_iterator(ShippedSkins()))
            std::filesystem::copy_file(skin.path(), folder / skin.path().filename());
        PrepareFolder();
        window = std::make_unique<ZelvoWindow>();
        if (setup_.controlLibraries)
            window->UseControlLibraries(prompts, QStringLiteral(VESK_BINARY_DIR "/bin/plugins"));
        keyer = std::make_unique<ZelvoControl>(
            KeyerParts{host, media, port, prompts, *window, folder, FileSettingsRoutines(folder)});
        window->Bind(*keyer);
        ASSERT_EQ(keyer->Startup(), StartsUp());
        if (StartsUp()) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
    }
    void TearDown() override {
        window->Unbind();
        window.reset();
        keyer.reset();
        std::filesystem::remove_all(folder);
    }
    QWidget* W(const char* name) { return window->WidgetOf(name); }
    // Changes to the program folder before start-up.
    virtual void PrepareFolder() {}
    // Whether start-up is expected to go through.
    virtual bool StartsUp() const { return true; }

    std::filesystem::path folder;
    VirtualEventHost host;
    AnsweringMedia media;
    FakeCommPort port;
    ScriptedPrompts prompts;
    std::unique_ptr<ZelvoWindow> window;
    std::unique_ptr<ZelvoControl> keyer;

private:
    WindowSetup setup_;
};

}  // namespace vesk::testing_support
