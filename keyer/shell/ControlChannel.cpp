/*
 * Carries one text request over a local socket to the running keyer and one line back. On the
 * server side a connection is accepted, its line parsed and judged by the core, the answer
 * written, and only then is the action itself queued on the event loop. The client side blocks
 * through connect, write and read, so it needs no event loop. Both ends must use the same name,
 * which is derived from the folder.
 */
#include "shell/ControlChannel.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "core/ControlCommands.h"
#include "core/ZelvoControl.h"

namespace vesk {

namespace {
// A request is a short line; anything longer is not one.
constexpr qint64 kMaxRequest = 64;
}  // namespace

// Resolving links and dots first gives two spellings of one folder the same name; if that fails,
// the path is hashed as given. Sixteen hex digits keep the socket name short.
QString ControlServerName(const std::filesystem::path& programFolder) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::weakly_canonical(programFolder, ec);
    if (ec) folder = programFolder;
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(folder.string()), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return QStringLiteral("vesk2-voice-keyer-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
}

ControlServer::ControlServer(ZelvoControl& keyer, QObject* parent)
    : QObject(parent), keyer_(keyer), server_(new QLocalServer(this)) {
    // Only this user may connect.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &ControlServer::Accept);
}

bool ControlServer::Listen(const QString& name) {
    if (server_->listen(name)) return true;
    if (server_->serverError() != QAbstractSocket::AddressInUseError) return false;
    // Reached only when the name is taken. Removing it would also cut off a live keyer, so the
    // folder's lock must be held before this call.
    QLocalServer::removeServer(name);
    return server_->listen(name);
}

QString ControlServer::FullServerName() const {
    return server_->fullServerName();
}

void ControlServer::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Answer(socket); });
        // A client that never sends its line is let go.
        QTimer::singleShot(3000, socket, [socket] { socket->abort(); });
    }
}

// May run several times for one request: a partial line stays buffered until more arrives. Without
// a newline, 64 bytes still wait and 65 abort the connection.
void ControlServer::Answer(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxRequest) socket->abort();
        return;
    }
    const std::string line = socket->readLine(kMaxRequest + 1).trimmed().toStdString();
    std::optional<ControlRequest> request = ParseControlRequest(line);
    ControlAnswer answer{false, "unknown command"};
    if (request) answer = AnswerControlRequest(keyer_, *request);
    socket->write(QByteArray(answer.accepted ? "0 " : "1 ") +
                  QByteArray::fromStdString(answer.text) + "\n");
    socket->flush();
    socket->disconnectFromServer();
    // Carried out after the answer has gone: a send waits inside until it
    // ends.
    if (answer.accepted && request && request->kind != ControlRequest::Kind::Status) {
        // Copied because the lambda runs after this method has returned.
        ControlRequest r = *request;
        QTimer::singleShot(0, this, [this, r] { CarryOutControlRequest(keyer_, r); });
    }
}

ControlReply SendControlRequest(const QString& name, const std::string& request, int timeoutMs) {
    ControlReply reply;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) {
        reply.text = "no keyer runs for this program folder";
        return reply;
    }
    socket.write(QByteArray::fromStdString(request) + "\n");
    socket.flush();
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs)) {
            reply.text = "the keyer did not answer";
            return reply;
        }
    }
    const QByteArray line = socket.readLine().trimmed();
    reply.reached = true;
    // "1 unknown command" gives accepted false and the text "unknown command".
    reply.accepted = line.startsWith("0 ");
    reply.text = line.mid(2).toStdString();
    return reply;
}

}  // namespace vesk
