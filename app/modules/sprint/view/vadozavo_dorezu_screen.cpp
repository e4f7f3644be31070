/*
 * Runs the daily sprint from loading the day to showing the graded result, and decides what the
 * page shows. The state sits in a few members (loading_, error_, submitting_, inQuiz_, result_,
 * today_ and selectedTab_); body() reduces them to one view, and rebuild() clears the page and
 * builds that view anew. Taps, keys and finished service calls change the members first and call
 * rebuild() afterwards, while the one-second clock updates its label in place. The service calls
 * are coroutines that may end after the screen is gone, so they check a QPointer before they touch
 * a member again.
 */
#include "app/modules/sprint/view/vadozavo_dorezu_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/sprint/view/sprint_confirm_dialog.h"
#include "app/modules/sprint/view/sprint_history_view.h"
#include "app/modules/sprint/view/sprint_parts.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tour_host.h"

Q_LOGGING_CATEGORY(lcSprintScreen, "pelskora.sprint.screen")

using sheet_parts::CtaButton;

VadozavoDorezuScreen::VadozavoDorezuScreen(VadozavoDorezuService service, QWidget* parent) : QWidget(parent), service_(std::move(service)) {
    setObjectName(QStringLiteral("VadozavoDorezuScreen"));
    // Lets the screen take keyboard focus by tab or click, which keyPressEvent() needs for Escape,
    // the arrows and the letters.
    setFocusPolicy(Qt::StrongFocus);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // The app bar: back, the two-line title, and the refresh action outside a run.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("sprintAppBar"));
    bar->setAutoFillBackground(false);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 12, 8);
    auto* back = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"), [this] { kit_host::maybePop(this); }, 36, bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFixedWidth(40);
    barRow->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(sprint_parts::text(QStringLiteral("Vadozavo Dorezu"), sprint_parts::inkStyle(17, 900), bar, QStringLiteral("screenTitle")));
    titles->addWidget(sprint_parts::text(QStringLiteral("Daily Surgery Challenge"),
                                         [](const QObject* c) { return AppTokens::base(c, 500, 11, AppTokens::muted(c), 1.3, 1.2); }, bar,
                                         QStringLiteral("screenSubtitle")));
    barRow->addLayout(titles, 1);
    refreshAction_ = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("refresh"), [this] { refresh(); }, 36, bar);
    refreshAction_->setObjectName(QStringLiteral("refreshAction"));
    refreshAction_->setAccessibleName(QStringLiteral("Refresh"));
    refreshAction_->setToolTip(QStringLiteral("Refresh"));
    refreshAction_->setFixedWidth(40);
    barRow->addWidget(refreshAction_);
    col->addWidget(bar);

    // The views use these two as a pair: holder_ is the parent for new widgets and body_ is the
    // column they are laid out in. rebuild() empties the column, while the app bar stays outside
    // it and survives.
    PageScroll page = PageScroll::make(this, QMargins(16, 8, 16, 24), 12);
    holder_ = page.body;
    body_ = page.column;
    // Pulling down reloads what failed: the day in the error view, the history in its own.
    auto* pull = new AppRefresh(
        [self = QPointer<VadozavoDorezuScreen>(this)]() -> QCoro::Task<void> {
            // The captured pointer is read before the first co_await and not after it: captures
            // live in the lambda object, not in the coroutine's own frame. In views other than the
            // error and the history a pull does nothing.
            if (!self) co_return;
            if (self->body() == Body::error) {
                auto load = self->bootstrap();
                co_await std::move(load);
            } else if (self->body() == Body::history && self->historyView_) {
                auto load = self->historyView_->reload();
                co_await std::move(load);
            }
        },
        page.area, this);
    pull->setObjectName(QStringLiteral("sprintRefresh"));
    col->addWidget(pull, 1);

    // The timer is made here but does not run yet; startQuiz() starts it and submitQuiz() stops
    // it.
    ticker_ = new QTimer(this);
    ticker_->setInterval(1000);
    connect(ticker_, &QTimer::timeout, this, [this] { tick(); });
    // Must come after everything above, since it uses refreshAction_, holder_ and body_.
    rebuild();
}

