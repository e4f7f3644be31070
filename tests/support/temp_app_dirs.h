#pragma once
#include <QStandardPaths>
#include <QTemporaryDir>

namespace testing_support {

// Points the app-support, documents, cache and XDG folders at a fresh temporary folder for the
// life of a test, so nothing touches the real home folder.
class TempAppDirs {
public:
    TempAppDirs();
    ~TempAppDirs();
    QString path() const { return dir_.path(); }
    QString appSupport() const;
    QString documents() const;

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
    QByteArray oldXdgData_;
    QByteArray oldXdgConfig_;
    QByteArray oldXdgCache_;
};

}  // namespace testing_support
