/*
 * Runs a multi-section attempt on screen by joining a state object, which keeps the time, the
 * answers and the current section, to a screen that draws one section. The factory at the end
 * turns a launch into the state's inputs, and the page starts the state when it is first shown.
 * From then on control comes back through signals: a change rebuilds the screen's bundle and adds
 * or removes the card between sections, a clock tick updates just the times, and a request to
 * submit opens a dialog. A confirmed dialog calls the state, whose next change signal redraws the
 * page.
 */
#include "app/modules/shared_attempt/view/sectioned_attempt_page.h"

#include "app/modules/shared_attempt/shared_attempt.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"
#include "app/widgets/attempt/exam_timer_rules.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

namespace {
namespace sectioned_page_detail {

KitText* line(const QString& text, int weight, double size, QColor (*color)(const QObject*), QWidget* parent) {
    auto* t = new KitText(text, [=](const QObject* c) { return AppTokens::base(c, weight, size, color(c)); }, parent);
    t->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return t;
}

// One letter pill of the section row: highlighted for the section about to start.
QWidget* sectionPill(int index, bool highlighted, QWidget* parent) {
    auto* pill = new RoundedBox(
        [highlighted](const QObject* c) { return highlighted ? AppTokens::accent(c) : AppTokens::surface(c); },
        [highlighted](const QObject* c) { return highlighted ? AppTokens::accent(c) : AppTokens::border(c); }, 14, parent);
    pill->setFixedSize(40, 28);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(0, 0, 0, 0);
    auto* letter = new KitText(exam_timer_rules::sectionLetter(index), [highlighted](const QObject* c) {
        return AppTokens::base(c, 800, 12, highlighted ? QColor(Qt::white) : AppTokens::muted(c));
    }, pill);
    letter->setAlignment(Qt::AlignCenter);
    row->addWidget(letter);
    return pill;
}

// Both parameters are taken by value because the coroutine outlives its caller: it is suspended
// while the dialog is open, and a reference to the signal's argument would dangle by then. The
// page is held as a QPointer so that its deletion during the wait can be noticed.
QCoro::Task<void> runConfirmation(QPointer<SectionedAttemptPage> page, SectionedAttemptState::SubmitConfirmation c) {
    auto asked = ExitConfirmDialog::show(page, {c.title, c.body, QStringLiteral("Cancel"), c.confirmLabel,
                                                c.isFinal ? QStringLiteral("task_alt") : QStringLiteral("skip_next")});
    const QVariant confirmed = co_await std::move(asked);
    // Anything but a true answer leaves the section running. If the dialog was opened for section
    // 1 and the attempt is now in section 2, confirmSubmit(1) finds no match and does nothing.
    if (!page || !confirmed.toBool()) co_return;
    // A section that ran out of time while the dialog was open has already moved on.
    page->state().confirmSubmit(c.sectionIndex);
}

}  // namespace sectioned_page_detail
}  // namespace

using namespace sectioned_page_detail;

// ---- transition card ----

SectionTransitionCard::SectionTransitionCard(const SectionPlan& finished, const SectionPlan& next, int sectionCount, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("SectionTransitionCard"));
    // The order matters: the labels below pick these texts by index, and the accessible name joins
    // the first two.
    lines_ = {finished.label + QStringLiteral(" complete"), QStringLiteral("Moving to ") + next.label,
              QStringLiteral("%1 questions · %2").arg(next.questionCount()).arg(SectionedAttemptState::formatDuration(next.durationSeconds)),
              QStringLiteral("Timer is running — section starts in a moment")};
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 24, 24, 24);
    col->setSpacing(0);
    col->addStretch(1);
    auto* badge = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, {}, 16, this);
    badge->setFixedSize(64, 64);
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    badgeRow->addWidget(new KitIconView(QStringLiteral("check_circle"), 36, &AppTokens::success, badge), 0, Qt::AlignCenter);
    col->addWidget(badge, 0, Qt::AlignHCenter);
    col->addSpacing(16);
    col->addWidget(line(lines_[0], 700, 15, &AppTokens::muted, this));
    col->addSpacing(4);
    col->addWidget(line(lines_[1], 800, 22, &AppTokens::ink, this));
    col->addSpacing(8);
    col->addWidget(line(lines_[2], 700, 12, &AppTokens::muted, this));
    col->addSpacing(24);
    auto* dots = new QHBoxLayout;
    dots->setSpacing(8);
    dots->addStretch(1);
    // The match is on the last character of the label: with 3 sections, "Section B" fails on A,
    // matches B and gives 1. A label that ends in none of A, B or C gives no value, which equals
    // no index, so no pill is lit.
    const std::optional<int> lit = SectionedAttemptState::highlightedDot(next.label, sectionCount);
    for (int i = 0; i < sectionCount; ++i) dots->addWidget(sectionPill(i, lit == i, this));
    dots->addStretch(1);
    col->addLayout(dots);
    col->addSpacing(16);
    auto* spinner = new KitSpinner(32, 2.4, &AppTokens::accent, this);
    col->addWidget(spinner, 0, Qt::AlignHCenter);
    col->addSpacing(8);
    col->addWidget(line(lines_[3], 500, 12, &AppTokens::muted, this));
    col->addStretch(1);
    setAccessibleName(lines_.mid(0, 2).join(QStringLiteral(". ")));

    auto* fade = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(fade);
    auto* in = new QPropertyAnimation(fade, "opacity", this);
    in->setDuration(350);
    in->setStartValue(0.0);
    in->setEndValue(1.0);
    in->setEasingCurve(QEasingCurve::OutCubic);
    in->start(QAbstractAnimation::DeleteWhenStopped);
}

