/*
 * Shows a strip whose look is derived from four facts: the connection status, the queue's pending
 * count, its flushing flag and a short celebration after a return. Network, link and queue signals
 * end in rebuild(), which picks a BannerTone or none, fills the icon, spinner and label from it
 * and animates the height towards targetHeight(). An empty tone_ means nothing to say, and
 * painting, tapping and measuring test it first. Text wraps by width, so resizeEvent() measures
 * again once the layout has settled.
 */
#include "app/widgets/connectivity_banner.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <utility>

#include "app/core/network/connectivity_monitor.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"

QString BannerTone::countPhrase(int n) {
    return QString::number(n) + QStringLiteral(" action") + (n == 1 ? QString() : QStringLiteral("s"));
}

QString BannerTone::refusedText(int n) {
    return countPhrase(n) + (n == 1 ? QStringLiteral(" couldn't sync: the server refused it, so it is not saved.")
                                    : QStringLiteral(" couldn't sync: the server refused them, so they are not saved."));
}

// The order of the tests is the priority. A celebration counts while the status is online, so a
// connection that drops within the three seconds falls through to the slow or offline text.
BannerTone BannerTone::forState(bool celebrating, const QObject* c, bool flushing, int pending, ConnectionStatus status) {
    const int n = pending;
    if (celebrating && status == ConnectionStatus::online) {
        return {kit_color::at(AppTokens::success(c), 0.15), AppTokens::success(c), QStringLiteral("wifi"),
                n == 0 ? QStringLiteral("Back online ✓")
                       : QStringLiteral("Back online · syncing ") + countPhrase(n) + QStringLiteral("…"),
                n > 0, false};
    }
    if (status == ConnectionStatus::degraded) {
        return {AppTokens::warningSoft(c), AppTokens::warning(c), QStringLiteral("network_check"),
                n == 0 ? QStringLiteral("Slow connection · some features may be limited")
                       : QStringLiteral("Slow connection · ") + countPhrase(n) + QStringLiteral(" queued"),
                false, false};
    }
    // Offline is excluded here because a queue can still report flushing after the link is gone;
    // that case belongs to the offline text below.
    if (status != ConnectionStatus::offline && flushing) {
        return {AppTokens::accentSoft(c), AppTokens::accent(c), QStringLiteral("sync"),
                QStringLiteral("Syncing ") + (n == 0 ? QStringLiteral("pending actions") : countPhrase(n)) +
                    QStringLiteral("…"),
                true, false};
    }
    if (status == ConnectionStatus::offline) {
        QString text;
        if (n == 0)
            text = QStringLiteral("You're offline. Saved data is available; new actions will sync when you're back online.");
        else if (n == 1)
            text = QStringLiteral("You're offline. 1 action saved — will sync when you're back online.");
        else
            text = QStringLiteral("You're offline. %1 actions saved — will sync when you're back online.").arg(n);
        return {AppTokens::warningSoft(c), AppTokens::warning(c), QStringLiteral("cloud_off"), text, false, false};
    }
    // Reached from rebuild() with the status online, no flush running and at least one write
    // pending, since a quiet online state gets no tone. This is the row that sets retries, which
    // makes the strip focusable and its tap effective.
    return {AppTokens::warningSoft(c), AppTokens::warning(c), QStringLiteral("cloud_upload"),
            n == 1 ? QStringLiteral("1 action waiting to sync. Tap to retry.")
                   : QStringLiteral("%1 actions waiting to sync. Tap to retry.").arg(n),
            false, true};
}

