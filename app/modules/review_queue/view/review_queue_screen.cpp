/*
 * Loads the student's due reviews and counters when the screen is first shown, then presents the
 * first item of the list with a row of grade buttons. The members hold the whole state: a task
 * changes them and then calls refresh(), which rebuilds the content from them instead of patching
 * widgets. Grading removes the first item, so the next one becomes current, until the list is
 * empty and the caught-up block takes its place. The tasks are static and hold the screen through
 * a QPointer, because it can be destroyed while they wait for the server.
 */
#include "app/modules/review_queue/view/review_queue_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/modules/review_queue/store/review_figures.h"
#include "app/modules/review_queue/view/grade_button.h"
#include "app/modules/review_queue/view/review_palette.h"
#include "app/modules/review_queue/view/review_view_parts.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace {

using review_figures::Tone;

// One grade button: its two lines of text, the number sent to the service when it is tapped, and
// its colour. The order in the table below is the order on screen.
struct ReviewQueueGradeRow {
    const char* label;
    const char* sub;
    int ease;
    Tone tone;
};

// The ease numbers are not consecutive: 1 and 3 have no button. They go to the service as they
// are, so they must not be replaced by the row's index.
const ReviewQueueGradeRow kReviewQueueGrades[] = {
    {"Blackout", "Forgot", 0, Tone::red},
    {"Hard", "Struggle", 2, Tone::lightOrange},
    {"Good", "Got it", 4, Tone::green},
    {"Easy", "No effort", 5, Tone::blue},
};

// One counter of the header: the value large over its label, on a wash of its colour.
QWidget* reviewQueueStat(const QString& value, const QString& label, Tone tone, QWidget* parent) {
    // The colour is passed on as a function of the context object, not as a fixed QColor. The
    // panel asks for it again at each paint, so a theme change shows at the next repaint.
    auto color = [tone](const QObject* c) { return review_palette::color(tone, c); };
    auto* cell = new review_view_parts::TintPanel(color, false, parent);
    auto* col = new QVBoxLayout(cell);
    col->setContentsMargins(Space::s8, Space::s12, Space::s8, Space::s12);
    col->setSpacing(Space::s2);
    auto* number = new KitText(value, [color](const QObject* c) { return sheet_parts::weighted(AppTokens::titleLg(c).withColor(color(c))); }, cell);
    number->setAlignment(Qt::AlignCenter);
    number->setObjectName(QStringLiteral("statValue"));
    auto* caption = new KitText(label, [color](const QObject* c) { return AppTokens::caption(c).withColor(color(c)); }, cell);
    caption->setAlignment(Qt::AlignCenter);
    col->addWidget(number);
    col->addWidget(caption);
    // Read out as one phrase, such as "Due: 12", since the number alone says nothing about which
    // counter it is.
    cell->setAccessibleName(label + QStringLiteral(": ") + value);
    return cell;
}

}  // namespace

// Builds the fixed frame: the app bar, then the spinner and the content in the same free space, of
// which refresh() shows one at a time. The content stays empty and hidden until the first load
// ends.
ReviewQueueScreen::ReviewQueueScreen(McqReviewService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("reviewQueueScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(review_view_parts::appBar(this, QStringLiteral("Review Queue")));
    spinner_ = new KitSpinner(32, 3, &AppTokens::accent, this);
    root->addWidget(spinner_, 1, Qt::AlignCenter);
    content_ = new QWidget(this);
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    column_->setSpacing(Space::s12);
    root->addWidget(content_, 1);
    content_->hide();
}

ReviewQueueScreen::~ReviewQueueScreen() = default;

McqReviewService* ReviewQueueScreen::service() {
    // The client is settled on first use: the one given, else the scope's, else a new one owned by
    // this screen. service_ is a QPointer, so if the client is destroyed it reads as null and the
    // search runs again.
    if (!service_) service_ = AppScope::find<McqReviewService>(this);
    if (!service_) service_ = new McqReviewService(nullptr, this);
    return service_;
}

void ReviewQueueScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event each time it reappears, for example after the question page above
    // it closes. Loading just the first time keeps the current card and the grades already given.
    if (started_) return;
    started_ = true;
    load();
}

double ReviewQueueScreen::progress() const { return review_figures::queueProgress(int(items_.size()), stats_.totalReviews); }

void ReviewQueueScreen::load() {
    loading_ = true;
    // Puts the spinner up before the request starts.
    refresh();
    startTask(QStringLiteral("review queue load"), loadTask(this));
}