// A plain child widget paints no background of its own, so without this fill the attempt would
// show through between the labels.
void SectionTransitionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// QWidget ignores a press by default and Qt then offers it to the parent; accepting it ends it at
// the card.
void SectionTransitionCard::mousePressEvent(QMouseEvent* event) { event->accept(); }

// ---- page ----

SectionedAttemptPage::SectionedAttemptPage(SectionedAttemptState::Inputs inputs, QWidget* parent)
    : QWidget(parent), sections_(inputs.sections), state_(new SectionedAttemptState(std::move(inputs), this)) {
    // The sections are copied before the inputs are moved into the state, which holds because
    // sections_ is declared before state_. Swapping the two members would copy from a moved-from
    // object.
    setObjectName(QStringLiteral("SectionedAttemptPage"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    screen_ = new SharedAttemptScreen(state_->bundle(), this);
    col->addWidget(screen_);
    // The state asks this at each tick and skips the countdown while it is true. With the screen
    // gone the answer is false, so the clock runs on.
    state_->setHeld([screen = QPointer<SharedAttemptScreen>(screen_)] { return screen && screen->clockHeld(); });
    connect(state_, &SectionedAttemptState::changed, this, &SectionedAttemptPage::redraw);
    connect(state_, &SectionedAttemptState::clockChanged, this, [this] {
        const AttemptBundle now = state_->bundle();
        // The tick that reaches 0 signals before it ends the section, so the screen still gets
        // that 0.
        if (!state_->isFinished()) screen_->setClock(now.remainingSeconds, now.totalRemainingSeconds);
    });
    connect(state_, &SectionedAttemptState::confirmationRequested, this, &SectionedAttemptPage::ask);
}

void SectionedAttemptPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown again after being hidden; a second start() would put the attempt back
    // at its resumed position or at section 0.
    if (started_) return;
    started_ = true;
    state_->start();
    redraw();
}

// Safe to call repeatedly during a transition, for instance when a change signal arrives in the
// pause: the existing card is kept. Once the transition is cleared the card is deleted later, and
// the QPointer then becomes null, ready for the next one.
void SectionedAttemptPage::redraw() {
    if (!state_->isFinished()) screen_->setBundle(state_->bundle());
    const auto transition = state_->transition();
    if (!transition) {
        if (card_) card_->deleteLater();
        return;
    }
    if (card_) return;
    card_ = new SectionTransitionCard(sections_.value(transition->from), sections_.value(transition->to), int(sections_.size()), this);
    // The card is outside the layout, so its size is set by hand here and again on each resize.
    card_->setGeometry(rect());
    card_->show();
    card_->raise();
}

void SectionedAttemptPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (card_) card_->setGeometry(rect());
}

void SectionedAttemptPage::ask(const SectionedAttemptState::SubmitConfirmation& confirmation) {
    startTask(QStringLiteral("section submit confirmation"), runConfirmation(this, confirmation));
}

namespace shared_attempt {

QWidget* createSectionedAttempt(SectionedLaunch launch, QWidget* parent) {
    SectionedAttemptState::Inputs in;
    in.mode = launch.mode;
    in.examId = launch.examId;
    in.sessionId = launch.userExamId;
    in.title = launch.title;
    in.questions = std::move(launch.questions);
    in.sections = std::move(launch.sections);
    in.onAnswer = std::move(launch.onAnswer);
    in.onFinalSubmit = std::move(launch.onFinish);
    in.onExit = std::move(launch.onExit);
    in.saveProgress = std::move(launch.saveProgress);
    in.clearProgress = std::move(launch.clearProgress);
    // Without a resume record the section index stays unset and start() opens section 0. An index
    // outside the list, such as 3 with 3 sections, also falls back to section 0, but the saved
    // answers and marks are still loaded.
    if (launch.resume) {
        in.resumeSectionIndex = launch.resume->sectionIndex;
        in.resumeQuestionIndex = launch.resume->questionIndex;
        in.resumeRemainingSeconds = launch.resume->sectionRemainingSeconds;
        in.resumeUsedSeconds = launch.resume->usedSeconds;
        in.resumeAnswers = launch.resume->answers;
        in.resumeMarked = launch.resume->marked;
        in.resumeGuessed = launch.resume->guessed;
    }
    return new SectionedAttemptPage(std::move(in), parent);
}

}  // namespace shared_attempt
