#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QTimer>

#include "app/widgets/image_loader.h"

// Answers image loads from memory after a turn of the event loop: a solid picture of the
// asked-for size for known addresses, a null image for the rest. Records every request.
class FakeImageLoader : public ImageLoader {
public:
    struct Request {
        QUrl url;
        int decodeWidth;
    };
    QList<Request> requests;
    QSize pictureSize{800, 400};
    bool fail = false;

    void load(const QUrl& url, int decodeWidth, QObject* receiver, std::function<void(const QImage&)> done) override {
        requests.append({url, decodeWidth});
        QImage image;
        if (!fail) {
            image = QImage(pictureSize, QImage::Format_ARGB32);
            image.fill(QColor(0x3A, 0x7B, 0xD5));
        }
        QPointer<QObject> guard(receiver);
        QTimer::singleShot(0, [guard, done, image] {
            if (guard) done(image);
        });
    }
};