VadozavoDorezuScreen::~VadozavoDorezuScreen() { ticker_->stop(); }

// Loads on the first show instead of in the constructor. started_ is set before the tasks begin,
// so hiding and showing the screen again does not load the day or offer the tour a second time.
void VadozavoDorezuScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("sprint load"), bootstrap());
    startTask(QStringLiteral("sprint tour offer"), offerTour());
}

// The order of the tests is the rule. submitting_ comes before inQuiz_ because a run stays open
// while it is being sent. result_ comes before alreadyAttempted, so a run finished here keeps its
// solutions on screen after a refresh. Both come before the tab, so the history view is reached
// only on a day that has not been played.
VadozavoDorezuScreen::Body VadozavoDorezuScreen::body() const {
    if (loading_) return Body::loading;
    if (error_) return Body::error;
    if (submitting_) return Body::submitting;
    if (inQuiz_) return Body::quiz;
    if (result_) return Body::result;
    if (today_ && today_->alreadyAttempted) return Body::alreadyDone;
    if (selectedTab_ == QLatin1String("history")) return Body::history;
    return Body::intro;
}

void VadozavoDorezuScreen::refresh() { startTask(QStringLiteral("sprint load"), bootstrap()); }

// Loads the day, the stats and the nickname, with the spinner up until all of them are there.
// refresh(), the first show and the pull in the error view all come through here.
QCoro::Task<void> VadozavoDorezuScreen::bootstrap() {
    QPointer<VadozavoDorezuScreen> self(this);
    // Two loads may overlap (refresh during a load): the one that finishes last wins.
    loading_ = true;
    // An old error is dropped at once. body() would return to it as soon as loading_ goes false,
    // even after a load that worked.
    error_.reset();
    rebuild();
    try {
        // Both calls are made before the first co_await, so asking for the stats does not have to
        // wait until the day has arrived.
        auto day = service_.todaysQuiz();
        auto counts = service_.stats();
        const QString storedNickname = service_.nickname();
        SprintTodayResult today = co_await std::move(day);
        SprintStats stats = co_await std::move(counts);
        if (!self) co_return;
        // A stored nickname wins; the student's own name is used only when there is none. A null
        // name leaves the nickname empty, and a name of another kind, such as a number, throws and
        // ends in the error view like a failed load.
        QString nickname = storedNickname;
        if (nickname.isEmpty()) {
            const std::optional<Json> student = service_.student();
            if (student) {
                const Json& name = json_kit::valueAt(*student, "name");
                if (!name.is_null() && !name.is_string()) throw std::runtime_error("the student's name is not a text");
                nickname = name.is_string() ? json_kit::textForm(name) : QString();
            }
        }
        // The members are set only after the last step that can fail, so a failed load leaves the
        // earlier day, stats and nickname as they were.
        today_ = std::move(today);
        stats_ = stats;
        nickname_ = nickname;
        loading_ = false;
        rebuild();
        // Only a day that was already played needs the leaderboard at this point. After a run it
        // comes with the submit result instead.
        if (today_->alreadyAttempted) startTask(QStringLiteral("sprint leaderboard"), loadLeaderboard());
    } catch (const std::exception&) {
        // The screen may have been destroyed before the failure arrived, so this check is needed
        // here as well as on the normal path.
        if (!self) co_return;
        error_ = QStringLiteral("Failed to load today's quiz. Pull to retry.");
        loading_ = false;
        rebuild();
    }
}

