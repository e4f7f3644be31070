/*
 * Builds the confirmation sheet shown before a timed test is submitted and turns its buttons into
 * an awaited yes or no. The constructor lays out a handle and title, a scrolling body with the
 * time chip and the counts, and a footer below it. The footer's buttons close the sheet through
 * kit_host with a bool, and show() waits for that value and reduces it to true or false. The time
 * and counts are read once, at construction, so the sheet is a snapshot that does not tick down
 * while it is open.
 */
#include "app/modules/shared_attempt/view/test_submission_sheet.h"
#include "app/modules/shared_attempt/shared_attempt.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/border_line.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

namespace {
namespace submission_sheet_detail {

using Tone = QColor (*)(const QObject*);

// Two rows carry colours of their own outside the palette: purple for an answer still marked,
// blue for a guess, so neither reads as the warning of a plain mark or the accent of the chip.
QColor markedAndAttempted(const QObject*) { return QColor(0x7B, 0x1F, 0xA2); }
QColor guessedBlue(const QObject*) { return QColor(0x19, 0x76, 0xD2); }

// Shared style of the title, the time and the counts. It comes in the ink colour, so a caller that
// wants another one replaces it afterwards, as the time chip does with withColor.
TextStyle figure(const QObject* c, double size) {
    TextStyle s = weighted(AppTokens::base(c, 800, size, AppTokens::ink(c)), 800);
    s.font.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    return s;
}

// The remaining time on a tint of its colour: danger when little is left, else accent.
class TimeChip : public QWidget {
public:
    // The tone is chosen once from the seconds and kept as a function, not a colour, so paintEvent
    // looks the colour up again on each paint. For example 299 seconds picks danger and 300 picks
    // accent.
    TimeChip(qint64 seconds, QWidget* parent) : QWidget(parent), tone_(TestSubmissionSheet::isUrgent(seconds) ? &AppTokens::danger : &AppTokens::accent) {
        setObjectName(QStringLiteral("SubmissionTimeChip"));
        const QString left = TestSubmissionSheet::remainingText(seconds);
        setAccessibleName(QStringLiteral("Time Remaining %1").arg(left));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 14, 10);
        row->setSpacing(10);
        // The lambdas below capture this local copy, so they hold no pointer to the chip itself.
        const Tone tone = tone_;
        row->addWidget(new IconBadge(QStringLiteral("timer"), [tone](const QObject* c) { return tone(c); },
                                     [tone](const QObject* c) { return kit_color::at(tone(c), 0.16); }, 36, 18, 8, this));
        // The stretch of 1 gives the label the spare width, which pushes the time to the right
        // edge.
        row->addWidget(text(QStringLiteral("Time Remaining"), [](const QObject* c) { return AppTokens::base(c, 800, 14, AppTokens::ink(c)); }, this), 1);
        row->addWidget(text(left, [tone](const QObject* c) { return figure(c, 15).withColor(tone(c)); }, this));
    }
    Tone tone() const { return tone_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = tone_(this);
        QPainterPath box;
        // The half-pixel inset keeps the one-pixel outline inside the widget; on the bare rect,
        // half of its width would be clipped at the edges.
        box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        p.fillPath(box, kit_color::at(c, 0.08));
        p.setPen(QPen(kit_color::at(c, 0.2), 1));
        p.drawPath(box);
    }

private:
    Tone tone_;
};

struct StatLine {
    QString label;
    int count;
    QString icon;
    Tone tone;
};

// The accessible name joins both texts, so "Skipped" with a count of 3 is announced as "Skipped
// 03". Passing both to a single arg() call fills the markers in one pass, so a percent sign in a
// label would not be taken for a marker.
QWidget* statRow(const StatLine& s, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setAccessibleName(QStringLiteral("%1 %2").arg(s.label, TestSubmissionSheet::countText(s.count)));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(10);
    line->addWidget(new KitIconView(s.icon, 18, s.tone, row));
    line->addWidget(text(s.label, [](const QObject* c) { return AppTokens::base(c, 600, 13.5, AppTokens::ink(c)); }, row), 1);
    line->addWidget(text(TestSubmissionSheet::countText(s.count), [](const QObject* c) { return figure(c, 14); }, row));
    return row;
}

}  // namespace submission_sheet_detail
}  // namespace

using namespace submission_sheet_detail;

