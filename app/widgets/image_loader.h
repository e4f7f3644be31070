#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QUrl>
#include <functional>

class QWidget;

// Where the kit's image views get remote pictures. The kit never fetches anything itself: the
// app provides one loader (with its caches) in the root scope at start, and tests provide their
// own. Views find it with `of`, or are handed it by the screen that builds them. Only http and
// https addresses are fetched.
class APP_EXPORT ImageLoader : public QObject {
    Q_OBJECT
public:
    explicit ImageLoader(QObject* parent = nullptr) : QObject(parent) {}

    // The picture at `url`, decoded to fit `targetSize` (a side of 0 or less is not limited); a
    // null image when it cannot be fetched or decoded.
    virtual QCoro::Task<QImage> load(QUrl url, QSize targetSize) = 0;

    // Starts `load` and hands the picture (null on failure) to `done` on the UI thread; nothing
    // is called once `receiver` is gone. For views that wait for a picture in a callback.
    void loadFor(QObject* receiver, const QUrl& url, QSize targetSize, std::function<void(const QImage&)> done);

    // The loader the app provides for `context`; null when none is provided (the views then show
    // their error state).
    static ImageLoader* of(const QWidget* context);

signals:
    // Bytes of the picture at `url` arrived while it downloads: `received` so far of `total`
    // (-1 while the size is unknown). A picture answered from a cache reports nothing.
    void downloadProgress(const QUrl& url, qint64 received, qint64 total);
};