QCoro::Task<void> VadozavoDorezuScreen::loadLeaderboard() {
    QPointer<VadozavoDorezuScreen> self(this);
    auto call = service_.leaderboard();
    QList<SprintLeaderboardRow> rows = co_await std::move(call);
    if (!self) co_return;
    leaderboard_ = rows;
    // The list is stored in any case, but the page is rebuilt only when it shows a leaderboard.
    // The user may have moved to another view while the call was running, and a rebuild there
    // would throw away its widgets for nothing.
    if (body() == Body::alreadyDone || body() == Body::result) rebuild();
}

// Begins a run if there is a nickname. Blanks do not count: "  " trims to nothing and gives the
// message, while " Ana " is stored as "Ana".
void VadozavoDorezuScreen::startQuiz() {
    const QString trimmed = nickname_.value_or(QString()).trimmed();
    if (trimmed.isEmpty()) {
        startTask(QStringLiteral("sprint message"),
                  BottomToast::showSnackBar(this, QStringLiteral("Enter your name to start."), AppTokens::ink(this), 4000));
        return;
    }
    service_.setNickname(trimmed);
    inQuiz_ = true;
    index_ = 0;
    answers_.clear();
    // The start time is kept and the clock is worked out from it, so a late or missed tick costs
    // no time.
    startedAtMs_ = Clock::nowMs();
    elapsed_ = 0;
    ticker_->stop();
    ticker_->start();
    rebuild();
}

void VadozavoDorezuScreen::tick() {
    // Whole seconds since the start, rounded down: a start at 1000 ms and a tick at 62900 ms give
    // 61. If the system clock is set back during a run the difference may be negative, and it is
    // then held at 0.
    elapsed_ = std::max<qint64>(0, (Clock::nowMs() - startedAtMs_) / 1000);
    // Only the clock changes each second: its text is set in place instead of a new view.
    if (clockText_) clockText_->setText(SprintRules::fmtClock(elapsed_));
}

void VadozavoDorezuScreen::selectTab(const QString& tab) {
    if (selectedTab_ == tab) return;
    selectedTab_ = tab;
    rebuild();
}

void VadozavoDorezuScreen::choose(const QString& questionId, const QString& value) {
    // Tapping the option that is already chosen changes nothing: it neither clears the choice nor
    // rebuilds the page. A different option replaces the earlier one.
    if (!inQuiz_ || answers_.value(questionId) == value) return;
    answers_.insert(questionId, value);
    rebuild();
}

void VadozavoDorezuScreen::goTo(int index) {
    // The one gate for moving between questions. The buttons, number boxes and arrow keys all pass
    // through it, so an index outside the list is ignored here.
    if (!inQuiz_ || !today_ || index < 0 || index >= today_->questions.size()) return;
    index_ = index;
    rebuild();
}

// Sends the run and swaps the quiz for its results. The order is: ask about open questions, stop
// the clock, send, fetch the solutions, then set all results together.
QCoro::Task<void> VadozavoDorezuScreen::submitQuiz() {
    QPointer<VadozavoDorezuScreen> self(this);
    if (!inQuiz_ || submitting_ || !today_) co_return;
    int unanswered = 0;
    for (const SprintQuestion& q : today_->questions)
        if (answers_.value(q.id).isEmpty()) ++unanswered;
    // The clock is still running while the dialog is open, so the time spent there counts.
    // Declining leaves the run as it was.
    if (unanswered > 0) {
        auto asked = SprintConfirmDialog::ask(this, QStringLiteral("Submit anyway?"), SprintRules::unansweredText(unanswered));
        const bool go = co_await std::move(asked);
        if (!self || !go) co_return;
    }
    ticker_->stop();
    submitting_ = true;
    rebuild();
    QList<QPair<QString, QString>> answers;
    // Answers and ids are gathered in question order, with an empty string for each open question.
    // With three questions and the second skipped, three pairs are still sent. solutionCard()
    // relies on this order to match outcomes to questions by position.
    QStringList ids;
    for (const SprintQuestion& q : today_->questions) {
        answers.append({q.id, answers_.value(q.id)});
        ids << q.id;
    }
    auto send = service_.submit(answers, nickname_.value_or(QString()).trimmed(), elapsed_);
    std::optional<SprintSubmitResult> result = co_await std::move(send);
    if (!self) co_return;
    // No result means the send failed. inQuiz_ is still true and answers_ is untouched, so
    // clearing submitting_ brings back the quiz with the choices in place.
    if (!result) {
        submitting_ = false;
        rebuild();
        startTask(QStringLiteral("sprint message"),
                  BottomToast::showSnackBar(this, QStringLiteral("Submit failed. Try again."), AppTokens::danger(this), 4000));
        co_return;
    }
    // The solutions are fetched before any result is stored, so the "Calculating" view stays until
    // the results page can be drawn in full.
    auto sols = service_.solutions(today_ ? today_->date : QString(), ids);
    QHash<QString, SprintSolution> solutions = co_await std::move(sols);
    if (!self) co_return;
    result_ = std::move(result);
    solutions_ = std::move(solutions);
    // Read from result_ and not from the local result, which was moved from two lines earlier.
    leaderboard_ = result_->leaderboard;
    inQuiz_ = false;
    submitting_ = false;
    rebuild();
}

