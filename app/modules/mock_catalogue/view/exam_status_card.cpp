/*
 * Shows one attempt at a mock at a time: pills to choose it, its result or a notice that it is
 * incomplete, and chips for what can be done with it. rebuild is the one way to draw: it empties
 * column_ and makes the widgets again from the stored state, so code that changes selected_,
 * errorCounts_ or weakest_ calls it afterwards. The constructor draws first and then starts
 * loading the error-book counts. Those counts and the retake tip arrive through coroutines that
 * hold the card by QPointer and test it after each wait, since the card may be gone by then.
 */
#include "app/modules/mock_catalogue/view/exam_status_card.h"
#include "app/widgets/sheet_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/exam_report.h"
#include "app/modules/mock_catalogue/store/exam_detail_rules.h"
#include "app/modules/mock_catalogue/store/mock_time_text.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/modules/mock_catalogue/view/mock_view_parts.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/loading_box.h"
#include "app/widgets/rounded_box.h"

namespace {
namespace exam_status_view {

using namespace exam_detail_rules;
using ColorFor = QColor (*)(const QObject*);

// These stat colours are fixed and ignore the theme. The unused parameter gives them the ColorFor
// signature, so they can stand wherever an AppTokens colour can.
QColor rankGreen(const QObject*) { return QColor(0x15, 0x80, 0x3D); }
QColor marksAmber(const QObject*) { return QColor(0xB4, 0x53, 0x09); }
QColor accuracyPink(const QObject*) { return QColor(0xBE, 0x18, 0x5D); }
QColor wrongRed(const QObject*) { return QColor(0xB9, 0x1C, 0x1C); }
QColor noFill(const QObject*) { return QColor(Qt::transparent); }

// Turns a route's Task<QVariant> into the Task<void> that open hands to startTask, and drops the
// route's result. Taking the task by value keeps it alive in this coroutine's frame until the
// route is done.
QCoro::Task<void> awaitStatusRoute(QCoro::Task<QVariant> push) { co_await std::move(push); }

// An attempt's pill: accent when chosen, muted text when incomplete.
class AttemptPill : public TappableRow {
public:
    // `chosen` is fixed for the life of the pill. Choosing another attempt doesn't update the
    // pills; rebuild makes new ones.
    AttemptPill(const QString& label, bool chosen, bool incomplete, std::function<void()> onTap, QWidget* parent)
        : TappableRow(label, std::move(onTap), parent), chosen_(chosen) {
        setObjectName(QStringLiteral("attemptPill"));
        setCheckable(true);
        setChecked(chosen);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s12, Space::s6, Space::s12, Space::s6);
        // Being chosen comes before being incomplete: an incomplete attempt that is selected gets
        // the accent, and turns muted again when another is selected.
        const ColorFor tone = chosen ? &AppTokens::accent : incomplete ? &AppTokens::muted : &AppTokens::ink;
        auto* text = new KitText(label, [tone](const QObject* c) { return AppTokens::titleSm(c).withColor(tone(c)); }, this);
        text->setSingleLine();
        row->addWidget(text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor accent = AppTokens::accent(this);
        p.setPen(QPen(chosen_ ? kit_color::at(accent, 0.5) : AppTokens::border(this), 1));
        p.setBrush(chosen_ ? kit_color::at(accent, 0.12) : AppTokens::surface(this));
        // A radius of half the height makes both ends full half circles at whatever height the
        // font gives.
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        // Qt allows one active painter on a widget at a time, so this one has to end before the
        // base class may open its own. The base paints second, over the fill drawn here.
        p.end();
        TappableRow::paintEvent(event);
    }

private:
    bool chosen_;
};

// An icon in a tinted circle, the value in the stat's colour, the label below.
QWidget* stat(const QString& icon, const QString& value, const QString& label, ColorFor tone, QWidget* parent) {
    // `tone` colours three things: the circle at 12 % opacity, the icon and the value. The label
    // also serves as part of the object name, so changing a label such as "Rank" changes
    // "stat_Rank" as well.
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("stat_") + label);
    box->setAccessibleName(label + QStringLiteral(": ") + value);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s4);
    auto* circle = new RoundedBox([tone](const QObject* c) { return kit_color::at(tone(c), 0.12); }, &noFill, 18, box);
    // The box's corner value of 18 is half of 36, which is what makes the square a circle. Change
    // the two together.
    circle->setFixedSize(36, 36);
    auto* inCircle = new QHBoxLayout(circle);
    inCircle->setContentsMargins(0, 0, 0, 0);
    inCircle->addWidget(new KitIconView(icon, 18, tone, circle), 0, Qt::AlignCenter);
    column->addWidget(circle, 0, Qt::AlignHCenter);
    auto* number = new KitText(value, [tone](const QObject* c) { return AppTokens::titleMd(c).withColor(tone(c)); }, box);
    number->setObjectName(QStringLiteral("statValue"));
    number->setAlignment(Qt::AlignHCenter);
    column->addWidget(number);
    auto* caption = new KitText(label, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, box);
    caption->setAlignment(Qt::AlignHCenter);
    column->addWidget(caption);
    return box;
}

