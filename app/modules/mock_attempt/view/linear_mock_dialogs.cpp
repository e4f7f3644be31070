/*
 * Builds the two "Test Submission" sheets, one for reviewing before handing in and one for when
 * the time is up. For each, the static `show` creates the dialog, ties its result signal to
 * `kit_host::close` and then awaits `kit_host::showDialog`, so the student's choice comes back to
 * the awaiting caller as a QVariant. The constructors lay out everything from the counts they are
 * given; a count that is absent reads as 0 on the review sheet. After that only the review sheet's
 * time left changes, driven by the exam's clock.
 */
#include "app/modules/mock_attempt/view/linear_mock_dialogs.h"

#include "app/modules/mock_attempt/store/linear_mock_store.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_attempt/store/mock_dialog_content.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/widgets/attempt/palette_stats.h"
#include "app/widgets/attempt/palette_stats_row.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_scroll_bars.h"

namespace {

// Takes a pointer to the wanted field, so one function serves every count. A missing model and a
// missing field inside a present model both give 0, which lets the sums below run without further
// checks.
qint64 countOf(const std::optional<QuestionPalleteCountModel>& c, const std::optional<qint64> QuestionPalleteCountModel::*field) {
    return c ? ((*c).*field).value_or(0) : 0;
}

// A time-up row's round dot in its state's colour, followed at every paint (the theme may change
// while the dialog is open).
class TimeUpDot : public QWidget {
public:
    TimeUpDot(ColorRole color, QWidget* parent) : QWidget(parent), color_(std::move(color)) { setFixedSize(12, 12); }
    // Both the paint and `dotColors()` ask here, so the reported colour is the one drawn.
    QColor color() const { return color_(this); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color());
        p.drawEllipse(QRectF(rect()));
    }

private:
    ColorRole color_;
};

// The rows' colours, in the rows' order: answered green, marked blue, answered and marked
// orange, skipped red, a guess brown, and not visited in the text's own colour.
ColorRole timeUpDotColor(int row) {
    // The order is a contract with `mock_dialog_content::timeUpRows`: the colour is picked by row
    // position, not by the row's label. Reordering the rows there means reordering this table too.
    static const ColorRole colors[] = {&AppTokens::success, &AppTokens::reviewBlue, &AppTokens::reviewOrange,
                                       &AppTokens::danger,  &AppTokens::guessBrown, &AppTokens::ink};
    // A row past the table stays inside it: row 7 becomes index 5 and gets the ink colour.
    return colors[std::clamp(row, 0, 5)];
}

}  // namespace

// ---- review -------------------------------------------------------------------------------------

QCoro::Task<QVariant> MockReviewDialog::show(QWidget* context, Args args) {
    auto* dialog = new MockReviewDialog(std::move(args));
    // Connected before the dialog is shown, so no decision can go unheard. The dialog is also the
    // context object, so the connection ends with it.
    QObject::connect(dialog, &MockReviewDialog::decided, dialog, [dialog](const QVariant& r) { kit_host::close(dialog, r); });
    auto shown = kit_host::showDialog(context, dialog, true);
    co_return co_await std::move(shown);
}