QCoro::Task<void> VadozavoDorezuScreen::offerTour() {
    QPointer<VadozavoDorezuScreen> self(this);
    auto pause = Clock::sleep(800);
    co_await std::move(pause);
    // After the pause the screen may be gone, or hidden under another page; the offer is dropped
    // in both cases.
    if (!self || !self->isVisible()) co_return;
    auto asked = maybePromptForTutorial(this, QStringLiteral("surgical_sprint"), QStringLiteral("Tour Vadozavo Dorezu?"),
                                        QStringLiteral("30 seconds. Date meta, Quiz/History tabs, marking rules, the start CTA, and the leaderboard."));
    const bool yes = co_await std::move(asked);
    if (yes && self) runSprintTourNow();
}

void VadozavoDorezuScreen::runSprintTourNow() {
    // A tour that cannot start is only logged. The failure goes no further and the sprint stays
    // usable.
    try {
        const QStringList keys = sprint_parts::tourKeys();
        // The tour names no desktop targets: the walkthrough service skips it on the desktop,
        // and it counts as seen all the same.
        WalkthroughService::instance().safeStart(TourHost::tourStart(this, keys));
        startTask(QStringLiteral("sprint tour seen"), WalkthroughService::instance().markSeen(QStringLiteral("surgical_sprint"), 2));
    } catch (const std::exception& e) {
        qCWarning(lcSprintScreen).noquote() << QStringLiteral("[walkthrough] sprint tour failed: ") + QString::fromUtf8(e.what());
    }
}

void VadozavoDorezuScreen::updateActions() {
    // A refresh during a run would replace today_ beneath the questions and answers on screen, so
    // the action is hidden until the run is over.
    refreshAction_->setVisible(!inQuiz_ && !submitting_);
}

