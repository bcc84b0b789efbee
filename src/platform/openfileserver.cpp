/*
 * Lets a second start find the program that already has a file open. Both sides derive the same
 * socket path from the file; the server answers a "show" line with "shown" and emits
 * showRequested(), while the client counts only that exact reply as success.
 */
#include "openfileserver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
const QByteArray request = "show\n";
const QByteArray reply = "shown\n";

QString fullPath(const QString& file) {
    const QFileInfo info(file);
    // The canonical path is empty for a file that doesn't exist; the cleaned absolute path then
    // stands in.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}
} // namespace

QString openFileSocket(const QString& file) {
    // Named by a hash: a path of any length makes a socket name short enough.
    const QByteArray hash =
        QCryptographicHash::hash(fullPath(file).toUtf8(), QCryptographicHash::Sha256).toHex();
    // 32 hex digits are half of the SHA-256 hash, 128 bits.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/trovella-manager-") + QString::fromLatin1(hash.left(32));
}

bool OpenFileServer::serve(const QString& file) {
    const QString name = openFileSocket(file);
    if (server_.isListening() && server_.fullServerName() == name)
        return true;
    stop();
    // Another program answering on it has the file open; one left by a program that ended
    // without taking it away answers nobody, and is replaced.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500))
        return false;
    // Listening fails while a socket file of that name is there, so the leftover has to go first.
    QLocalServer::removeServer(name);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(name))
        return false;
    // server_ outlives stop(), and so does this connection; without the unique type, serving a
    // second file would call answer() twice.
    connect(&server_, &QLocalServer::newConnection, this, &OpenFileServer::answer,
            Qt::UniqueConnection);
    return true;
}

void OpenFileServer::stop() {
    server_.close();
}

void OpenFileServer::answer() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A request may arrive in pieces; an unfinished line waits for the next readyRead.
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == request) {
                emit showRequested();
                socket->write(reply);
            }
            // Pending bytes of the reply are still written before the socket closes, and its
            // disconnected signal then deletes it.
            socket->disconnectFromServer();
        });
    }
}

bool showInRunningProgram(const QString& file, int waitMs) {
    QLocalSocket socket;
    socket.connectToServer(openFileSocket(file));
    if (!socket.waitForConnected(waitMs))
        return false;
    socket.write(request);
    if (!socket.waitForBytesWritten(waitMs))
        return false;
    // Goes on until a whole line is there, the other side hangs up or a wait runs out.
    while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState &&
           socket.waitForReadyRead(waitMs)) {
    }
    return socket.canReadLine() && socket.readLine() == reply;
}
