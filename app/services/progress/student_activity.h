#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <functional>

// The student's work, told to every cache that keeps a figure of it. A count, a streak, a study
// time or a list of errors shows on several screens, each read from a reply kept for a while, and
// the screen where the work is done is rarely the one that shows the figure next. So whatever
// hands the server a piece of work says so here, and each cache that keeps figures of that work
// follows the event and forgets them; the next look asks the server again. A cache's lifetime is
// unchanged for everything else.
//
// One object for the process: work is recorded deep in the API client and in queues that replay
// it later, far from any screen or scope, and the caches that follow it live in every layer.
class APP_EXPORT StudentActivity : public QObject {
    Q_OBJECT
public:
    enum class Kind { attemptSubmitted, activityRecorded };

    static StudentActivity& instance();

    // The server took a submitted test, mock or paper: its answers are judged from now on. A
    // submission is work too, so `activityRecorded` follows.
    void recordAttemptSubmitted();
    // The server counted a piece of work: answers saved, a lecture's progress, a page read, a
    // card reviewed.
    void recordActivity();
    // How many submissions the server took in this process: a view built from replies compares
    // it with the count it was built at to learn whether one has come in since.
    int attemptsSubmitted() const { return attempts_; }

    // Calls `drop` on every event of `kind` while `cache` lives.
    static void follow(QObject* cache, Kind kind, std::function<void()> drop);

signals:
    // At once, so that a read right after the submission (the report's way back) is fresh.
    void attemptSubmitted();
    // Once per turn of the event loop: a batch of answers saved together is one piece of work to
    // the caches, not a request each.
    void activityRecorded();

private:
    StudentActivity() = default;
    int attempts_ = 0;
    bool activityPending_ = false;
};
