#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

namespace host::plugins {

// One running program per user and installation. A second start hands its link (or an empty
// line, which only brings the window forward) to the running program over a local socket and
// ends; the running program's app-links plug-in passes the link on to the app.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The local socket name of this user's installation.
    static QString serverName();
    // Sends `link` to a running program; true when one took it (the caller then ends).
    static bool forwardToRunning(const QString& link, const QString& name = serverName(), int timeoutMs = 1500);

    // Listens for later starts; a name left behind by a crashed program is taken over.
    explicit SingleInstance(const QString& name = serverName(), QObject* parent = nullptr);
    bool isListening() const;

signals:
    // A later start's link ("" when it had none).
    void linkReceived(const QString& link);

private:
    QLocalServer* server_;
};

}  // namespace host::plugins
