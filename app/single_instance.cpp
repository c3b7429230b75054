// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr int WaitMs = 3000;
const QByteArray RaiseRequest = "raise\n";
const QByteArray RaisedAnswer = "raised\n";

// The same file reached by another path is the same file.
QString identity(const QString& settingsFile)
{
    const QFileInfo file(settingsFile);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

QString runtimeFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

QString basePath(const QString& settingsFile)
{
    const QByteArray digest =
        QCryptographicHash::hash(identity(settingsFile).toUtf8(), QCryptographicHash::Sha256);
    return runtimeFolder() + u"/ravlo-"_s + QString::fromLatin1(digest.toHex().left(16));
}

} // namespace

SingleInstance::SingleInstance(const QString& settingsFile, QObject* parent)
    : QObject(parent)
    , lock(basePath(settingsFile) + u".lock"_s)
{
    // A lock left by a copy that crashed names a process that is gone, and
    // QLockFile takes it over; a running copy holds it however long it runs.
    lock.setStaleLockTime(0);
    socketPath = socketAddress(basePath(settingsFile) + u".socket"_s);
}

SingleInstance::~SingleInstance()
{
    // The socket file is removed through the folder's name.
    delete server;
#ifdef Q_OS_LINUX
    if (folder >= 0)
        ::close(folder);
#endif
}

// A local socket's address holds little more than 100 bytes: a runtime
// folder deep in a build tree (the tests' under debian/, a TMPDIR of the
// user's) leaves no room for the name, and the copy could never be reached.
// Linux names an open folder in a few bytes, whatever its depth.
QString SingleInstance::socketAddress(const QString& path)
{
#ifdef Q_OS_LINUX
    const QFileInfo file(path);
    folder = ::open(QFile::encodeName(file.absolutePath()).constData(),
                    O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
        return u"/proc/self/fd/%1/%2"_s.arg(folder).arg(file.fileName());
#endif
    return path;
}

bool SingleInstance::claim()
{
    if (!lock.tryLock(0))
        return false;
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a copy that crashed would refuse the listen.
    QLocalServer::removeServer(socketPath);
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::answerNextCopy);
    // Without the socket this copy still runs alone; a later copy then only
    // says that this one runs.
    server->listen(socketPath);
    return true;
}

bool SingleInstance::askHolderToRaise() const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(WaitMs))
        return false;
    socket.write(RaiseRequest);
    if (!socket.waitForBytesWritten(WaitMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(WaitMs))
            return false;
    }
    return socket.readLine() == RaisedAnswer;
}

void SingleInstance::answerNextCopy()
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == RaiseRequest) {
                Q_EMIT raiseRequested();
                socket->write(RaisedAnswer);
            }
            socket->disconnectFromServer();
        });
    }
}
