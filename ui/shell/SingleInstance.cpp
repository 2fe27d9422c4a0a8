#include "shell/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

const QByteArray RaiseMessage = QByteArrayLiteral("raise\n");
constexpr int ConnectTimeoutMs = 1000;

QString UserServerName(const QString& name) {
#ifdef Q_OS_WIN
    // Pipe names are global; the user's name keeps the logons apart.
    return name + u'-' + qEnvironmentVariable("USERNAME");
#else
    // A path in the runtime folder belongs to the user, so each logon has its own socket.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
#endif
}

}  // namespace

TSingleInstance::TSingleInstance(const QString& name, QObject* parent)
    : QObject(parent), m_serverName(UserServerName(name)) {}

TSingleInstance::~TSingleInstance() {
    if (m_server) {
        m_server->close();
    }
}

bool TSingleInstance::Acquire() {
    if (m_server && m_server->isListening()) {
        return true;
    }
    if (AskRunningToRaise()) {
        return false;
    }
    // Nobody answers: whatever is left at the name belongs to a run that ended without cleaning
    // up.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &TSingleInstance::AcceptConnection);
    if (m_server->listen(m_serverName)) {
        return true;
    }
    // Another process may have started at the same moment. If nobody is there either, the
    // socket cannot be made at all, and that must not keep the user from working.
    return !AskRunningToRaise();
}

bool TSingleInstance::AskRunningToRaise() const {
    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    if (!probe.waitForConnected(ConnectTimeoutMs)) {
        return false;
    }
    probe.write(RaiseMessage);
    probe.waitForBytesWritten(ConnectTimeoutMs);
    probe.disconnectFromServer();
    return true;
}

void TSingleInstance::AcceptConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto readRequest = [this, socket] {
            if (socket->canReadLine() && socket->readLine() == RaiseMessage) {
                emit RaiseRequested();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        readRequest();
    }
}