// "Attempted 34" style detail: the label muted, the number in its colour.
QWidget* detail(const QString& label, qint64 value, ColorFor tone, QWidget* parent) {
    // The label takes the spare width through its stretch of 1, which pushes the number to the
    // right edge. As in stat, the label is part of the object name.
    auto* box = new RoundedBox(&AppTokens::surface2, &noFill, 10, parent);
    box->setObjectName(QStringLiteral("detail_") + label);
    box->setAccessibleName(QStringLiteral("%1: %2").arg(label).arg(value));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->addWidget(new KitText(label, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, box), 1);
    row->addWidget(new KitText(QString::number(value), [tone](const QObject* c) { return AppTokens::titleSm(c).withColor(tone(c)); }, box));
    return box;
}

// The change in marks against the previous valid attempt.
QWidget* improvementBanner(qint64 delta, QWidget* parent) {
    // The sign of delta picks text colour, fill and icon alike: 12 gives green with "trending_up",
    // -5 gives red with "trending_down", and 0 gives muted with "trending_flat". The three choices
    // must stay in step.
    const ColorFor text = delta > 0 ? &rankGreen : delta < 0 ? &wrongRed : &AppTokens::muted;
    // Each branch is wrapped in ColorRole so that the conditional has one type. The alpha of 20
    // out of 255 is about 8 %, a faint tint behind the text.
    ColorRole fill = delta > 0   ? ColorRole([](const QObject*) { return QColor(0x22, 0xC5, 0x5E, 20); })
                     : delta < 0 ? ColorRole([](const QObject*) { return QColor(0xEF, 0x44, 0x44, 20); })
                                 : ColorRole(&AppTokens::surface2);
    auto* box = new RoundedBox(fill, &noFill, 10, parent);
    box->setObjectName(QStringLiteral("improvementBanner"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(delta > 0 ? QStringLiteral("trending_up") : delta < 0 ? QStringLiteral("trending_down") : QStringLiteral("trending_flat"),
                                   18, text, box));
    auto* label = new KitText(improvementText(delta), [text](const QObject* c) { return AppTokens::titleSm(c).withColor(text(c)); }, box);
    label->setObjectName(QStringLiteral("improvementText"));
    row->addWidget(label, 1);
    return box;
}

// The tap target is the outer row and the visible shape is the box inside it. The outer layout has
// no margins, so the two cover the same area.
QWidget* actionChip(const QString& icon, const QString& label, std::function<void()> onTap, QWidget* parent) {
    auto* chip = new TappableRow(label, std::move(onTap), parent);
    chip->setObjectName(QStringLiteral("action_") + label);
    auto* outer = new QHBoxLayout(chip);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new RoundedBox(&AppTokens::accentSoft, &noFill, 16, chip);
    // The box covers the whole row, so it lets mouse events through to the row, which owns the
    // tap.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s6, Space::s12, Space::s6);
    row->setSpacing(Space::s6);
    row->addWidget(new KitIconView(icon, 16, &AppTokens::accent, box));
    row->addWidget(new KitText(label, [](const QObject* c) { return AppTokens::titleSm(c).withColor(AppTokens::accent(c)); }, box));
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

QWidget* toneBox(ColorRole fill, QWidget* parent, QVBoxLayout** column) {
    // Returns the box and hands its layout back through `column`, which is written without a test
    // and so must point to a real variable. Callers add their content to that layout and the box
    // to the card.
    auto* box = new RoundedBox(std::move(fill), &noFill, 12, parent);
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    (*column)->setSpacing(Space::s4);
    return box;
}

}  // namespace exam_status_view
}  // namespace