ConnectivityBanner::ConnectivityBanner(ConnectivitySources sources, QWidget* parent)
    : Tappable(parent), sources_(std::move(sources)), row_(new QWidget(this)), size_(new QVariantAnimation(this)),
      longPress_(new QTimer(this)) {
    setObjectName(QStringLiteral("ConnectivityBanner"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(Space::s16, Space::s6, Space::s16, Space::s6);
    // The header spells kBesideText in plain numbers, 2 * 16 + 16 + 8 = 56. The assertion stops
    // the build if the spacing constants move away from it, as the text would then be measured for
    // the wrong width.
    static_assert(kBesideText == 2 * Space::s16 + 16 + Space::s8);
    auto* row = new QHBoxLayout(row_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    icon_ = new KitIconView(QString(), 16, nullptr, row_);
    spinner_ = new KitSpinner(14, 1.8, nullptr, row_);
    // The style callback reads tone_ when it is called, so the label follows the current tone's
    // colour; without a tone the caption's own colour stays.
    label_ = new KitText(QString(), [this](const QObject* ctx) {
        TextStyle s = AppTokens::caption(ctx);
        s.font.setWeight(QFont::ExtraBold);
        return s.withColor(tone_ ? tone_->foreground : s.color);
    }, row_);
    label_->setMaxLines(kMaxLines);
    label_->setAlignment(Qt::AlignCenter);
    row->addStretch();
    row->addWidget(icon_);
    row->addWidget(spinner_);
    row->addWidget(label_, 0);
    row->addStretch();
    outer->addWidget(row_);
    // Starts folded, so the strip takes no room until rebuild() finds something to say.
    setFixedHeight(0);

    size_->setDuration(kSizeMs);
    size_->setEasingCurve(QEasingCurve::OutCubic);
    connect(size_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setFixedHeight(v.toInt()); });
    longPress_->setSingleShot(true);
    longPress_->setInterval(kLongPressMs);
    connect(longPress_, &QTimer::timeout, this, [this] {
        longPressed_ = true;
        kit_host::openRoute(this, QStringLiteral("offlineQueueDebug"));
    });

    // Seed from the judge's current status, then follow it, the link monitor and the queue.
    status_ = sources_.status();
    // A measurement time of zero since the epoch stands for "not measured yet". A fixed status or
    // a missing judge has no first verdict to wait for.
    awaitingFirstVerdict_ = !sources_.fixedStatus && sources_.network && sources_.network->lastMeasuredAt().toMSecsSinceEpoch() == 0;
    if (sources_.network) {
        connect(sources_.network, &NetworkService::connectionStatusChanged, this, &ConnectivityBanner::onStatus);
        // A first verdict of offline is no change of the judge's own status, so it is read from
        // the measurement itself.
        connect(sources_.network, &NetworkService::snapshotTaken, this, [this](NetworkSnapshot snapshot) {
            // onStatus() clears the flag, so later snapshots are ignored here and the change
            // signal takes over. If both signals report the same first online verdict, the second
            // finds the old status already online and does not celebrate.
            if (awaitingFirstVerdict_) onStatus(snapshot.status);
        });
    }
    // The links and the queue are held as plain QObject pointers, so their signals are connected
    // by name; the signatures in these strings have to match the objects' declarations, as a
    // mismatch shows up at run time and not in the build.
    if (sources_.links) connect(sources_.links, SIGNAL(changed(QStringList)), this, SLOT(onLinksChanged(QStringList)));
    if (sources_.queue) {
        connect(sources_.queue, SIGNAL(pendingCountChanged(int)), this, SLOT(onQueueChanged()));
        connect(sources_.queue, SIGNAL(isFlushingChanged(bool)), this, SLOT(onQueueChanged()));
    }
    rebuild();
}

// The old status and the first-verdict flag are taken before they are overwritten, because the
// celebration depends on both. Slow to online counts as a return too, since the test is for a
// status other than online.
void ConnectivityBanner::onStatus(ConnectionStatus status) {
    const ConnectionStatus old = status_;
    const bool firstVerdict = std::exchange(awaitingFirstVerdict_, false);
    status_ = status;
    rebuild();
    if (!firstVerdict && old != ConnectionStatus::online && status == ConnectionStatus::online) kickCelebration();
}

// A repeated list of kinds is dropped. The list is remembered even when it reports a working link,
// so a later loss is seen as a change.
void ConnectivityBanner::onLinks(const QStringList& kinds) {
    if (lastLinks_ && *lastLinks_ == kinds) return;
    lastLinks_ = kinds;
    // Only a lost link acts here; the judge decides between online and slow.
    if (ConnectivityMonitor::isOffline(kinds) && status_ != ConnectionStatus::offline) {
        status_ = ConnectionStatus::offline;
        rebuild();
    }
}

void ConnectivityBanner::kickCelebration() {
    const int generation = ++celebrationGeneration_;  // a second return restarts the three seconds
    celebrating_ = true;
    rebuild();
    QPointer<ConnectivityBanner> self(this);
    Clock::singleShot(kCelebrationMs, this, [self, generation] {
        // Returns at 0 s and 2 s start two timers. The one firing at 3 s carries generation 1
        // while the counter is 2, so it does nothing; the one at 5 s ends the celebration.
        if (!self || generation != self->celebrationGeneration_) return;
        self->celebrating_ = false;
        self->rebuild();
    });
}

// Derives the whole look afresh from the current facts, so callers change a field and call this
// rather than touching the icon or label themselves.
void ConnectivityBanner::rebuild() {
    const int pending = sources_.pendingCount();
    const bool flushing = sources_.isFlushing();
    const bool offline = status_ == ConnectionStatus::offline;
    const bool quiet = status_ == ConnectionStatus::online && pending == 0 && !flushing && !celebrating_;
    // The exam's say is asked with the offline flag, so it can let the offline strip through and
    // hold back the others.
    const bool suppressed = sources_.suppressBanner && sources_.suppressBanner(offline);
    if (quiet || suppressed) tone_.reset();
    else tone_ = BannerTone::forState(celebrating_, this, flushing, pending, status_);

    // Without a tone the icon and label keep their last content while the strip folds to zero.
    if (tone_) {
        icon_->setName(tone_->icon);
        icon_->setFixedColor(tone_->foreground);
        spinner_->setFixedColor(tone_->foreground);
        icon_->setVisible(!tone_->spinner);
        spinner_->setVisible(tone_->spinner);
        label_->setText(tone_->text);
    }
    setFocusPolicy(tone_ && tone_->retries ? Qt::TabFocus : Qt::NoFocus);
    setAccessibleName(text());
    setCursor(tone_ && tone_->retries ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const int target = targetHeight();
    // An animation already heading for this height is left alone, so frequent queue changes do not
    // restart it. Otherwise it starts from the present height: a strip caught at 12 on its way to
    // 28 folds back from 12, without a jump.
    if (size_->endValue().toInt() != target || size_->state() != QAbstractAnimation::Running) {
        size_->stop();
        size_->setStartValue(height());
        size_->setEndValue(target);
        if (height() != target) size_->start();
    }
    update();
}

int ConnectivityBanner::targetHeight() const {
    return heightAt(width() > 0 ? width() : (parentWidget() ? parentWidget()->width() : 800));
}

// A strip 300 wide leaves 244 for the text; one 150 wide would leave 94 and gets the floor of 120.
int ConnectivityBanner::textWidthAt(int stripWidth) {
    return std::max(kLeastText, stripWidth - kBesideText);
}

// The text is measured at its natural width when that is less than the room. With 12 added for the
// space above and below, a text 16 high gives 28, the least height, and one 32 high gives 44.
int ConnectivityBanner::heightAt(int stripWidth) const {
    if (!tone_) return 0;
    return std::max(28, label_->heightForWidth(std::min(textWidthAt(stripWidth), label_->sizeHint().width())) + 12);
}

// The least width whose lines hold the whole text: fewer words fit a line as it narrows, so
// the text is cut below one width and whole from it on.
int ConnectivityBanner::wholeWidth() const {
    if (!tone_) return 0;
    const QFont font = label_->textStyle().font;
    // The result depends on the text and font alone, so both form the cache key; a changed font
    // size measures again.
    if (wholeText_ == tone_->text && wholeFont_ == font) return wholeWidth_;
    int whole = label_->sizeHint().width();
    // Not even its widest lines hold it: the strip is as wide as it gets.
    int cut = label_->elidedAt(whole) ? whole : 0;
    // Halves the range while keeping one rule: the text is cut at `cut` and whole at `whole`. From
    // 0 and 400, a cut text at 200 and a whole one at 300 narrow it to 200 and 300, until the two
    // are neighbours. When both start equal the loop is skipped.
    while (whole - cut > 1) {
        const int mid = (cut + whole) / 2;
        (label_->elidedAt(mid) ? cut : whole) = mid;
    }
    wholeText_ = tone_->text;
    wholeFont_ = font;
    // Turns the text width into a strip width: 90 is raised to 120 and gives 176.
    wholeWidth_ = std::max(kLeastText, whole) + kBesideText;
    return wholeWidth_;
}

bool ConnectivityBanner::textCut() const { return tone_ && label_->elided(); }

// The text wraps by the strip's width, which is known only once the strip is laid out: a strip
// that was sized for another width takes the height its text needs now.
void ConnectivityBanner::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!tone_) return;
    const int target = targetHeight();
    if (size_->state() == QAbstractAnimation::Running) {
        if (size_->endValue().toInt() != target) size_->setEndValue(target);  // the strip grows to the new need
        return;
    }
    // Setting the height causes another resize event, which ends here because the target depends
    // on the width and then equals the height.
    if (target != height()) setFixedHeight(target);
}

// In the other states a tap does nothing, and a missing flush action is tolerated.
void ConnectivityBanner::tap() {
    if (tone_ && tone_->retries && sources_.flush) sources_.flush();
}

void ConnectivityBanner::setFloating(bool floating) {
    floating_ = floating;
    update();
}

// Flat: the strip's whole rectangle in the tone's colour over the surface. Floating: the same
// colours in a tab whose top edge meets the edge it hangs from, its lower corners rounded:
//   |__ text __|
void ConnectivityBanner::paintEvent(QPaintEvent*) {
    if (!tone_) return;
    QPainter p(this);
    if (!floating_) {
        // The surface goes down first because a tone's background can be translucent, as the
        // celebration's is at 0.15.
        p.fillRect(rect(), AppTokens::surface(this));
        p.fillRect(rect(), tone_->background);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    constexpr qreal kRadius = Space::s8;
    QPainterPath tab;
    // The box starts one radius above the widget, so its rounded upper corners fall outside the
    // clip and the sides meet the edge straight. The half-pixel insets centre the one-pixel
    // outline on whole pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, -kRadius, -0.5, -0.5);
    tab.addRoundedRect(box, kRadius, kRadius);
    p.setClipRect(rect());
    p.fillPath(tab, AppTokens::surface(this));
    p.fillPath(tab, tone_->background);
    p.setPen(QPen(kit_color::at(tone_->foreground, 0.35), 1));
    p.drawPath(tab);
}

// A press also starts the long-press timer; a press held past it opens the queue screen
// instead of tapping.
void ConnectivityBanner::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && tone_) {
        longPressed_ = false;
        longPress_->start();
    }
    Tappable::mousePressEvent(event);
}

void ConnectivityBanner::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        longPress_->stop();
        // The down state is dropped before the release is passed on, so a long hold does not also
        // count as a tap.
        if (longPressed_) setDown(false);
    }
    Tappable::mouseReleaseEvent(event);
}