// The due list, then the counters; a transport failure leaves the loading state with a message
// (the student can open the screen again), never a spinner for good.
QCoro::Task<void> ReviewQueueScreen::loadTask(QPointer<ReviewQueueScreen> self) {
    // A null self is not expected here: load() passes a live screen and a QCoro task runs at once
    // up to its first suspension. After each co_await it has to be tested again.
    McqReviewService* service = self->service();
    mcq_review::DueReviews due;
    ReviewQueueStats stats;
    bool failed = false;
    try {
        auto dueCall = service->getDueReviews();
        due = co_await std::move(dueCall);
        // The screen may have gone during the first request, and then the second is not worth
        // sending.
        if (!self) co_return;
        auto statsCall = service->getReviewStats();
        stats = co_await std::move(statsCall);
    } catch (const std::exception&) {
        // What arrived before the failure is kept. If the due list came and the counters did not,
        // the items are still shown, with the counters at their default values.
        failed = true;
    }
    if (!self) co_return;
    self->items_ = due.items;
    self->stats_ = stats;
    self->loading_ = false;
    self->refresh();
    if (failed) review_view_parts::toast(self, QStringLiteral("Couldn't load the review queue. Try again later."));
    emit self->settled();
}

void ReviewQueueScreen::grade(int ease) {
    // One grade at a time: until the answer arrives the same item is still first, and a second tap
    // would grade it twice.
    if (items_.isEmpty() || grading_) return;
    grading_ = true;
    for (GradeButton* b : gradeButtons_) b->setActive(false);
    // The id is copied into the task, because the list may have changed by the time the answer
    // comes.
    startTask(QStringLiteral("review queue grade"), gradeTask(this, items_.first().id, ease));
}

// A grade the server answered (taken or refused) moves on: a refused item stays due on the
// server and comes back at the next load. A grade that never reached it keeps the item current,
// so the student can grade it again.
QCoro::Task<void> ReviewQueueScreen::gradeTask(QPointer<ReviewQueueScreen> self, QString itemId, int ease) {
    bool delivered = true;
    try {
        auto call = self->service()->grade(itemId, ease);
        co_await std::move(call);
    } catch (const std::exception&) {
        delivered = false;
    }
    if (!self) co_return;
    // Cleared before refresh(), since buildGradeBar() makes the new buttons active or not from
    // this flag.
    self->grading_ = false;
    // The first item is removed just when it is still the one that was graded. With items A, B, C
    // and A graded, B becomes current; the id test keeps B from being dropped in A's place.
    if (delivered && !self->items_.isEmpty() && self->items_.first().id == itemId) self->items_.removeFirst();
    self->refresh();
    if (!delivered) review_view_parts::toast(self, QStringLiteral("Couldn't send the grade. Try again."));
    emit self->settled();
}

// Shows the spinner while loading, otherwise rebuilds the content from items_ and stats_. The
// counters come from the last load, so a grade moves the progress bar and the card but leaves
// these numbers as they were.
void ReviewQueueScreen::refresh() {
    spinner_->setVisible(loading_);
    content_->setVisible(!loading_);
    if (loading_) return;
    // Emptied together with the layout, so that grade() and showInExamTask() do not walk over
    // buttons of a bar that has been taken down. With no items the list stays empty, as no grade
    // bar is built.
    gradeButtons_.clear();
    clearLayout(column_);
    column_->addWidget(buildStats());
    if (items_.isEmpty()) {
        column_->addWidget(buildCaughtUp(), 1);
        return;
    }
    auto* bar = new review_view_parts::LinearBar(&AppTokens::accent, 6, content_);
    bar->setObjectName(QStringLiteral("queueProgress"));
    bar->setValue(progress());
    column_->addWidget(bar);
    // Just the card scrolls. The grade bar is added to the outer column after the scroll area, so
    // it stays in view below a tall card.
    auto scroll = PageScroll::make(content_, QMargins(), 0);
    scroll.column->addWidget(buildCurrent(items_.first()));
    scroll.column->addStretch();
    column_->addWidget(scroll.area, 1);
    column_->addWidget(buildGradeBar());
}

QWidget* ReviewQueueScreen::buildStats() {
    auto* box = new QWidget(content_);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    ColumnSides::keep(box, 0);
    row->addWidget(reviewQueueStat(QString::number(stats_.dueToday), QStringLiteral("Due"), Tone::orange, box), 1);
    row->addWidget(reviewQueueStat(QString::number(stats_.activeCount), QStringLiteral("Active"), Tone::blue, box), 1);
    row->addWidget(reviewQueueStat(QString::number(stats_.masteredCount), QStringLiteral("Mastered"), Tone::green, box), 1);
    row->addWidget(reviewQueueStat(QString::number(stats_.accuracyPct) + QLatin1Char('%'), QStringLiteral("Accuracy"), Tone::purple, box), 1);
    return box;
}

