/*
 * Shows the debrief of one mock exam in a sheet that paints its own panel. The first showEvent()
 * finds the service and starts load(); load() numbers its request, waits for the answer and calls
 * rebuild(), which picks one of three stacked pages: waiting, failed or the result list. Pulling
 * the list down runs load() again, so requests can overlap and the number decides whose answer
 * counts. The result page is built anew from result_, and sections without content are left out.
 */
#include "app/modules/coach/view/mock_debrief_sheet.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

using namespace coach_parts;

namespace {

// Room inside the sheet: 16 px at the sides, the gap under the header row (which also holds
// the top of the summary card's shadow) and the 12 px at the bottom.
constexpr int kSide = 16;
constexpr int kHeadGap = 10;
constexpr int kBottom = 12;

// The severity colours are fixed, not themed.
QColor severityColor(const QString& severity) {
    // The comparison is exact and case-sensitive. Any other value, an empty one included, falls
    // through to green.
    if (severity == QLatin1String("high")) return QColor(0xFF, 0x3B, 0x30);
    if (severity == QLatin1String("medium")) return QColor(0xFF, 0xCC, 0x00);
    return QColor(0x34, 0xC7, 0x59);
}

// The section headings keep their own wording; the overline type only sets size and spacing.
KitText* headingText(const QString& t, QWidget* p) {
    auto* h = new KitText(t, [](const QObject* o) {
        TextStyle s = tone(AppTokens::overline(o), AppTokens::muted(o), 800);
        // Letter spacing is set on the finished style, as an absolute 1 px between letters and not
        // as a percentage of the font size.
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        return s;
    }, p);
    h->setObjectName(QStringLiteral("debriefHeading"));
    return h;
}

// One column of the summary card: the value in bold over its 10-point label. The rank estimate
// (in accent) keeps to the right edge of its column, on one line cut with an ellipsis.
QWidget* scoreColumn(const QString& value, const QString& label, QWidget* p, bool rank = false) {
    auto* w = new QWidget(p);
    w->setObjectName(rank ? QStringLiteral("debriefRankColumn") : QStringLiteral("debriefColumn"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    // The value and its label share one alignment, so the rank column lines up along the right
    // edge in both rows.
    const Qt::Alignment side = (rank ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    auto* v = new KitText(
        value, [rank](const QObject* o) { return tone(AppTokens::body(o), rank ? AppTokens::accent(o) : AppTokens::ink(o), 800); }, w);
    v->setSingleLine();
    v->setAlignment(side);
    v->setObjectName(QStringLiteral("debriefValue"));
    col->addWidget(v);
    auto* l = new KitText(label, [](const QObject* o) { return AppTokens::base(o, 500, 10, AppTokens::muted(o)); }, w);
    l->setAlignment(side);
    l->setObjectName(QStringLiteral("debriefLabel"));
    col->addWidget(l);
    return w;
}

}  // namespace

// Builds the three pages once and loads nothing yet. The service may be null here, as showEvent()
// looks for one when it is missing.
MockDebriefSheet::MockDebriefSheet(QString mockId, QString mockName, BrainService* service, QWidget* parent)
    : QWidget(parent), mockId_(std::move(mockId)), mockName_(std::move(mockName)), service_(service) {
    setObjectName(QStringLiteral("mockDebriefSheet"));
    setAccessibleName(QStringLiteral("Corvane's debrief"));
    // Marks the sheet as bare for its host; the background and its rounded top corners are painted
    // in paintEvent().
    setProperty(kit_host::kBareSheetProperty, true);
    // The sides' 16 px lie inside each part rather than around the sheet, so the result list
    // spans the whole width and the summary card's shadow falls into its margins, not off a
    // clipped edge.
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 12, 0, 0);
    col->setSpacing(0);
    auto* handle = new sheet_parts::GrabHandle(36, this);
    handle->setColor([](const QObject* o) { return alpha(AppTokens::muted(o), 0.3); });
    col->addWidget(handle, 0, Qt::AlignHCenter);
    col->addSpacing(kHeadGap);
    auto* head = row(Space::s8);
    head->setContentsMargins(kSide, 0, kSide, 0);
    head->addWidget(new KitIconView(QStringLiteral("psychology"), 20, &AppTokens::accent, this));
    head->addWidget(styledText(QStringLiteral("Corvane's debrief"), &AppTokens::titleSm, this, 800), 1);
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::ink2, QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("debriefClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    // Closes without passing a result, as the sheet has no answer to give its opener.
    connect(close, &IconButton::clicked, this, [this] { kit_host::close(this); });
    head->addWidget(close);
    col->addLayout(head);

    stack_ = new QStackedWidget(this);
    waiting_ = new QWidget(stack_);
    auto* wc = new QVBoxLayout(waiting_);
    wc->setContentsMargins(kSide, kHeadGap, kSide, kBottom);
    wc->addStretch(1);
    wc->addWidget(new KitSpinner(28, 3, &AppTokens::accent, waiting_), 0, Qt::AlignHCenter);
    auto* wt = mutedCaption(QStringLiteral("Reading your attempts\u2026"), waiting_);
    wt->setAlignment(Qt::AlignCenter);
    wc->addWidget(wt);
    wc->addStretch(1);
    stack_->addWidget(waiting_);
    failed_ = new QWidget(stack_);
    auto* fc = new QVBoxLayout(failed_);
    fc->setContentsMargins(kSide, kHeadGap, kSide, kBottom);
    auto* failedText =
        styledText(QStringLiteral("Could not generate a debrief \u2014 try again in a moment."), &AppTokens::body, failed_, 0, &AppTokens::muted);
    failedText->setAlignment(Qt::AlignCenter);
    failedText->setObjectName(QStringLiteral("debriefFailed"));
    fc->addStretch(1);
    fc->addWidget(failedText);
    fc->addStretch(1);
    stack_->addWidget(failed_);
    // The result page's scroll area comes with a column layout, kept in column_ so that rebuild()
    // can empty and refill it while the page itself stays in the stack.
    PageScroll scroll = PageScroll::make(stack_, QMargins(kSide, kHeadGap, kSide, kBottom), 12);
    column_ = scroll.column;
    // A pull runs the same load() as the first showing, so the stack turns to the waiting page
    // until the new answer is in.
    list_ = new AppRefresh([this]() -> QCoro::Task<void> { return load(); }, scroll.area, stack_);
    stack_->addWidget(list_);
    col->addWidget(stack_, 1);
    // Keeps a minimum height for the short waiting and failed pages too; the upper limit depends
    // on the window and is set in showEvent().
    setMinimumHeight(420);
    sheet_parts::keepCentred(this, 720);
}

// The sheet's own panel: the scaffold colour with the top corners rounded.
void MockDebriefSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The path reaches 20 px below the widget, as far as its corner radius, so the lower corners
    // are cut off and just the top looks rounded. For a sheet 500 px high the path is 520 high,
    // and its bottom curves begin at the widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 20), 20, 20);
    p.fillPath(path, AppTokens::scaffold(this));
}

void MockDebriefSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event again when a hidden sheet is shown once more; the flag keeps that from
    // starting another load.
    if (started_) return;
    started_ = true;
    // Looked up here and not in the constructor, where the sheet may still have no parent to
    // search from. If none is found, load() ends on the failed page.
    if (!service_) service_ = AppScope::find<BrainService>(this);
    // Limits the sheet to 92% of the window's height as it is at the first showing: 920 px in a
    // window 1000 px high. A later resize of the window doesn't change it.
    if (QWidget* w = window()) setMaximumHeight(int(w->height() * 0.92));
    startTask(QStringLiteral("mock debrief load"), load());
}

QCoro::Task<void> MockDebriefSheet::load() {
    // Each call takes the next number. If a second load starts while the first is waiting, loads_
    // is 2 when the first answer comes back with number 1, and that answer is dropped.
    const int number = ++loads_;
    loading_ = true;
    // Turns to the waiting page before the request goes out, as loading_ is already set.
    rebuild();
    QPointer<MockDebriefSheet> self(this);
    std::optional<MockDebriefResult> result;
    // Without a service the result stays empty, and the code below runs on at once to the failed
    // page.
    if (service_) {
        auto call = service_->mockDebrief(mockId_, Json{{"mock_id", mockId_.toStdString()}, {"mock_name", mockName_.toStdString()}});
        result = co_await std::move(call);
    }
    // The sheet may have been closed during the wait, so the pointer has to be tested before
    // loads_ is read through it. An outdated answer leaves loading_ alone, because the newer
    // request still needs the waiting page.
    if (!self || number != self->loads_) co_return;
    self->loading_ = false;
    // An empty answer replaces an earlier debrief as well, so a failed refresh shows the failed
    // page and not the old list.
    self->result_ = std::move(result);
    self->rebuild();
}

void MockDebriefSheet::rebuild() {
    // Loading is tested before the result, since result_ still holds the previous debrief during a
    // refresh. These two early returns leave the list's old content in place; it is cleared when
    // there is a new one to show.
    if (loading_) return stack_->setCurrentWidget(waiting_);
    if (!result_) return stack_->setCurrentWidget(failed_);
    clearLayout(column_);
    const MockDebriefResult& r = *result_;
    QWidget* host = column_->parentWidget();

    auto* summary = card(host, 14);
    summary->setObjectName(QStringLiteral("debriefSummary"));
    // The card decoration's raised look: its shadow (off on low-tier devices and muting skins).
    summary->setShadows(&AppTokens::shadow1);
    auto* cols = row(Space::s12);
    cols->addWidget(scoreColumn(QStringLiteral("%1/%2").arg(r.raw).arg(r.attempted), QStringLiteral("Score"), summary), 1);
    // One decimal is kept here, so 72.46 reads "72.5%"; the topic rows further down round to whole
    // percents.
    cols->addWidget(scoreColumn(QString::number(r.accuracyPct, 'f', 1) + QLatin1Char('%'), QStringLiteral("Accuracy"), summary), 1);
    // Minutes are shown without decimals: 184.6 reads "185m".
    cols->addWidget(scoreColumn(QString::number(r.timeMin, 'f', 0) + QLatin1Char('m'), QStringLiteral("Time used"), summary), 1);
    // Without an estimate the column is left out, and the other three share the width through
    // their equal stretch.
    if (!r.rankEstimate.isEmpty()) cols->addWidget(scoreColumn(r.rankEstimate, QStringLiteral("Rank est."), summary, true), 1);
    summary->body()->addLayout(cols);
    column_->addWidget(summary);

    if (!r.fiveThings.isEmpty()) {
        column_->addWidget(headingText(QStringLiteral("5 things that matter"), host));
        // The heading's number is fixed text, while the loop follows the list: three entries give
        // badges 1 to 3.
        for (int i = 0; i < r.fiveThings.size(); ++i) {
            auto* line = row(Space::s8);
            auto* badge = new Tile([](const QObject* o) { QColor c = AppTokens::accent(o); c.setAlpha(31); return c; }, {}, 9, host);
            // An 18 px square with a corner radius of 9 comes out as a circle. Its fill is the
            // accent at alpha 31 of 255, about 12%.
            badge->setFixedSize(18, 18);
            badge->body()->setContentsMargins(0, 0, 0, 0);
            auto* n = new KitText(QString::number(i + 1), [](const QObject* o) { return AppTokens::base(o, 800, 10, AppTokens::accent(o)); }, badge);
            n->setObjectName(QStringLiteral("debriefThingNumber"));
            n->setAlignment(Qt::AlignCenter);
            badge->body()->addWidget(n);
            line->addWidget(badge, 0, Qt::AlignTop);
            auto* thing = styledText(r.fiveThings[i], &AppTokens::body, host, 0, &AppTokens::ink);
            thing->setObjectName(QStringLiteral("debriefThing"));
            line->addWidget(thing, 1);
            column_->addLayout(line);
        }
    }
    if (!r.topicBreakdown.isEmpty()) {
        column_->addWidget(headingText(QStringLiteral("Topic breakdown"), host));
        // Takes the first eight topics in the order they arrived, with no sorting here. mid()
        // accepts a shorter list, so three topics give three rows.
        for (const MockDebriefTopic& t : r.topicBreakdown.mid(0, 8)) {
            // Worked out once and copied into the bar's and the percentage's colour functions,
            // which outlive the loop and its temporary list.
            const QColor sev = severityColor(t.severity);
            auto* line = row(Space::s8);
            // The bar, the name, "correct/attempted" and the accuracy, the last in the severity colour.
            auto* barTile = new Tile([sev](const QObject*) { return sev; }, {}, 2, host);
            barTile->setFixedSize(6, 16);
            line->addWidget(barTile);
            auto* name = styledText(t.topicName, &AppTokens::body, host, 0, &AppTokens::ink);
            name->setSingleLine();
            name->setObjectName(QStringLiteral("debriefTopicName"));
            line->addWidget(name, 1);
            line->addWidget(styledText(QStringLiteral("%1/%2").arg(t.correct).arg(t.attempted), &AppTokens::caption, host, 700));
            auto* pct = new KitText(
                QString::number(t.accuracyPct, 'f', 0) + QLatin1Char('%'), [sev](const QObject* o) { return tone(AppTokens::caption(o), sev, 800); },
                host);
            pct->setObjectName(QStringLiteral("debriefTopicAccuracy"));
            line->addWidget(pct);
            column_->addLayout(line);
        }
    }
    // Adds a heading with a card of body text, or nothing when the text is empty, so no heading
    // stands alone. It captures the locals by reference, which holds because it is called within
    // this method and not stored.
    const auto softSection = [&](const QString& heading, const QString& body) {
        if (body.isEmpty()) return;
        column_->addWidget(headingText(heading, host));
        auto* c = flatCard(host);
        auto* t = new KitText(body, [](const QObject* o) {
            TextStyle s = tone(AppTokens::body(o), AppTokens::ink2(o));
            // Opens the lines to 1.5 times for these longer passages; the size still comes from
            // the body style.
            s.height = 1.5;
            return s;
        }, c);
        t->setObjectName(QStringLiteral("debriefSoftText"));
        c->body()->addWidget(t);
        column_->addWidget(c);
    };
    softSection(QStringLiteral("Next 72 hours"), r.next72Hours);
    softSection(QStringLiteral("Long-term pattern"), r.longTermPattern);
    // The result itself says where it came from. A fallback is a full result and fills the same
    // sections; this note at the end is the one difference.
    if (r.source == QLatin1String("fallback")) {
        auto* note = new Tile([](const QObject* o) { return alpha(AppTokens::muted(o), 0.08); }, {}, 8, host);
        note->setObjectName(QStringLiteral("debriefFallbackNote"));
        note->body()->addWidget(mutedCaption(QStringLiteral("AI debrief was offline \u2014 showing deterministic summary. Pull to retry."), note));
        column_->addWidget(note);
    }
    // Takes up the spare height below the last section, so a short debrief stays at the top of the
    // page.
    column_->addStretch(1);
    // The page is switched after the column is filled, so the waiting page stays up until the new
    // content is in place.
    stack_->setCurrentWidget(list_);
}
