/*
 * Tallies application events by source through an event filter on the application object. Each
 * counted event becomes a text key made of its kind and the receiver's parent chain, so different
 * objects with the same chain share one count. Counts survive stop() and are cleared by the next
 * start(), so top() can be read in between.
 */
#include "bench/app_session/wake_up_tally.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QEvent>
#include <QNetworkReply>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace bench_session {

namespace {

// A class without its own meta object shows under its nearest base that has one. Replies add only
// the URL's path, so requests differing just in their query fall together.
QString describe(const QObject* object) {
    if (!object) return QStringLiteral("(none)");
    QString out = QString::fromLatin1(object->metaObject()->className());
    if (!object->objectName().isEmpty()) out += QLatin1Char('#') + object->objectName();
    // A reply says little by its class: the address it asked for says who keeps asking at rest.
    if (const auto* reply = qobject_cast<const QNetworkReply*>(object)) out += QLatin1Char(' ') + reply->url().path();
    return out;
}

// A timer by its owner: a bare QTimer says little, its parent chain says whose it is.
QString timerSource(const QObject* receiver) {
    // The receiver must not be null. At most three parents follow it, which keeps keys short.
    QString out = describe(receiver);
    int hops = 0;
    for (const QObject* up = receiver->parent(); up && hops < 3; up = up->parent(), ++hops) out += QStringLiteral(" < ") + describe(up);
    return out;
}

}  // namespace

void WakeUpTally::start() {
    bySource_.clear();
    timers_ = paints_ = 0;
    // A second start() without a stop() only resets the counts; the filter stays installed.
    if (!on_) qApp->installEventFilter(this);
    on_ = true;
}

void WakeUpTally::stop() {
    if (on_) qApp->removeEventFilter(this);
    on_ = false;
}

bool WakeUpTally::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Timer) {
        ++timers_;
        ++bySource_[QStringLiteral("timer  ") + timerSource(watched)];
    } else if (event->type() == QEvent::Paint) {
        ++paints_;
        ++bySource_[QStringLiteral("paint  ") + timerSource(watched)];
    } else if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize || event->type() == QEvent::Move ||
               event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        // A layout that keeps changing (a size set while painting) repaints without any timer.
        ++bySource_[QStringLiteral("layout ") + timerSource(watched)];
    } else if (event->type() == QEvent::MetaCall) {
        // Queued signals and invocations arrive as this event. Like layout events, they enter the
        // table but neither total.
        ++bySource_[QStringLiteral("queued ") + timerSource(watched)];
    }
    // Returning true would swallow the event and change the program being measured.
    return false;
}

QStringList WakeUpTally::top(int rows) const {
    QList<QPair<int, QString>> sorted;
    for (auto it = bySource_.cbegin(); it != bySource_.cend(); ++it) sorted.append({it.value(), it.key()});
    // Sources with equal counts may come out in any order.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList out;
    // The limit covers all kinds together, and a value above the table's size is harmless.
    for (int i = 0; i < std::min<int>(rows, int(sorted.size())); ++i)
        out << QStringLiteral("%1  %2").arg(sorted[i].first, 5).arg(sorted[i].second);
    // Every widget is visited, so searching direct children only keeps an animation from being
    // listed again for each ancestor. These lines come on top of the row limit.
    for (QWidget* widget : QApplication::allWidgets())
        for (QAbstractAnimation* animation : widget->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly))
            if (animation->state() == QAbstractAnimation::Running)
                out << QStringLiteral("running animation  %1 < %2").arg(describe(animation), timerSource(widget));
    return out;
}

}  // namespace bench_session