// Everything but the buttons goes into the scrolling body; Cancel and Submit sit in the outer
// layout, so they stay in view however long the question grid is. `warning_` stays null when there
// is nothing to warn about.
MockReviewDialog::MockReviewDialog(Args args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
    setAccessibleName(QStringLiteral("Test Submission"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(Space::s12);
    const PageScroll page = PageScroll::make(this, QMargins(0, 0, Space::s8, 0), Space::s12);
    QScrollArea* scroll = page.area;
    KitScrollBars::keepVisible(scroll);
    QWidget* body = page.body;
    QVBoxLayout* column = page.column;
    column->addWidget(new KitText(QStringLiteral("Test Submission"), [](const QObject* c) { return AppTokens::titleMd(c); }, body));
    auto* left = new QHBoxLayout;
    left->addWidget(new KitText(QStringLiteral("Time Left"), [](const QObject* c) { return AppTokens::body(c); }, body), 1);
    // Starts from the seconds in the arguments, so the label is right before the clock's first
    // signal. Without a clock it keeps this figure.
    timeLeft_ = new KitText(hms_text::format(args_.remainingSeconds), [](const QObject* c) { return AppTokens::base(c, 700, 15, AppTokens::danger(c)); }, body);
    timeLeft_->setObjectName(QStringLiteral("timeLeft"));
    left->addWidget(timeLeft_);
    // The exam's clock runs on while the student reviews, so the time shown keeps counting with
    // it: a frozen figure would promise time that is already gone.
    if (args_.clock)
        connect(args_.clock, &LinearMockStore::remainingChanged, timeLeft_, [this](qint64 seconds) { timeLeft_->setText(hms_text::format(seconds)); });
    column->addLayout(left);
    const auto& c = args_.counts;
    PaletteStats stats;
    const int attempted = int(countOf(c, &QuestionPalleteCountModel::attempted));
    const int marked = int(countOf(c, &QuestionPalleteCountModel::markedForReview));
    stats.markedWithAnswer = int(countOf(c, &QuestionPalleteCountModel::attemptedMarkedForReview));
    // A question answered and marked has an answer that will be scored: it counts as answered
    // as well as marked.
    stats.answered = attempted + stats.markedWithAnswer;
    // The same overlap applies here, so `answered` and `marked` share these questions and must not
    // be added together.
    stats.marked = marked + stats.markedWithAnswer;
    stats.skipped = int(countOf(c, &QuestionPalleteCountModel::skipped));
    stats.notVisited = int(countOf(c, &QuestionPalleteCountModel::notVisited));
    stats.guessed = int(countOf(c, &QuestionPalleteCountModel::guess));
    // Sums the separate groups, not the two overlapping figures above. With 10 attempted, 3
    // marked, 2 answered and marked, 4 skipped and 31 not visited, the sheet shows 12 answered and
    // 5 marked, and the total is 10 + 3 + 2 + 4 + 31 = 50. Guesses are left out of the sum.
    stats.total = attempted + marked + stats.markedWithAnswer + stats.skipped + stats.notVisited;
    column->addWidget(new PaletteStatsRow(stats, body));
    const QString warning = mock_dialog_content::unansweredWarning(c);
    if (!warning.isEmpty()) {
        auto* box = new RoundedBox([](const QObject* o) { return AppTokens::dangerSoft(o); }, {}, 12, body);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        line->addWidget(new KitIconView(QStringLiteral("warning_amber"), 20, [](const QObject* o) { return AppTokens::danger(o); }, box), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        warning_ = new KitText(warning, [](const QObject* o) { return AppTokens::base(o, 600, 14, AppTokens::danger(o)); }, box);
        texts->addWidget(warning_);
        texts->addWidget(new KitText(QStringLiteral("These will score 0 marks each."), [](const QObject* o) { return AppTokens::caption(o); }, box));
        line->addLayout(texts, 1);
        column->addWidget(box);
    }
    column->addWidget(new PaletteLegend(body));
    // A cell answers with its index as an int. Index 0 and Cancel's `false` both turn into false
    // through `toBool()`, so the receiver has to look at the variant's type to tell a jump to the
    // first question from a cancel.
    if (!args_.questions.isEmpty())
        column->addWidget(new SubmissionQuestionGrid(args_.questions, [this](int i) { emit decided(i); }, body));
    column->addStretch(1);
    outer->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Space::s12);
    auto* cancel = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Cancel"), {},
                                              [this] { emit decided(false); }, 44, this);
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    buttons->addWidget(cancel, 1);
    submit_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Submit"), {},
                                         [this] { emit decided(QStringLiteral("submit")); }, 44, this);
    submit_->setAccessibleName(QStringLiteral("Submit"));
    buttons->addWidget(submit_, 1);
    outer->addLayout(buttons);
}

