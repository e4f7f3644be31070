/*
 * Shows the rows of OfflineQueue as a page and lets a developer reload, flush or clear them.
 * refresh() copies the queue into rows_, and rebuild() recreates the count strip and the content
 * from that copy, so the widgets hold no state that has to be kept in step. setLoading() switches
 * the controls and rebuilds; flush() and clearFailed() both end in refresh(), so the page shows
 * the queue as they left it. The coroutines hold the screen in a QPointer, because it can be
 * destroyed while they wait.
 */
#include "app/modules/debug/view/offline_queue_debug_screen.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/decoration_painter.h"
#include "app/modules/debug/store/debug_log.h"
#include "app/modules/debug/view/debug_app_bar.h"
#include "app/modules/debug/view/debug_view_parts.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/page_scroll.h"

using sheet_parts::CtaButton;
using debug_view_parts::mono;

namespace {

// A rounded pill: text in `tone` on a 12 % tint of it.
class TonePill : public QWidget {
public:
    // The colour is passed as a function and resolved at each paint, so a repaint after a theme
    // change picks up the new colour. status is only the argument for that function and isn't
    // shown.
    TonePill(QString text, QColor (*tone)(const QObject*, const QString&), QString status, QWidget* parent, bool bold = true)
        : QWidget(parent), text_(std::move(text)), tone_(tone), status_(std::move(status)), bold_(bold) {
        setFixedHeight(24);
    }
    // The 20 extra pixels leave 10 on each side of the text: a label 41.6 wide gives 41 + 20 = 61.
    // Measuring and painting both use labelFont(), since a different weight would make the width
    // wrong.
    QSize sizeHint() const override { return QSize(int(QFontMetricsF(labelFont()).horizontalAdvance(text_)) + 20, 24); }

protected:
    QFont labelFont() const {
        QFont f = AppTokens::caption(this).font;
        f.setWeight(bold_ ? QFont::Bold : QFont::DemiBold);
        return f;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor tone = tone_(this, status_);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(tone, 0.12));
        // The radius is half the fixed height of 24, which makes the ends full half circles.
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        p.setFont(labelFont());
        // The pen was off for the background so that it got no outline; the text needs it again.
        p.setPen(tone);
        p.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
    QColor (*tone_)(const QObject*, const QString&);
    QString status_;
    bool bold_;
};

// Ignores the status; the parameter is there to fit the function pointer TonePill takes.
QColor methodTone(const QObject* c, const QString&) { return AppTokens::ink2(c); }

// The strip of counts with the "Flushing" indicator at its right end.
class CountStrip : public QWidget {
public:
    // The counts are fixed at construction, and rebuildCounts() replaces the whole strip to change
    // them. Only the flushing indicator follows the queue live.
    CountStrip(QueueCounts counts, QWidget* parent) : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 16, 4);
        row->setSpacing(8);
        ColumnSides::keep(this, 16);
        row->addWidget(new TonePill(QString::number(counts.pending) + QStringLiteral(" PENDING"), &OfflineQueueDebugScreen::statusTone,
                                    QStringLiteral("pending"), this));
        row->addWidget(new TonePill(QString::number(counts.failed) + QStringLiteral(" FAILED"), &OfflineQueueDebugScreen::statusTone,
                                    QStringLiteral("failed"), this));
        row->addWidget(new TonePill(QString::number(counts.completed) + QStringLiteral(" COMPLETED"), &OfflineQueueDebugScreen::statusTone,
                                    QStringLiteral("completed"), this));
        row->addStretch(1);
        flushing_ = new QWidget(this);
        auto* f = new QHBoxLayout(flushing_);
        f->setContentsMargins(0, 0, 0, 0);
        f->setSpacing(6);
        f->addWidget(new KitSpinner(14, 2, &AppTokens::accent, flushing_));
        f->addWidget(sheet_parts::text(QStringLiteral("Flushing"), [](const QObject* c) {
            return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::accent(c)), 600);
        }, flushing_));
        row->addWidget(flushing_);
        // The signal reports changes only, so the current state has to be read once here; a strip
        // built in the middle of a flush would otherwise start with the wrong visibility.
        follow();
        // With this as the context object the connection ends when the strip is destroyed, which
        // matters because the queue object outlives the strips that are replaced.
        QObject::connect(&OfflineQueue::instance(), &OfflineQueue::isFlushingChanged, this, [this] { follow(); });
    }

