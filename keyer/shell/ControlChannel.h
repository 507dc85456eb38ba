#pragma once
// The control command's local socket: the running keyer listens, and
// "VESK-2-VoiceKeyer --send N" (and the other control options) talk to it.
//
// The socket's name derives from the program folder and the user, so each
// program folder has its own keyer and a second user's keyer is a different
// one; only the same user can connect. One request per connection: a line
// ("send 2", "stop", "id", "tune", "status"), answered with one line: "0 "
// and the answer when the keyer took it, "1 " and the reason when it did not.

#include <QObject>
#include <QString>
#include <filesystem>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace vesk {

class ZelvoControl;

QString ControlServerName(const std::filesystem::path& programFolder);

class ControlServer : public QObject {
    Q_OBJECT
public:
    ControlServer(ZelvoControl& keyer, QObject* parent = nullptr);
    // Starts listening; a socket left behind by a keyer that ended without
    // closing it is replaced (this keyer holds the folder's lock). False
    // when the socket cannot be made.
    bool Listen(const QString& name);
    QString FullServerName() const;

private:
    void Accept();
    void Answer(QLocalSocket* socket);

    ZelvoControl& keyer_;
    QLocalServer* server_;
};

struct ControlReply {
    bool reached = false;   // a keyer answered
    bool accepted = false;  // it took the request
    std::string text;       // its answer, or why there was none
};

// Sends one request to the keyer listening on `name` and waits for its
// answer at most timeoutMs.
ControlReply SendControlRequest(const QString& name, const std::string& request,
                                int timeoutMs = 3000);

}  // namespace vesk
