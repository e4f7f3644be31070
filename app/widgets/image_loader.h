#pragma once
#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QUrl>

class QWidget;

// Where the kit's image views get remote pictures. The kit never fetches anything itself: the
// app provides a loader (with its caches) in the root scope at start, and tests provide their own.
class ImageLoader : public QObject {
    Q_OBJECT
public:
    explicit ImageLoader(QObject* parent = nullptr) : QObject(parent) {}

    // The picture at `url`, decoded to fit `targetSize` (a side of 0 or less is not limited); a
    // null image when it cannot be fetched or decoded.
    virtual QCoro::Task<QImage> load(QUrl url, QSize targetSize) = 0;

    // The loader the app provides for `context`; null when none is provided (the views then show
    // their error state).
    static ImageLoader* of(const QWidget* context);
};