private:
    void follow() { flushing_->setVisible(OfflineQueue::instance().isFlushing()); }
    QWidget* flushing_;
};

// One queue row.
class QueueRowCard : public QWidget {
public:
    // now comes from the caller, so the ages on all cards of one rebuild are measured from the
    // same instant.
    QueueRowCard(const QueueRowView& row, const QDateTime& now, QWidget* parent) : QWidget(parent) {
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(14, 12, 14, 12);
        col->setSpacing(6);
        auto* head = new QHBoxLayout;
        head->setSpacing(8);
        head->addWidget(new TonePill(row.status.toUpper(), &OfflineQueueDebugScreen::statusTone, row.status, this));
        head->addWidget(new TonePill(row.method, &methodTone, QString(), this, false));
        head->addStretch(1);
        if (row.retryCount > 0)
            head->addWidget(sheet_parts::text(QString::number(row.retryCount) + QStringLiteral(" retries"),
                                              [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this));
        col->addLayout(head);
        if (!row.tag.isEmpty())
            col->addWidget(sheet_parts::text(row.tag, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); }, this));
        auto* url = sheet_parts::text(row.url, &mono, this);
        url->setMaxLines(2);
        col->addWidget(url);
        if (!row.idempotencyKey.isEmpty()) {
            auto* idem = sheet_parts::text(QStringLiteral("idem: ") + row.idempotencyKey, &mono, this);
            idem->setSingleLine();
            col->addWidget(idem);
        }
        // Each age appears only if its time is known. A row queued 300 seconds ago and tried 30
        // seconds ago reads "queued 5m ago · last try 30s ago"; with neither time the line is left
        // out.
        QStringList ages;
        if (row.createdAt) ages << QStringLiteral("queued ") + OfflineQueueDebugScreen::relativeTime(*row.createdAt, now);
        if (row.lastAttemptAt) ages << QStringLiteral("· last try ") + OfflineQueueDebugScreen::relativeTime(*row.lastAttemptAt, now);
        if (!ages.isEmpty())
            col->addWidget(sheet_parts::text(ages.join(QLatin1Char(' ')),
                                             [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        BoxDecoration d = AppTokens::cardDecoration(this);
        d.shadows = {};
        d.radius = 12;
        // The half-pixel inset puts the edges of the box on pixel centres inside the widget, so an
        // outline drawn along them isn't cut off at the border.
        DecorationPainter::paintBox(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), d);
    }
};

// "Clear failed rows?" with Cancel (false) and Clear (true).
class ClearFailedDialog : public QWidget {
public:
    explicit ClearFailedDialog(QWidget* parent = nullptr) : QWidget(parent) {
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(4, 0, 4, 0);
        col->setSpacing(10);
        col->addWidget(sheet_parts::text(QStringLiteral("Clear failed rows?"), &AppTokens::titleMd, this));
        col->addWidget(sheet_parts::text(
            QStringLiteral("This drops every row in status \"failed\" or \"failed_permanent\". They cannot be recovered after this."),
            [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, this));
        col->addSpacing(6);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(10);
        // The two buttons close the dialog with a bool, and clearFailed() checks for exactly that
        // type, so another result type would count as a refusal.
        auto* cancel = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), {}, [this] { kit_host::close(this, false); }, 44, this);
        cancel->setObjectName(QStringLiteral("cancel"));
        auto* clear = new CtaButton(CtaButton::Kind::danger, QStringLiteral("Clear"), {}, [this] { kit_host::close(this, true); }, 44, this);
        clear->setObjectName(QStringLiteral("clear"));
        buttons->addWidget(cancel, 1);
        buttons->addWidget(clear, 1);
        col->addLayout(buttons);
        // Focus given to the dialog goes to Cancel, so the destructive button has to be chosen
        // deliberately.
        setFocusProxy(cancel);
    }
};