using namespace exam_status_view;

// Draws at once with what the page handed over and fills in the error-book counts later, so the
// card never waits for them.
ExamStatusCard::ExamStatusCard(const TestExamPaperListModel& paper, const ExamAttemptsModel& attempts, bool isTrend, ExamDetailInsights* insights,
                               QWidget* parent)
    : QWidget(parent), paper_(paper), attempts_(attempts), isTrend_(isTrend), insights_(insights) {
    setObjectName(QStringLiteral("examStatusCard"));
    // An empty list is caught here, so initialIndex is asked only when there is an attempt to
    // choose. With no attempts, rebuild adds nothing to the column.
    selected_ = attempts_.attemptList.isEmpty() ? 0 : initialIndex(attempts_.attemptList);
    column_ = new QVBoxLayout(this);
    // Room under the last row before the section's edge.
    column_->setContentsMargins(0, 0, 0, Space::s12);
    column_->setSpacing(Space::s12);
    rebuild();
    QStringList ids;
    // Attempts without an id can't be looked up and are skipped. If none has an id, no task is
    // started.
    for (const Attempt& a : attempts_.attemptList)
        if (!a.userExamId.isEmpty()) ids << a.userExamId;
    if (!ids.isEmpty()) startTask(QStringLiteral("exam status error-book counts"), loadErrorBookCounts(this, ids));
}

// The id list is taken by value because the constructor's local list is gone once this coroutine
// is suspended. The loop's reference then points into the coroutine's own copy.
QCoro::Task<void> ExamStatusCard::loadErrorBookCounts(QPointer<ExamStatusCard> self, QStringList userExamIds) {
    for (const QString& id : userExamIds) {
        // Tested at the top of each round, before the card is passed on as the caller, and again
        // after the wait, during which the page may have been closed.
        if (!self) co_return;
        auto asked = ErrorBookEntryPoints::attemptCounts(self, id);
        // The ids are asked one after another, not all at once, so the counts come in one by one.
        const auto counts = co_await std::move(asked);
        if (!self) co_return;
        // A failed lookup only skips that attempt. Its id stays out of errorCounts_, and the other
        // ids are still asked.
        if (!counts) continue;
        self->errorCounts_.insert(id, *counts);
        // Redraws after each answer, even when it belongs to an attempt that isn't shown. The
        // selection survives because it lives in selected_, not in the pills.
        self->rebuild();
    }
}

// "<n> active errors from this attempt" over "Resolved: …", opening the book on this attempt.
QWidget* ExamStatusCard::errorBookPill(const Attempt& a) {
    // An id that has no counts yet, or whose lookup failed, gives default counts here rather than
    // an error. What is shown then depends on errorBookPillLines, and no lines means no pill.
    const auto counts = errorCounts_.value(a.userExamId);
    const QStringList lines = errorBookPillLines(counts.active, counts.graduated);
    if (lines.isEmpty()) return nullptr;
    // Copied for the tap handler, which runs long after the reference `a` has gone out of scope.
    const QString id = a.userExamId;
    auto* pill = new TappableRow(lines.join(QLatin1Char('\n')), [this, id] { openErrorBook(id); }, this);
    pill->setObjectName(QStringLiteral("errorBookPill"));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(QStringLiteral("menu_book"), 18, &AppTokens::danger, pill));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    auto* first = new KitText(lines[0], [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); }, pill);
    first->setObjectName(QStringLiteral("errorBookActive"));
    texts->addWidget(first);
    // The first line is certain once the empty case has returned above. The second is optional, so
    // its index is tested before use.
    if (lines.size() > 1) {
        auto* second = new KitText(lines[1], [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::success(c)); }, pill);
        second->setObjectName(QStringLiteral("errorBookResolved"));
        texts->addWidget(second);
    }
    row->addLayout(texts, 1);
    row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 18, &AppTokens::muted, pill));
    return pill;
}

// Shared by the pill and the "Error Book" chip. The id test sits here because the chip is also
// offered for an attempt that has no id, and a tap then does nothing.
void ExamStatusCard::openErrorBook(const QString& userExamId) {
    if (userExamId.isEmpty()) return;
    ErrorBookEntryPoints::openErrorBookWithPicker(this, paper_.categoryId.value_or(QString()), paper_.examName.value_or(QString()),
                                                  paper_.examName.value_or(QString()), userExamId);
}

