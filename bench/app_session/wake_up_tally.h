#pragma once
// Counts what wakes the program while it should rest: each timer that fires (by the object that
// owns it) and each widget that paints, so a benchmark that finds the program busy can say why.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

namespace bench_session {

class WakeUpTally : public QObject {
public:
    // Starts counting events of the whole application.
    void start();
    void stop();
    int timerWakeUps() const { return timers_; }
    int paints() const { return paints_; }
    // The most frequent sources, "count  what" per line, at most `rows` of each kind, and the
    // animations still running.
    QStringList top(int rows) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QString, int> bySource_;
    int timers_ = 0;
    int paints_ = 0;
    bool on_ = false;
};

}  // namespace bench_session