std::optional<QDateTime> localTime(qint64 ms) {
    // Zero and negative stamps mean that there is no time. Without this check a row with 0 would
    // be shown as queued in 1970.
    if (ms <= 0) return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
}

}  // namespace

QueueRowView QueueRowView::from(const OfflineQueueRow& row) {
    QueueRowView v;
    v.status = row.status;
    v.method = row.method;
    v.url = row.url;
    v.tag = row.tag;
    v.idempotencyKey = row.idempotencyKey;
    v.retryCount = row.retryCount;
    v.createdAt = localTime(row.createdAt);
    // Two cases leave the last attempt empty: the row has no value, or localTime() rejects a value
    // of 0 or less.
    if (row.lastAttemptAt) v.lastAttemptAt = localTime(*row.lastAttemptAt);
    return v;
}

// Both failure states go into one number: the statuses pending, failed and failed_permanent give 1
// pending, 2 failed and 0 completed. A row with another status is in no count but still gets its
// card in the list.
QueueCounts QueueCounts::of(const QList<QueueRowView>& rows) {
    QueueCounts c;
    for (const QueueRowView& r : rows) {
        if (r.status == QLatin1String("pending")) ++c.pending;
        else if (r.status == QLatin1String("failed") || r.status == QLatin1String("failed_permanent")) ++c.failed;
        else if (r.status == QLatin1String("completed")) ++c.completed;
    }
    return c;
}

// The divisions drop the remainder, so an age is rounded down to its unit: 59 gives "59s ago",
// 3599 gives "59m ago", 7199 gives "1h ago" and 90000 gives "1d ago". secsTo() compares instants,
// so the two times may be in different time zones.
QString OfflineQueueDebugScreen::relativeTime(const QDateTime& time, const QDateTime& now) {
    const qint64 s = time.secsTo(now);
    if (s < 60) return QString::number(s) + QStringLiteral("s ago");
    if (s < 3600) return QString::number(s / 60) + QStringLiteral("m ago");
    if (s < 86400) return QString::number(s / 3600) + QStringLiteral("h ago");
    return QString::number(s / 86400) + QStringLiteral("d ago");
}

// Used by the count strip and the row cards, which keeps their colours the same. The match is
// case-sensitive, so cards pass the raw status and upper-case only the label.
QColor OfflineQueueDebugScreen::statusTone(const QObject* c, const QString& status) {
    if (status == QLatin1String("completed")) return AppTokens::success(c);
    if (status == QLatin1String("pending")) return AppTokens::warning(c);
    if (status == QLatin1String("failed") || status == QLatin1String("failed_permanent")) return AppTokens::danger(c);
    return AppTokens::muted(c);
}

