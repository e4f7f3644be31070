#pragma once
#include "app/core/app_export.h"
#include <QCache>
#include <QCoroTask>
#include <QImage>
#include <QString>

#include "app/widgets/image_loader.h"

// The app's loader of remote pictures for the kit's image views: fetched once through the app's
// HTTP transport, kept on disk in the cache folder ("image_cache", one file per address) and
// decoded pictures in memory. Only http and https addresses are fetched. The root provides one
// in its scope. Sign-out empties it.
class APP_EXPORT NetworkImageCache : public ImageLoader {
    Q_OBJECT
public:
    explicit NetworkImageCache(QObject* parent = nullptr);

    QCoro::Task<QImage> load(QUrl url, QSize targetSize) override;
    // The folder of the disk copies.
    QString folder() const;
    void setFolder(const QString& folder);
    void clearMemory() { memory_.clear(); }
    // The bytes of the decoded pictures kept in memory (each counted to the next KiB).
    qint64 memoryBytes() const { return qint64(memory_.totalCost()) * 1024; }
    // Forgets every picture, in memory and on disk. Runs by itself at sign-out (the token goes):
    // the pictures may be the student's own (the profile photo).
    void clearAll();

private:
    QCoro::Task<QByteArray> bytesFor(QString url);
    QString fileFor(const QString& url) const;
    QString folder_;
    QCache<QString, QImage> memory_;
};