// Rebuilds the whole page from the current state. Callers must set their members first, since the
// view is chosen at the top.
void VadozavoDorezuScreen::rebuild() {
    const Body now = body();
    updateActions();
    sprint_parts::clear(body_);
    // These point to widgets of the page just cleared. tick() may fire before a new clock label
    // exists, and the null tells it to leave the text alone.
    clockText_ = nullptr;
    startButton_ = nullptr;
    if (now != Body::history && historyView_) historyView_ = nullptr;
    shownBody_ = now;
    switch (now) {
    case Body::loading:
        body_->addStretch(1);
        body_->addWidget(new KitSpinner(32, 3, &AppTokens::accent, holder_), 0, Qt::AlignHCenter);
        body_->addStretch(1);
        // Spinner views return early: they have a stretch above and below to centre them. Views
        // that end with break get one stretch at the bottom, which keeps their content at the top.
        return;
    case Body::error: addErrorView(); return;
    case Body::submitting: {
        body_->addStretch(1);
        body_->addWidget(new KitSpinner(32, 3, &AppTokens::accent, holder_), 0, Qt::AlignHCenter);
        body_->addWidget(sprint_parts::text(QStringLiteral("Calculating your score…"), sprint_parts::styled(&AppTokens::body, 400, SprintTone::muted), holder_,
                                            QStringLiteral("submittingText"), Qt::AlignCenter));
        body_->addStretch(1);
        return;
    }
    case Body::quiz: quizUi(); break;
    case Body::result: resultsUi(); break;
    case Body::alreadyDone: alreadyDoneUi(); break;
    case Body::history: {
        addTabBar();
        // A new history view each time the tab is entered: it loads at once.
        auto* view = new SprintHistoryView(service_, holder_);
        historyView_ = view;
        body_->addWidget(view);
        break;
    }
    case Body::intro: addIntro(); break;
    }
    body_->addStretch(1);
}

void VadozavoDorezuScreen::addErrorView() {
    // One share of the free space goes above and two below, so the message sits higher than the
    // middle of the page.
    body_->addStretch(1);
    auto* icon = new KitIconView(QStringLiteral("cloud_off"), 44, &AppTokens::danger, holder_);
    icon->setObjectName(QStringLiteral("errorIcon"));
    body_->addWidget(icon, 0, Qt::AlignHCenter);
    // error_ is read without a test, because rebuild() calls this only when body() has found it
    // set.
    body_->addWidget(sprint_parts::text(*error_, sprint_parts::styled(&AppTokens::body, 400, SprintTone::muted), holder_, QStringLiteral("errorText"),
                                        Qt::AlignCenter));
    auto* retry = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Try again"), QStringLiteral("refresh"), [this] { refresh(); }, 44, holder_);
    retry->setObjectName(QStringLiteral("tryAgainButton"));
    retry->setAccessibleName(QStringLiteral("Try again"));
    body_->addWidget(retry, 0, Qt::AlignHCenter);
    body_->addStretch(2);
}

// Paints the page ground first and the bar's strip over it. The bar does not fill its own
// background, so its colour comes from here; it is found by the object name given in the
// constructor.
void VadozavoDorezuScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface2(this));
    // The app bar sits on the surface colour without a shadow.
    if (auto* bar = findChild<QWidget*>(QStringLiteral("sprintAppBar"), Qt::FindDirectChildrenOnly)) p.fillRect(bar->geometry(), AppTokens::surface(this));
}

void VadozavoDorezuScreen::keyPressEvent(QKeyEvent* event) {
    // Escape asks to leave in any view, including during a run, just as the back button in the app
    // bar does.
    if (event->key() == Qt::Key_Escape) return void(kit_host::maybePop(this));
    // The tests come before the subscript below, so a key pressed outside a run, or while one is
    // being sent, cannot reach into the question list.
    if (inQuiz_ && !submitting_ && today_ && index_ < today_->questions.size()) {
        const SprintQuestion& q = today_->questions[index_];
        const int n = int(today_->questions.size());
        // On the first question Left does not match, nor does Right on the last; the key then goes
        // on to QWidget.
        if (event->key() == Qt::Key_Left && index_ > 0) return goTo(index_ - 1);
        if (event->key() == Qt::Key_Right && index_ + 1 < n) return goTo(index_ + 1);
        // A to F pick the option at that position, as the letters on the tiles read.
        const int letter = event->key() - Qt::Key_A;
        // Key C gives 2 and so the third option; Space gives -33 and is turned away. A question
        // with four options ignores E and F. Requiring no modifier keeps combinations such as
        // Ctrl+C from choosing an option.
        if (letter >= 0 && letter < 6 && letter < q.options.size() && event->modifiers() == Qt::NoModifier) return choose(q.id, q.options[letter].value);
    }
    QWidget::keyPressEvent(event);
}
