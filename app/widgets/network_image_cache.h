#pragma once
#include <QCache>
#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include "app/widgets/image_loader.h"

// Remote pictures for the kit's image views: fetched once through the app's HTTP transport,
// kept on disk in the cache folder ("image_cache", one file per address) and decoded pictures
// in memory. Only http and https addresses are fetched. Loads of one address share one request.
class NetworkImageCache : public QObject, public ImageLoader {
    Q_OBJECT
public:
    static NetworkImageCache& instance();

    // The picture, decoded to at most `decodeWidth` × `decodeHeight` (0: natural size); a null
    // image when it cannot be fetched or decoded.
    QCoro::Task<QImage> load(QString url, int decodeWidth = 0, int decodeHeight = 0);
    // The image-loader face of the cache (the content renderer's images).
    void load(const QUrl& url, int decodeWidth, QObject* receiver, std::function<void(const QImage&)> done) override;
    // The folder of the disk copies.
    QString folder() const;
    void setFolder(const QString& folder);
    void clearMemory() { memory_.clear(); }

private:
    NetworkImageCache();
    QCoro::Task<QByteArray> bytesFor(QString url);
    QString fileFor(const QString& url) const;
    QString folder_;
    QCache<QString, QImage> memory_;
};