// The index isn't checked here. rebuild clamps it whenever it is read.
void ExamStatusCard::select(int index) {
    selected_ = index;
    rebuild();
}

// Clearing comes first, since everything below is added to the same column. The order is pills,
// then result or notice, then actions. Anything that must outlast a redraw belongs in a member,
// not in a widget.
void ExamStatusCard::rebuild() {
    clearLayout(column_);
    const QList<Attempt>& list = attempts_.attemptList;
    const int n = int(list.size());
    // A single attempt leaves nothing to choose, so the strip appears from two attempts on.
    if (n >= 2) {
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("attemptPills"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Lets the strip grow to the width of the viewport, so the stretch at its end keeps a few
        // pills at the left. With more pills than fit, the strip is wider than the viewport and
        // scrolls sideways.
        scroll->setWidgetResizable(true);
        scroll->setFixedHeight(40);
        scroll->viewport()->setAutoFillBackground(false);
        auto* strip = new QWidget(scroll);
        strip->setAutoFillBackground(false);
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(0, Space::s2, 0, Space::s2);
        row->setSpacing(Space::s8);
        // Each handler captures its own `i` by value, so a pill selects its own attempt and not
        // the last one of the loop.
        for (int i = 0; i < n; ++i)
            row->addWidget(new AttemptPill(pillLabel(list, i), i == std::clamp(selected_, 0, n - 1), isIncomplete(list[i]), [this, i] { select(i); }, strip));
        row->addStretch();
        scroll->setWidget(strip);
        strip->setAutoFillBackground(false);  // the scroll area fills the widget it is given
        column_->addWidget(scroll);
    }
    if (n > 0) {
        // The clamp needs at least one attempt, as its upper bound would be -1 for an empty list;
        // the test above sees to that. With three attempts, a selected_ of 5 shows index 2.
        const int index = std::clamp(selected_, 0, n - 1);
        const Attempt& shown = list[index];
        const bool valid = !isIncomplete(shown);
        if (valid) buildValid(column_, shown, index);
        else buildIncomplete(column_, shown);
        if (paper_.isAttempt.value_or(false)) buildActions(column_, shown, valid);
    }
}

// Adds the parts of a complete attempt in the order they appear. While a declaration is pending,
// `declaring` hides the rank and the predicted rank, but marks, accuracy and answer counts are
// still shown.
void ExamStatusCard::buildValid(QVBoxLayout* column, const Attempt& a, int index) {
    const bool declaring = paper_.isDeclaration.value_or(false);
    // One input serves both insight cards below. Values the paper lacks become empty strings or 0
    // here, which is why the second card tests examId before it is asked for.
    ExamDetailInsights::CardInput input{paper_.sId.value_or(QString()), paper_.categoryId.value_or(QString()), a.userExamId, a.isAttemptcount, attempts_,
                                        paper_.marksAwarded.value_or(0)};
    // insights_ may be null, and createCard may return no card. In either case the column goes on
    // without a gap.
    if (!a.userExamId.isEmpty() && insights_)
        if (QWidget* card = insights_->createCard(ExamDetailInsights::Card::attemptNarrative, input, this)) column->addWidget(card);
    auto* stats = new QHBoxLayout;
    stats->setSpacing(Space::s12);
    // Three cases in order: "--" while a declaration is pending, even if a rank is present; a long
    // dash for a rank below 1, meaning there is none; otherwise the number, so 12 reads "#12".
    const QString rank = declaring ? QStringLiteral("--") : a.userRank < 1 ? QStringLiteral("—") : QStringLiteral("#%1").arg(a.userRank);
    stats->addWidget(stat(QStringLiteral("emoji_events"), rank, QStringLiteral("Rank"), &rankGreen, this), 1);
    stats->addWidget(stat(QStringLiteral("grade"), QStringLiteral("%1/%2").arg(a.mymark).arg(a.totalMarks), QStringLiteral("Marks"), &marksAmber, this), 1);
    stats->addWidget(stat(QStringLiteral("gps_fixed"), a.accuracyPercentage + QLatin1Char('%'), QStringLiteral("Accuracy"), &accuracyPink, this), 1);
    column->addLayout(stats);
    // deltaVsPrior gives no value when there is nothing to compare with, which differs from 0: no
    // value means no banner, while 0 gives the muted one.
    if (const auto delta = deltaVsPrior(attempts_.attemptList, index)) column->addWidget(improvementBanner(*delta, this));
    // This card appears for the latest attempt alone, so choosing an older pill makes it disappear
    // on the redraw.
    if (isLatest(attempts_.attemptList, index) && !input.examId.isEmpty() && insights_)
        if (QWidget* card = insights_->createCard(ExamDetailInsights::Card::sinceThisAttempt, input, this)) column->addWidget(card);

    // toneBox fills this in, so it is valid from the next line on. The other tinted boxes on the
    // card follow the same pattern.
    QVBoxLayout* predicted = nullptr;
    QWidget* box = toneBox(&AppTokens::surface2, this, &predicted);
    box->setObjectName(QStringLiteral("predictedRank"));
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    head->addWidget(new KitIconView(QStringLiteral("insights"), 16, &AppTokens::accent, box));
    head->addWidget(new KitText(QStringLiteral("PREDICTED NEET SS RANK"), [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::muted(c)); }, box), 1);
    predicted->addLayout(head);
    auto* value = new KitText(declaring ? QStringLiteral("--") : a.predictedRank2024, &AppTokens::titleMd, box);
    value->setObjectName(QStringLiteral("predictedRankValue"));
    value->setSingleLine();
    predicted->addWidget(value);
    column->addWidget(box);

    if (declaring) {
        QVBoxLayout* note = nullptr;
        QWidget* noteBox = toneBox(&AppTokens::dangerSoft, this, &note);
        noteBox->setObjectName(QStringLiteral("declarationNote"));
        // The time comes from the paper, not from the attempt list. A missing value becomes an
        // empty string, and the result is tested below before it is used.
        const auto at = mock_time_text::parseAttemptTime(paper_.declarationTime.value_or(QString()));
        // Without a readable time the sentence stops before "on" rather than trail off or guess.
        auto* sentence = new KitText(at ? QStringLiteral("Rank will be displayed after Result Declaration\non ")
                                        : QStringLiteral("Rank will be displayed after Result Declaration"),
                                     &AppTokens::body, noteBox);
        sentence->setObjectName(QStringLiteral("declarationNoteText"));
        note->addWidget(sentence);
        if (at) {
            auto* when = new KitText(declarationNoteTime(*at), &AppTokens::titleSm, noteBox);
            when->setObjectName(QStringLiteral("declarationNoteTime"));
            note->addWidget(when);
        }
        column->addWidget(noteBox);
    }

    auto* grid = new QGridLayout;
    grid->setSpacing(Space::s8);
    grid->addWidget(detail(QStringLiteral("Attempted"), answered(a), &AppTokens::accent, this), 0, 0);
    grid->addWidget(detail(QStringLiteral("Skipped"), a.skippedAnswers, &AppTokens::muted, this), 0, 1);
    grid->addWidget(detail(QStringLiteral("Correct"), a.correctAnswers, &rankGreen, this), 1, 0);
    grid->addWidget(detail(QStringLiteral("Incorrect"), a.incorrectAnswers, &wrongRed, this), 1, 1);
    column->addLayout(grid);
    // Comes last and is null until counts with something to show have arrived. The redraw that
    // follows the load then adds the pill.
    if (QWidget* pill = errorBookPill(a)) column->addWidget(pill);
}

