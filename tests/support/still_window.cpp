#include "tests/support/still_window.h"

#include <QAbstractAnimation>
#include <QAnimationGroup>
#include <QChildEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QWidget>
#include <algorithm>

namespace testing_support {

namespace {

constexpr int kPictureGapMs = 100;
constexpr int kPollMs = 10;

// Every reply the application's network managers make. A reply is handed to its caller, which
// takes it as its own child, so the managers' children alone miss most of them: each object the
// application owns (its managers among them) is watched for the children it makes, from the
// moment it is made on.
class ReplyWatch : public QObject {
public:
    ReplyWatch() {
        QCoreApplication* app = QCoreApplication::instance();
        app->installEventFilter(this);
        for (QObject* child : app->children()) watchOwner(child);
    }

    int running() {
        QSet<const QNetworkReply*> live;
        QList<QPointer<QObject>> keep;
        for (const QPointer<QObject>& made : made_)
            if (auto* reply = qobject_cast<QNetworkReply*>(made.data()); reply && reply->isRunning()) {
                live.insert(reply);
                keep << made;
            }
        made_ = keep;
        // The replies a manager made before it was watched, while they are still its own.
        for (const QPointer<QObject>& owner : owners_)
            if (auto* manager = qobject_cast<QNetworkAccessManager*>(owner.data()))
                for (const QNetworkReply* reply : manager->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly))
                    if (reply->isRunning()) live.insert(reply);
        return int(live.size());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The child is still being built here: what it is is read later, at the next count.
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (watched == QCoreApplication::instance()) watchOwner(child);
            else made_ << QPointer<QObject>(child);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QPointer<QObject>> owners_;
    QList<QPointer<QObject>> made_;

    void watchOwner(QObject* owner) {
        if (owner == this) return;
        owners_.removeAll(nullptr);
        owners_ << owner;
        owner->installEventFilter(this);
    }
};

ReplyWatch& replyWatch() {
    // Kept for the whole process: the objects it filters live as long as the application.
    static auto* watch = new ReplyWatch;
    return *watch;
}

}  // namespace

void watchReplies() { (void)replyWatch(); }

int pendingReplies() { return replyWatch().running(); }

namespace {
// An animation that loops for good (a spinner, a timer chip's pulse) never ends: what it shows is
// read off the pictures instead.
bool endsBySelf(const QAbstractAnimation* animation) {
    for (const QAbstractAnimation* a = animation; a; a = a->group())
        if (a->loopCount() < 0) return false;
    return true;
}
}  // namespace

bool animating(const QWidget* widget) {
    if (!widget) return false;
    const auto animations = widget->findChildren<QAbstractAnimation*>();
    return std::any_of(animations.cbegin(), animations.cend(), [](const QAbstractAnimation* a) {
        return a->state() == QAbstractAnimation::Running && endsBySelf(a);
    });
}

bool waitUntilStill(QWidget* window, int capMs) {
    QElapsedTimer waited;
    waited.start();
    if (!window) {
        QTest::qWait(capMs);
        return false;
    }
    QImage before = window->grab().toImage();
    while (waited.elapsed() < capMs) {
        QTest::qWait(int(std::min<qint64>(kPictureGapMs, capMs - waited.elapsed())));
        QImage now = window->grab().toImage();
        if (now == before && !animating(window) && pendingReplies() == 0) return true;
        before = std::move(now);
    }
    return false;
}

bool waitUntilQuiet(const std::function<qsizetype()>& linesLogged, int quietMs, int capMs) {
    QElapsedTimer waited, quiet;
    waited.start();
    quiet.start();
    qsizetype lines = linesLogged();
    while (waited.elapsed() < capMs) {
        QTest::qWait(kPollMs);
        if (const qsizetype now = linesLogged(); now != lines || pendingReplies() > 0) {
            lines = now;
            quiet.restart();
        } else if (quiet.elapsed() >= quietMs) {
            return true;
        }
    }
    return false;
}

}  // namespace testing_support
