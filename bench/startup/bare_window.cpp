// The baseline of the start-up benchmark: the smallest Qt Widgets program that opens a window
// of the same title and size, reporting its first frame and its settled memory the way the host
// does (host/src/first_frame_report.cpp).
#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "host/src/process_usage.h"

namespace {

class BareWindow : public QWidget {
public:
    explicit BareWindow(const QElapsedTimer& clock) : clock_(clock) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), palette().window());
        if (reported_) return;
        reported_ = true;
        QTimer::singleShot(0, this, [this] {
            std::printf("first-frame-cpu-ms %lld\n", host::cpuMs());
            std::printf("first-frame-libraries %lld\n", host::mappedLibraries());
            const qint64 frameMs = clock_.elapsed();
            std::printf("first-frame-ms %lld\n", static_cast<long long>(frameMs));
            std::fflush(stdout);
            QTimer::singleShot(host::settleDelayMs(frameMs), this, [this] {
                std::printf("settled-rss-kb %lld\n", host::residentKiB());
                std::fflush(stdout);
                if (qgetenv("PELSKORA_FIRST_FRAME_REPORT") == "exit") close();
            });
        });
    }

private:
    const QElapsedTimer& clock_;
    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    BareWindow window(clock);
    window.setWindowTitle(QStringLiteral("pelskora_lms"));
    window.move(10, 10);
    window.resize(1280, 720);
    window.show();
    return app.exec();
}