void ExamStatusCard::buildIncomplete(QVBoxLayout* column, const Attempt& a) {
    QVBoxLayout* warning = nullptr;
    QWidget* box = toneBox(&AppTokens::warningSoft, this, &warning);
    box->setObjectName(QStringLiteral("incompleteAttempt"));
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    head->addWidget(new KitIconView(QStringLiteral("error_outline"), 18, &AppTokens::warning, box));
    head->addWidget(new KitText(QStringLiteral("INCOMPLETE ATTEMPT"), [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::warning(c)); }, box), 1);
    warning->addLayout(head);
    // The total is what the attempt itself recorded, answered plus skipped, not the paper's
    // question count. 12 answered and 30 skipped read "Answered 12 of 42 questions."
    const qint64 counted = answered(a) + a.skippedAnswers;
    warning->addWidget(new KitText(QStringLiteral("Answered %1 of %2 questions.").arg(answered(a)).arg(counted), &AppTokens::titleSm, box));
    warning->addWidget(new KitText(QStringLiteral("Not enough data for scoring or analysis."), &AppTokens::body, box));
    column->addWidget(box);

    // Starts the load on the first call and returns at once on later ones. The text below uses
    // whatever weakest_ holds now: the general advice at first, the named topic after the load's
    // redraw.
    requestTip();
    QVBoxLayout* tip = nullptr;
    QWidget* tipBox = toneBox(&AppTokens::accentSoft, this, &tip);
    tipBox->setObjectName(QStringLiteral("retakeTip"));
    auto* tipHead = new QHBoxLayout;
    tipHead->setSpacing(Space::s6);
    tipHead->addWidget(new KitIconView(QStringLiteral("lightbulb"), 18, &AppTokens::accent, tipBox));
    tipHead->addWidget(new KitText(QStringLiteral("Before retaking"), [](const QObject* c) { return AppTokens::titleSm(c).withColor(AppTokens::accent(c)); }, tipBox), 1);
    tip->addLayout(tipHead);
    // The last percent sign is literal and stays after the number is filled in. For a topic
    // "Anatomy" with 42, the sentence says "in Anatomy — your accuracy there is 42%".
    const QString text = weakest_ ? QStringLiteral("Drill 10-15 MCQs in %1 — your accuracy there is %2%. Closing this gap will lift your next attempt more than any "
                                                   "other topic.")
                                        .arg(weakest_->name)
                                        .arg(weakest_->accuracyPct)
                                  : QStringLiteral("Open the Readiness card above to see which topics need work, then drill 10-15 MCQs in your weakest one.");
    auto* tipText = new KitText(text, &AppTokens::body, tipBox);
    tipText->setObjectName(QStringLiteral("retakeTipText"));
    tip->addWidget(tipText);
    column->addWidget(tipBox);
}

