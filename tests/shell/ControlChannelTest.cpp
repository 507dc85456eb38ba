// The control command's local socket: a keyer listening on the name of its
// program folder, a client in another thread (as the command-line process
// would be), the answers, and a client that finds no keyer.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <chrono>
#include <cstring>
#include <future>

#include "WindowFixture.h"
#include "shell/ControlChannel.h"

namespace vesk::testing_support {
namespace {

class ControlChannelTest : public WindowTest {
protected:
    // Sends a request from another thread while this one handles the
    // keyer's events; at most 5 seconds.
    ControlReply Request(const QString& name, const std::string& request) {
        auto reply = std::async(std::launch::async,
                                [name, request] { return SendControlRequest(name, request, 2000); });
        QElapsedTimer timer;
        timer.start();
        while (reply.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready &&
               timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ControlReply r = reply.get();
        // What the keyer carries out after answering.
        QCoreApplication::processEvents();
        return r;
    }
};

TEST_F(ControlChannelTest, TheKeyerAnswersItsProgramFoldersRequests) {
    ControlServer server(*keyer);
    const QString name = ControlServerName(folder);
    ASSERT_TRUE(server.Listen(name));
    EXPECT_EQ(name, ControlServerName(folder / "DVKData" / "..")) << "one folder, one name";

    struct Case {
        const char* request;
        bool accepted;
        const char* text;
    } cases[] = {
        {"status", true, "idle"},
        {"send 2", false, "memory 2 holds no message"},
        {"stop", true, "ok"},
        {"tune", true, "ok"},
        {"status", true, "tuning"},
        {"tune", true, "ok"},
        {"status", true, "idle"},
        {"reboot", false, "unknown command"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        const ControlReply r = Request(name, c.request);
        EXPECT_TRUE(r.reached);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(r.text, c.text);
    }
}

TEST_F(ControlChannelTest, NoKeyerOnTheFolderIsToldCleanly) {
    const QString other = ControlServerName(folder / "elsewhere");
    EXPECT_NE(other, ControlServerName(folder));
    const ControlReply r = Request(other, "send 1");
    EXPECT_FALSE(r.reached);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.text, "no keyer runs for this program folder");
}

TEST_F(ControlChannelTest, ASocketLeftBehindIsReplaced) {
    // A keyer that crashed leaves its socket file behind.
    const QString name = ControlServerName(folder);
    const std::string path = (QDir::tempPath() + "/" + name).toStdString();
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof a.sun_path);
    std::strcpy(a.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    close(fd);
    ASSERT_TRUE(std::filesystem::exists(path));
    ControlServer second(*keyer);
    EXPECT_TRUE(second.Listen(name));
    EXPECT_TRUE(Request(name, "status").accepted);
}

}  // namespace
}  // namespace vesk::testing_support
