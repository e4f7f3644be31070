#pragma once
// Watches the event loop for a frame that takes too long: a timer on the GUI thread ticks every
// few milliseconds, and the longest gap between two ticks is the longest the window went without
// handling anything (and so without painting). It also closes a modal dialog or a popup menu left
// open by a nested event loop, which would otherwise hold the walk inside the click that opened it.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

namespace monkey_walk {

class FrameWatch : public QObject {
    Q_OBJECT
public:
    explicit FrameWatch(QObject* parent = nullptr);

    // Starts a new watch: the longest gap is counted from here.
    void restart();
    void stop() { ticks_.stop(); }
    // The longest gap between two ticks since the restart, in milliseconds.
    qint64 longestGapMs() const { return longestGapMs_; }
    // What was closed to keep the walk going, if anything.
    QString closed() const { return closed_; }

private:
    void tick();

    QTimer ticks_;
    QElapsedTimer sinceTick_;
    QElapsedTimer modalOpen_;
    qint64 longestGapMs_ = 0;
    QString closed_;
};

}  // namespace monkey_walk