OfflineQueueDebugScreen::OfflineQueueDebugScreen(QWidget* parent) : QWidget(parent) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new DebugAppBar(QStringLiteral("OfflineQueue debug"), this);
    refreshButton_ = new IconButton(QStringLiteral("refresh"), &AppTokens::ink, QStringLiteral("Refresh"), bar);
    connect(refreshButton_, &IconButton::clicked, this, [this] {
        // Keeps a click from starting a second refresh while a load is running.
        if (!loading_) startTask("OfflineQueueDebugScreen.refresh", refresh());
    });
    bar->addAction(refreshButton_);
    col->addWidget(bar);
    // A permanent holder that keeps the strip's place in the page; rebuildCounts() swaps the strip
    // inside it.
    countStrip_ = new QWidget(this);
    auto* stripHost = new QVBoxLayout(countStrip_);
    stripHost->setContentsMargins(0, 0, 0, 0);
    col->addWidget(countStrip_);

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(16, 10, 16, 12);
    actions->setSpacing(10);
    flushButton_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Flush now"), QStringLiteral("sync"),
                                 [this] { startTask("OfflineQueueDebugScreen.flush", flush()); }, 44, this);
    // Dropping rows cannot be undone: outlined in the danger colour.
    CustomButton::Props clearLook;
    clearLook.text = QStringLiteral("Clear failed");
    clearLook.icon = QStringLiteral("cleaning_services");
    clearLook.outlined = true;
    clearLook.height = 44;
    clearLook.textColor = &AppTokens::danger;
    clearLook.borderColor = &AppTokens::danger;
    clearLook.onTap = [this] { startTask("OfflineQueueDebugScreen.clearFailed", clearFailed()); };
    clearButton_ = new CustomButton(clearLook, this);
    actions->addWidget(flushButton_, 1);
    actions->addWidget(clearButton_, 1);
    col->addWidget(ColumnSides::box(actions, this, 16));
    // This widget only reserves a one-pixel row. paintEvent() finds it by its object name and
    // paints the border colour at its position, so the name must be the same in both places.
    auto* rule = new QWidget(this);
    rule->setFixedHeight(1);
    rule->setObjectName(QStringLiteral("rule"));
    col->addWidget(rule);

    const PageScroll page = PageScroll::make(this, QMargins(16, 12, 16, 16), 8);
    QScrollArea* scroll = page.area;
    contentHost_ = page.body;
    content_ = page.column;
    // Pulling the list down (scrolling up past its top, F5 or Ctrl+R) refreshes it.
    col->addWidget(new AppRefresh(
                       [self = QPointer<OfflineQueueDebugScreen>(this)]() -> QCoro::Task<void> {
                           // The callback can be called after the screen is gone, hence the
                           // QPointer. A pull during a load finishes at once without reading the
                           // queue again.
                           if (self && !self->loading_) co_await self->refresh();
                       },
                       scroll, this),
                   1);
    // Has to come last, because rebuild() uses countStrip_, contentHost_ and content_, which are
    // set above.
    rebuild();
}

PageRoutePtr OfflineQueueDebugScreen::route() {
    return std::make_shared<PageRoute>(RouteTransition::platform, std::nullopt, [] { return new OfflineQueueDebugScreen; });
}

void OfflineQueueDebugScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event each time it reappears, so the flag limits the automatic load to
    // the first one. Later loads come from the user's actions.
    if (started_) return;
    started_ = true;
    startTask("OfflineQueueDebugScreen.refresh", refresh());
}

void OfflineQueueDebugScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
    if (auto* rule = findChild<QWidget*>(QStringLiteral("rule"))) p.fillRect(rule->geometry(), AppTokens::border(this));
}

void OfflineQueueDebugScreen::setLoading(bool loading) {
    // Must be set before rebuild(), which reads it through contentState() to choose between
    // spinner and empty state.
    loading_ = loading;
    refreshButton_->setEnabled(!loading);
    flushButton_->setActive(!loading);
    // The clear button is switched off by taking away its callback. The callback restored here has
    // to do the same as the one given in the constructor, which it replaces after the first load.
    clearButton_->setOnTap(loading ? std::function<void()>()
                                   : std::function<void()>([this] { startTask("OfflineQueueDebugScreen.clearFailed", clearFailed()); }));
    rebuild();
}

QString OfflineQueueDebugScreen::contentState() const {
    // Existing rows win over the loading flag, so a reload keeps the list on screen and the
    // spinner appears only while there is nothing to show.
    if (rows_.isEmpty()) return loading_ ? QStringLiteral("spinner") : QStringLiteral("empty");
    return QStringLiteral("list");
}

void OfflineQueueDebugScreen::rebuildCounts() {
    // The cast relies on the constructor giving countStrip_ a QVBoxLayout. The old strip has to be
    // cleared first, or each rebuild would add another one below it.
    auto* host = static_cast<QVBoxLayout*>(countStrip_->layout());
    clearLayout(host);
    host->addWidget(new CountStrip(counts(), countStrip_));
}

