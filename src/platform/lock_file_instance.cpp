#include "platform/lock_file_instance.h"

#include "platform/logging.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace movra {

namespace {

// A running copy answers at once from its event loop, or within an operation that lets events
// run; one that has not answered by then counts as unreachable.
constexpr int ConnectTimeoutMs = 2'000;
constexpr int AnswerTimeoutMs = 5'000;
// No folder's name comes near this; a longer line is no hand-over.
constexpr qint64 MaxLineBytes = 64 * 1024;
constexpr char Answer[] = "ok\n";

} // namespace

LockFileInstance::LockFileInstance(const QString& lockPath)
    : socketPath_(socketPathOf(lockPath))
    , lock_(lockPath) {
    // Age never makes the lock stale: a copy that runs for days keeps it. Only a lock whose
    // owner process no longer exists is stale.
    lock_.setStaleLockTime(0);
}

LockFileInstance::~LockFileInstance() = default;

QString LockFileInstance::defaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/movra.lock");
}

QString LockFileInstance::socketPathOf(const QString& lockPath) {
    const QFileInfo lock(lockPath);
    return lock.dir().filePath(lock.completeBaseName() + QStringLiteral(".socket"));
}

bool LockFileInstance::anotherRunning() {
    if (!another_) {
        // A lock that cannot be written at all (no such folder, no rights) must not keep the
        // program from starting, so only a lock held by someone else counts.
        another_ = !lock_.tryLock(0) && lock_.error() == QLockFile::LockFailedError;
    }
    return *another_;
}

bool LockFileInstance::handOver(const QString& folder) {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(ConnectTimeoutMs)) {
        qCDebug(lcOperations) << "no running copy answers at" << socketPath_
                              << socket.errorString();
        return false;
    }
    socket.write(folder.toUtf8().toBase64() + '\n');
    if (!socket.waitForBytesWritten(AnswerTimeoutMs))
        return false;
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(AnswerTimeoutMs))
        answer += socket.readAll();
    return answer == Answer;
}

void LockFileInstance::listen(FolderListener listener) {
    listener_ = std::move(listener);
    if (!listener_) {
        server_.reset();
        return;
    }
    if (server_)
        return;
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // This copy holds the lock: a socket left there belongs to a copy that is gone.
    QLocalServer::removeServer(socketPath_);
    if (!server_->listen(socketPath_)) {
        qCDebug(lcOperations) << "cannot take later starts at" << socketPath_
                              << server_->errorString();
        return;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                     [this] { takeConnection(); });
}

void LockFileInstance::takeConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket,
                         [this, socket] { readFolder(socket); });
        readFolder(socket);
    }
}

void LockFileInstance::readFolder(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > MaxLineBytes)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(MaxLineBytes).trimmed();
    const auto decoded =
        QByteArray::fromBase64Encoding(line, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        socket->abort();
        return;
    }
    socket->write(Answer);
    socket->flush();
    socket->disconnectFromServer();
    // Told from the event loop, not from inside the socket's signal: showing a folder may take
    // a while and let other events run.
    QMetaObject::invokeMethod(
        server_.get(),
        [this, folder = QString::fromUtf8(*decoded)] {
            if (listener_)
                listener_(folder);
        },
        Qt::QueuedConnection);
}

} // namespace movra