TestSubmissionSheet::TestSubmissionSheet(const TestSubmissionSummary& summary, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TestSubmissionSheet"));
    setAccessibleName(QStringLiteral("Test Submission"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 10, 0, 0);
    col->setSpacing(0);
    col->addWidget(new GrabHandle(40, this), 0, Qt::AlignHCenter);
    col->addSpacing(14);
    col->addWidget(text(QStringLiteral("Test Submission"), [](const QObject* c) { return figure(c, 16); }, this, Qt::AlignCenter));
    col->addSpacing(14);

    auto* content = new QWidget(this);
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(16, 0, 16, 16);
    body->setSpacing(0);
    body->addWidget(new TimeChip(summary.remainingTimeSeconds, content));
    body->addSpacing(14);
    // The list order is the order on screen. Counts are shown as received; nothing here adds them
    // up or checks them against each other.
    const QList<StatLine> stats{{QStringLiteral("Attempted"), summary.attempted, QStringLiteral("check_circle"), &AppTokens::success},
                                {QStringLiteral("Marked for review"), summary.markedForReview, QStringLiteral("outlined_flag"), &AppTokens::warning},
                                {QStringLiteral("Attempted + Marked"), summary.attemptedAndMarked, QStringLiteral("flag_circle"), &markedAndAttempted},
                                {QStringLiteral("Skipped"), summary.skipped, QStringLiteral("cancel"), &AppTokens::danger},
                                {QStringLiteral("Guessed"), summary.guessed, QStringLiteral("help"), &guessedBlue},
                                {QStringLiteral("Not visited"), summary.notVisited, QStringLiteral("radio_button_unchecked"), &AppTokens::muted}};
    for (const StatLine& s : stats) body->addWidget(statRow(s, content));
    auto* scroll = new QScrollArea(this);
    // Lets the content follow the viewport's width; otherwise it would keep its own size and the
    // rows would not stretch with the sheet.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget(), which switches the content's background fill on; set earlier,
    // this would be undone and the content would paint its own background.
    content->setAutoFillBackground(false);
    // The scroll area takes the leftover height, so on a short window the counts scroll while the
    // title and buttons keep their place.
    col->addWidget(scroll, 1);
    col->addWidget(new BorderLine(this));

    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("SubmissionFooter"));
    auto* buttons = new QHBoxLayout(footer);
    buttons->setContentsMargins(16, 12, 16, 16);
    buttons->setSpacing(10);
    auto* cancel = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] { kit_host::close(this, false); }, 46, footer);
    auto* submit = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Submit"), QString(), [this] { kit_host::close(this, true); }, 46, footer);
    cancel->setObjectName(QStringLiteral("SubmissionCancel"));
    submit->setObjectName(QStringLiteral("SubmissionSubmit"));
    buttons->addWidget(cancel, 1);
    buttons->addWidget(submit, 1);
    col->addWidget(footer);
    // Focus given to the sheet lands on Cancel, the choice that does not submit the test.
    setFocusProxy(cancel);
    keepCentred(this, 520);
}

QCoro::Task<bool> TestSubmissionSheet::show(QWidget* context, TestSubmissionSummary summary) {
    auto shown = kit_host::showSheet(context, new TestSubmissionSheet(summary), true);
    const QVariant answer = co_await std::move(shown);
    // Checks the type before the value because toBool() also accepts other types, such as a
    // non-empty string. Only a real bool true counts as consent; an empty answer gives false.
    co_return answer.metaType().id() == QMetaType::Bool && answer.toBool();
}

QString TestSubmissionSheet::remainingText(qint64 seconds) {
    const qint64 s = std::max<qint64>(seconds, 0);
    // The width of 2 is a minimum, so nothing is cut off: 3725 seconds gives 01:02:05 and 360000
    // gives 100:00:00.
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Integer division drops the started minute: 299 / 60 is 4, which is urgent, while 300 / 60 is 5,
// which is not. Zero and negative times are urgent too.
bool TestSubmissionSheet::isUrgent(qint64 seconds) { return seconds / 60 < 5; }

// Pads with a zero on the left: 7 reads "07" and 123 stays "123".
QString TestSubmissionSheet::countText(int count) { return QStringLiteral("%1").arg(count, 2, 10, QLatin1Char('0')); }

namespace shared_attempt {

// Returns the answer of show() unchanged, so callers can ask for the confirmation without naming
// the widget class.
QCoro::Task<bool> confirmTestSubmission(QWidget* context, TestSubmissionSummary summary) {
    auto asked = TestSubmissionSheet::show(context, summary);
    co_return co_await std::move(asked);
}

}  // namespace shared_attempt