QString MockReviewDialog::timeLeftText() const { return timeLeft_ ? timeLeft_->text() : QString(); }

// Empty when the sheet was built without a warning.
QString MockReviewDialog::warningText() const { return warning_ ? warning_->text() : QString(); }

// Escape gives the same `false` as Cancel, so the caller handles one kind of refusal. Other keys
// go on to QWidget.
void MockReviewDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit decided(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Asks for 60 % of the window's height but never less than 320: a window 900 high gives 540, one
// 500 high would give 300 and gets 320.
QSize MockReviewDialog::sizeHint() const {
    const QWidget* w = window();
    const int h = w ? int(w->height() * 0.6) : 480;
    return {428, std::max(h, 320)};
}

// ---- time up ------------------------------------------------------------------------------------

QCoro::Task<QVariant> MockTimeUpDialog::show(QWidget* context, std::optional<QuestionPalleteCountModel> counts, bool handedIn) {
    auto* dialog = new MockTimeUpDialog(counts, handedIn);
    // Pressing the button is the one path here that answers true.
    QObject::connect(dialog, &MockTimeUpDialog::submitted, dialog, [dialog] { kit_host::close(dialog, true); });
    auto shown = kit_host::showDialog(context, dialog, true);
    co_return co_await std::move(shown);
}

// `handedIn` decides the wording alone, both the note and the button's caption; the rows and the
// signal are the same either way. `note_` stays null when the wording has no note.
MockTimeUpDialog::MockTimeUpDialog(const std::optional<QuestionPalleteCountModel>& counts, bool handedIn, QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(QStringLiteral("Test Submission"));
    const auto wording = mock_dialog_content::timeUpWording(handedIn);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s12);
    column->addWidget(new KitText(QStringLiteral("Test Submission"), [](const QObject* c) { return AppTokens::titleMd(c); }, this));
    if (!wording.note.isEmpty()) {
        note_ = new KitText(wording.note, [](const QObject* c) { return AppTokens::body(c); }, this);
        column->addWidget(note_);
    }
    const auto rows = mock_dialog_content::timeUpRows(counts);
    for (int i = 0; i < rows.size(); ++i) {
        auto* line = new QHBoxLayout;
        line->setSpacing(Space::s8);
        auto* dot = new TimeUpDot(timeUpDotColor(i), this);
        // Kept as plain QWidget pointers because TimeUpDot is local to this source file and the
        // header cannot name it.
        dots_ << dot;
        line->addWidget(dot);
        line->addWidget(new KitText(rows[i].label, [](const QObject* c) { return AppTokens::body(c); }, this), 1);
        auto* count = new KitText(rows[i].count, [](const QObject* c) { return AppTokens::base(c, 700, 15); }, this);
        // Joins label and count, so that a screen reader on the number also says what it counts.
        count->setAccessibleName(rows[i].label + QStringLiteral(": ") + rows[i].count);
        line->addWidget(count);
        column->addLayout(line);
    }
    submit_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, wording.action, {}, [this] { emit submitted(); },
                                         48, this);
    submit_->setAccessibleName(wording.action);
    column->addWidget(submit_);
}

QList<QColor> MockTimeUpDialog::dotColors() const {
    QList<QColor> out;
    // The cast holds because the constructor puts nothing but TimeUpDot widgets into `dots_`.
    // Anything else added there would break it.
    for (const QWidget* dot : dots_) out << static_cast<const TimeUpDot*>(dot)->color();
    return out;
}

QSize MockTimeUpDialog::sizeHint() const {
    // Texts may wrap, so the height is asked for at the dialog's width of 400. A layout whose
    // height does not depend on its width gives no positive answer, and its ordinary size hint is
    // used then.
    const int h = layout()->totalHeightForWidth(400);
    return {400, h > 0 ? h : layout()->sizeHint().height()};
}