// Asked once per card, the first time an incomplete attempt is drawn.
void ExamStatusCard::requestTip() {
    // The flag is set before the load starts and never reset. loadTip ends in rebuild, which draws
    // the incomplete attempt and calls this again, so without the flag each answer would start the
    // next request.
    if (tipRequested_) return;
    tipRequested_ = true;
    startTask(QStringLiteral("exam retake tip"), loadTip(QPointer<ExamStatusCard>(this), insights_, paper_.sId.value_or(QString())));
}

// Both objects are held by QPointer, as either may be deleted while the task waits. insights is
// used only before the wait; the card is tested again after it.
QCoro::Task<void> ExamStatusCard::loadTip(QPointer<ExamStatusCard> self, QPointer<ExamDetailInsights> insights, QString examId) {
    if (!insights || examId.isEmpty()) co_return;
    auto fetch = insights->weakestTopic(examId);
    std::optional<ExamDetailInsights::WeakestTopic> weakest = co_await std::move(fetch);
    // Without a topic the card isn't redrawn and keeps the general advice. As the request counts
    // as made, it isn't tried again for this card.
    if (!self || !weakest) co_return;
    self->weakest_ = std::move(weakest);
    self->rebuild();
}

// Called only when the paper has been attempted. Which chips appear depends on `valid`, the
// comparable attempts and isTrend_, while "Quiz Me" is offered for incomplete attempts too.
void ExamStatusCard::buildActions(QVBoxLayout* column, const Attempt& a, bool valid) {
    auto* divider = new RoundedBox(&AppTokens::border, &noFill, 0, this);
    divider->setFixedHeight(1);
    QList<QWidget*> chips;
    // The handlers capture this copy, since the reference `a` ends with the call while the chips
    // stay on screen.
    const QString userExamId = a.userExamId;
    // An attempt with too few answers has no analysis to open: its card already says so, and a
    // report of it would show a score the page just called not enough to give.
    if (valid) {
        chips << actionChip(QStringLiteral("analytics"), QStringLiteral("Analysis"), [this, userExamId] {
            open(exam_report::kReportRoute, {{exam_report::kPaperKey, QVariant::fromValue(paper_)}, {exam_report::kUserExamIdKey, userExamId}});
        }, this);
        chips << actionChip(QStringLiteral("fact_check"), QStringLiteral("Review"), [this, userExamId] {
            startTask(QStringLiteral("exam status review"), reviewAttempt(QPointer<ExamStatusCard>(this), userExamId));
        }, this);
        chips << actionChip(QStringLiteral("menu_book"), QStringLiteral("Error Book"), [this, userExamId] { openErrorBook(userExamId); }, this);
    }
    chips << actionChip(QStringLiteral("quiz"), QStringLiteral("Quiz Me"), [this, userExamId] {
        // The chip is shown even when the attempt has no id. The tap then does nothing rather than
        // open a picker without an attempt.
        if (userExamId.isEmpty()) return;
        const QString title = paper_.examName.value_or(QString());
        ErrorBookEntryPoints::openQuizMeWithPicker(this, title, userExamId, paper_.categoryId.value_or(QString()), title);
    }, this);
    // The attempts on the pills, side by side, when more than one of them can be compared.
    QList<Attempt> visible;
    // Collects the attempts themselves, not their indexes, so the handler's copy needs no lookup
    // in the list later.
    for (int i : visibleAttempts(attempts_.attemptList)) visible << attempts_.attemptList[i];
    // Comparing takes two: with one comparable attempt the chip is left out. The shown attempt
    // must be complete as well, so moving to an incomplete pill removes the chip.
    if (valid && insights_ && insights_->comparableAttempts(visible) > 1)
        chips << actionChip(QStringLiteral("compare_arrows"), QStringLiteral("Compare"), [this, visible] {
            if (!insights_) return;
            startTask(QStringLiteral("exam status attempt comparison"),
                      insights_->compareAttempts(this, visible, paper_.examName.value_or(QStringLiteral("Mock Exam")),
                                                 paper_.isDeclaration.value_or(false)));
        }, this);
    // This chip concerns the series, not the shown attempt, so it doesn't depend on `valid`.
    if (isTrend_)
        chips << actionChip(QStringLiteral("trending_up"), QStringLiteral("Series Analytics"), [this] {
            open(QStringLiteral("getTrendAnalysisList"), {{QStringLiteral("id"), paper_.categoryId.value_or(QString())}});
        }, this);
    if (chips.isEmpty()) return;
    column->addWidget(divider);
    auto* host = new QWidget(this);
    host->setObjectName(QStringLiteral("attemptActions"));
    auto* flow = new ChipFlowLayout(host, Space::s8);
    flow->setCentreAcross(true);
    // The chips were made with the card as parent. Moving them to the host makes it their owner,
    // so they are deleted with the row.
    for (QWidget* chip : chips) {
        chip->setParent(host);
        flow->addWidget(chip);
    }
    column->addWidget(host);
}

