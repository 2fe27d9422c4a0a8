#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

inline const QString SingleInstanceName = QStringLiteral("Quendal");

// One running program per user. The first process listens on a local socket; a later one finds
// it there, asks it to raise its window and then ends without touching the database.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit TSingleInstance(const QString& name = SingleInstanceName, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when this is the only instance; it then answers later ones. False when another
    // instance runs; that one has been asked to raise its window.
    bool Acquire();
    // The socket's full name: a path in the user's runtime folder.
    QString ServerName() const { return m_serverName; }

signals:
    void RaiseRequested();

private:
    // True when a running instance took the request.
    bool AskRunningToRaise() const;
    void AcceptConnection();

    QString m_serverName;
    QLocalServer* m_server = nullptr;
};
