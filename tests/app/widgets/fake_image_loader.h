#pragma once
#include <QColor>
#include <QCoroTimer>
#include <QImage>
#include <QList>
#include <QTimer>

#include "app/widgets/image_loader.h"

// Answers image loads from memory after a turn of the event loop: a solid picture for every
// address, or a null image while `fail` is set. Records every request. With `progressSteps` set,
// the download reports that many even steps of `pictureBytes`, one per turn, before it answers.
class FakeImageLoader : public ImageLoader {
public:
    struct Request {
        QUrl url;
        int decodeWidth;
        int decodeHeight;
    };
    QList<Request> requests;
    QSize pictureSize{800, 400};
    bool fail = false;
    int progressSteps = 0;
    qint64 pictureBytes = 4096;

    QCoro::Task<QImage> load(QUrl url, QSize targetSize) override {
        requests.append({url, targetSize.width(), targetSize.height()});
        QImage image;
        if (!fail) {
            image = QImage(pictureSize, QImage::Format_ARGB32);
            image.fill(QColor(0x3A, 0x7B, 0xD5));
        }
        for (int step = 1; step <= progressSteps; ++step) {
            QTimer tick;
            tick.setSingleShot(true);
            tick.start(0);
            co_await tick;
            emit downloadProgress(url, pictureBytes * step / progressSteps, pictureBytes);
        }
        QTimer turn;
        turn.setSingleShot(true);
        turn.start(0);
        co_await turn;
        co_return image;
    }
};