QString ExamStatusCard::reviewOfflineMessage() { return QStringLiteral("You're offline. Connect to the internet to see this attempt's solutions."); }

// The attempt's solutions load behind the modal wait and the solution page opens with them. A
// failed load empties the store's list, so the page opens empty rather than stale. Offline the
// store loads nothing and still holds the last attempt it loaded, which may be another one:
// the card stays and says a connection is needed instead of showing that attempt's answers.
QCoro::Task<void> ExamStatusCard::reviewAttempt(QPointer<ExamStatusCard> self, QString userExamId) {
    // The store is looked up through the card, so the card is tested first. It is held by QPointer
    // because the wait below may outlast it too.
    QPointer<ReportsCategoryStore> store = self ? AppScope::find<ReportsCategoryStore>(self.data()) : nullptr;
    if (!self || !store) co_return;
    QPointer<QWidget> box = showLoadingDialog(self);
    auto load = store->onMasterSolutionReportApiCall(userExamId);
    co_await std::move(load);
    // Comes before the test that may return early. Otherwise the loading box could stay open when
    // the card has vanished during the load. The box itself may also be gone already.
    if (box) kit_host::close(box);
    if (!self || !store) co_return;
    // Asked after the load, so the answer is the store's state at the moment its list would be
    // shown.
    if (!store->isConnected()) {
        startTask(QStringLiteral("exam status review offline toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::danger(self), self, reviewOfflineMessage()));
        co_return;
    }
    self->open(QStringLiteral("solutionmasterreport"), {{QStringLiteral("solutionReport"), QVariant::fromValue(store->masterSolutionReportCategory())},
                                                        {QStringLiteral("filterVal"), QStringLiteral("View all")},
                                                        {QStringLiteral("userExamId"), userExamId}});
}

// Without a navigator above the card, nothing happens. Otherwise the push runs as its own task, so
// the caller returns at once and doesn't wait for the page to close.
void ExamStatusCard::open(const QString& route, const QVariantMap& arguments) {
    if (Navigator* nav = Navigator::of(this)) startTask(QStringLiteral("exam status card opens ") + route, awaitStatusRoute(nav->pushNamed(route, arguments)));
}