void OfflineQueueDebugScreen::rebuild() {
    rebuildCounts();
    clearLayout(content_);
    const QString state = contentState();
    if (state == QLatin1String("spinner")) {
        // The equal stretches above and below centre the spinner vertically.
        content_->addStretch(1);
        content_->addWidget(new KitSpinner(28, 3, &AppTokens::accent, contentHost_), 0, Qt::AlignHCenter);
        content_->addStretch(1);
        return;
    }
    if (state == QLatin1String("empty")) {
        content_->addWidget(new EmptyState(QStringLiteral("inbox"), QStringLiteral("Queue is empty"),
                                           QStringLiteral("No pending, failed, or recently completed write operations. This is the expected state when connectivity is good and the student isn't mid-action."),
                                           nullptr, contentHost_), 1);
        return;
    }
    const QDateTime now = Clock::now();
    for (const QueueRowView& row : rows_) content_->addWidget(new QueueRowCard(row, now, contentHost_));
    // Takes up the spare height, so that a few cards stay at the top and aren't spread over the
    // page.
    content_->addStretch(1);
}

// There is no co_await in here: the queue is read within the call, and the co_return at the end is
// what makes this a coroutine that flush(), clearFailed() and the pull gesture can await.
QCoro::Task<void> OfflineQueueDebugScreen::refresh() {
    QPointer<OfflineQueueDebugScreen> self(this);
    setLoading(true);
    try {
        // Collected in a local list first, so a throw halfway through leaves rows_ unchanged and
        // not half filled.
        QList<QueueRowView> rows;
        for (const OfflineQueueRow& r : OfflineQueue::instance().listAll()) rows.append(QueueRowView::from(r));
        rows_ = rows;
    } catch (const std::exception& e) {
        // The old rows stay on screen; nothing is reported.
        qCDebug(lcDebugTools).noquote() << QStringLiteral("OfflineQueueDebugScreen: list failed: ") + QString::fromUtf8(e.what());
    }
    if (self) setLoading(false);
    co_return;
}

// Turns loading on but doesn't turn it off itself; the refresh() near the end does that. An early
// exit added while the screen is alive would leave the buttons disabled.
QCoro::Task<void> OfflineQueueDebugScreen::flush() {
    QPointer<OfflineQueueDebugScreen> self(this);
    setLoading(true);
    std::exception_ptr error;
    try {
        auto run = OfflineQueue::instance().flush();
        const int replayed = co_await std::move(run);
        if (self)
            BottomToast::showSnackBar(self, QStringLiteral("Flushed %1 row(s)").arg(replayed),
                                      AppTokens::accent(self), 3000);
    } catch (...) {
        // The exception is kept because co_await isn't allowed inside a catch block, and the list
        // has to be reloaded first: a failed flush may already have changed some rows.
        error = std::current_exception();
    }
    if (!self) co_return;
    auto again = refresh();
    co_await std::move(again);
    // Rethrown only after the reload, so the failure still reaches whoever awaits or started this
    // task.
    if (error) std::rethrow_exception(error);
}

QCoro::Task<void> OfflineQueueDebugScreen::clearFailed() {
    QPointer<OfflineQueueDebugScreen> self(this);
    auto ask = kit_host::showDialog(this, new ClearFailedDialog, true);
    const QVariant answer = co_await std::move(ask);
    // Only a bool true goes on to clear. Cancel gives false, and a dialog closed with a value of
    // another type is treated the same way.
    if (!self || answer.typeId() != QMetaType::Bool || !answer.toBool()) co_return;
    try {
        OfflineQueue::instance().clearFailed();
    } catch (const std::exception& e) {
        qCDebug(lcDebugTools).noquote() << QStringLiteral("OfflineQueueDebugScreen: clear failed: ") + QString::fromUtf8(e.what());
    }
    // Reloads even after a failed clear, so the list shows what the queue really holds.
    auto again = refresh();
    co_await std::move(again);
}