QWidget* ReviewQueueScreen::buildCurrent(const ReviewQueueItem& item) {
    auto* card = new review_view_parts::TintPanel([](const QObject* c) { return AppTokens::border(c); }, true, content_);
    card->setObjectName(QStringLiteral("currentItem"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(Space::s8);
    // Topic and difficulty may each be empty, and then their chip is left out; the stretch after
    // them keeps the caption at the right edge either way.
    if (!item.topicName.isEmpty()) chips->addWidget(review_view_parts::chip(item.topicName, Tone::indigo, card));
    if (!item.difficulty.isEmpty()) {
        QWidget* difficulty = review_view_parts::chip(item.difficulty.toUpper(), review_figures::difficultyTone(item.difficulty), card);
        difficulty->setObjectName(QStringLiteral("difficultyChip"));
        chips->addWidget(difficulty);
    }
    chips->addStretch(1);
    // With 3 repetitions and an interval of 6 days this reads "Reps: 3 · Interval: 6d".
    chips->addWidget(mutedCaption(QStringLiteral("Reps: %1 · Interval: %2d").arg(item.repetitionCount).arg(item.intervalDays), card));
    col->addLayout(chips);
    col->addWidget(new KitText(QStringLiteral("Question — open in exam to review"), [](const QObject* c) { return AppTokens::titleSm(c); }, card));
    col->addWidget(mutedCaption(QStringLiteral("Use \"Show in exam\" below to attempt this question, then come back to grade."), card));
    QPointer<ReviewQueueScreen> self(this);
    auto* show = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Show in exam"), QStringLiteral("open_in_new"),
                                            [self, item] {
                                                if (self) self->showInExam(item);
                                            },
                                            40, card);
    show->setAccessibleName(QStringLiteral("Show in exam"));
    // Keeps the button at the width of its text instead of letting it fill the card.
    show->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    col->addWidget(show, 0, Qt::AlignLeft);
    return card;
}

// The question opens on its own page (stem, options, and the answer when the student asks for
// it); this screen stays under it with the same card current, to be graded on the way back.
void ReviewQueueScreen::showInExam(const ReviewQueueItem& item) {
    // A second tap while the page is opening or open would put the same question on the stack
    // twice.
    if (showingQuestion_) return;
    if (item.questionId.isEmpty()) {
        review_view_parts::toast(this, QStringLiteral("This review has no question to open."));
        return;
    }
    showingQuestion_ = true;
    startTask(QStringLiteral("review queue question"), showInExamTask(this, item.questionId));
}

QCoro::Task<void> ReviewQueueScreen::showInExamTask(QPointer<ReviewQueueScreen> self, QString questionId) {
    auto shown = kit_host::pushNamed(self, QStringLiteral("mcqPassport"), QVariantMap{{QStringLiteral("questionId"), questionId}});
    // Resumes once the pushed page is done, which may be long after the tap; the screen is
    // therefore tested again before use.
    co_await std::move(shown);
    if (!self) co_return;
    // From here on the button can open a question again.
    self->showingQuestion_ = false;
    // Back from the question: the grade comes next, so the keys start on the grade bar.
    for (GradeButton* b : self->gradeButtons_)
        if (b->isVisible()) {
            b->setFocus(Qt::OtherFocusReason);
            break;
        }
}

QWidget* ReviewQueueScreen::buildCaughtUp() {
    auto* box = new QWidget(content_);
    box->setObjectName(QStringLiteral("caughtUp"));
    auto* col = new QVBoxLayout(box);
    ColumnSides::keep(box, Space::s12);
    col->addStretch(1);
    auto* party = new KitText(QStringLiteral("🎉"), [](const QObject* c) { return AppTokens::displayLg(c); }, box);
    party->setAlignment(Qt::AlignCenter);
    col->addWidget(party);
    auto* title = new KitText(QStringLiteral("All caught up"), [](const QObject* c) { return AppTokens::titleMd(c); }, box);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    auto* line = mutedCaption(QStringLiteral("No reviews due right now. Come back later or open an exam to add more."),
                                                 box);
    line->setAlignment(Qt::AlignCenter);
    col->addWidget(line);
    col->addStretch(1);
    return box;
}

QWidget* ReviewQueueScreen::buildGradeBar() {
    auto* bar = new QWidget(content_);
    bar->setObjectName(QStringLiteral("gradeBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, Space::s8, 0, 0);
    row->setSpacing(Space::s8);
    QPointer<ReviewQueueScreen> self(this);
    for (const ReviewQueueGradeRow& g : kReviewQueueGrades) {
        auto* b = new GradeButton(QString::fromUtf8(g.label), QString::fromUtf8(g.sub), g.ease, g.tone, [self](int ease) {
            if (self) self->grade(ease);
        }, bar);
        // The buttons are made anew at each refresh(), so the lock of a grade under way has to be
        // applied to the new ones too.
        b->setActive(!grading_);
        gradeButtons_.append(b);
        // Equal stretch gives the four buttons the same share of the width.
        row->addWidget(b, 1);
    }
    return bar;
}
