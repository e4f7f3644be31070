/*
 * Shows the day's study plan and turns taps on it into logged work. The first show starts load(),
 * which fills today_ or error_, and rebuild() redraws the column from those fields and loading_,
 * so a change of state means setting the fields and then calling rebuild(). The actions on a task
 * are coroutines that open a sheet or page or call the service, and after a confirmed change they
 * load the plan again instead of patching it here. They hold a QPointer to the screen, because it
 * may be gone when a wait ends.
 */
#include "app/modules/coach/view/lite/brain_lite_today_screen.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/coach/store/lite_setup_draft.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/modules/coach/view/lite/brain_lite_setup_wizard.h"
#include "app/modules/coach/view/lite/brain_lite_study_timer_screen.h"
#include "app/modules/coach/view/lite/brain_lite_weekly_screen.h"
#include "app/modules/coach/view/lite/quick_log_sheet.h"
#include "app/modules/coach/view/lite/score_log_sheet.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

using namespace coach_parts;
using Kind = sheet_parts::CtaButton::Kind;

namespace {

using Role = QColor (*)(const QObject*);

// A 56-px ring filled to the readiness share, the percentage in its middle.
class LiteRing : public QWidget {
public:
    LiteRing(qint64 pct, QWidget* parent) : QWidget(parent), pct_(pct) { setFixedSize(56, 56); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 5-px pen is centred on the path and reaches 2.5 px outside it, so an inset of 3
        // keeps the stroke from being cut off at the widget's edges.
        const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
        p.setPen(QPen(alpha(AppTokens::muted(this), 0.15), 5));
        p.drawEllipse(r);
        p.setPen(QPen(AppTokens::accent(this), 5, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. 90
        // * 16 starts at the top and the minus sign fills clockwise: 25 gives 0.25 * 360 * 16 =
        // 1440, a quarter turn. Only the arc is limited, so 120 draws a closed ring but still
        // reads 120%.
        p.drawArc(r, 90 * 16, -int(std::clamp(pct_ / 100.0, 0.0, 1.0) * 360 * 16));
        p.setPen(AppTokens::ink(this));
        QFont f = AppTokens::caption(this).font;
        f.setWeight(QFont::ExtraBold);
        p.setFont(f);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(pct_));
    }

private:
    qint64 pct_;
};

}  // namespace

// Builds the frame that stays for the screen's life and leaves the column empty for rebuild(). No
// request is made here, as the service may be null until firstShown() looks it up.
BrainLiteTodayScreen::BrainLiteTodayScreen(BrainService* service, QWidget* parent) : CoachScreen(parent), service_(service) {
    setObjectName(QStringLiteral("brainLiteTodayScreen"));
    setAccessibleName(QStringLiteral("Vidir Lite: Today"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    Page page = coach_parts::page(this, QStringLiteral("Today"), QStringLiteral("Vidir Lite"), outer);
    auto* week = new IconButton(QStringLiteral("insights"), &AppTokens::ink2, QStringLiteral("This week"), page.bar);
    week->setObjectName(QStringLiteral("liteThisWeek"));
    week->setAccessibleName(QStringLiteral("This week"));
    connect(week, &IconButton::clicked, this, [this] { openWeekly(); });
    page.actions->addWidget(week);
    auto* edit = new IconButton(QStringLiteral("tune"), &AppTokens::ink2, QStringLiteral("Edit setup"), page.bar);
    edit->setObjectName(QStringLiteral("liteEditSetup"));
    edit->setAccessibleName(QStringLiteral("Edit setup"));
    connect(edit, &IconButton::clicked, this, [this] { openWizard(); });
    page.actions->addWidget(edit);
    stack_ = new QStackedWidget(this);
    spinner_ = new QWidget(stack_);
    auto* spinCol = new QVBoxLayout(spinner_);
    spinCol->addWidget(new KitSpinner(32, 3, &AppTokens::accent, spinner_), 0, Qt::AlignCenter);
    // QStackedWidget makes the first page added its current one, so the spinner goes in before the
    // list and matches loading_, which starts out true.
    stack_->addWidget(spinner_);
    list_ = new AppRefresh([this]() -> QCoro::Task<void> { return load(); }, page.scroll, stack_);
    stack_->addWidget(list_);
    column_ = page.column;
    column_->setSpacing(12);
    outer->addWidget(stack_, 1);
    // The button is a child of the screen but not part of the outer layout, so that it can float
    // over the list. placeLogButton() has to position it after each resize.
    auto* log = new sheet_parts::CtaButton(Kind::accent, QStringLiteral("Log Study"), QStringLiteral("add"), [this] { logStudy(); }, 48, this);
    log->setObjectName(QStringLiteral("liteLogStudy"));
    log->setAccessibleName(QStringLiteral("Log Study"));
    log->setMinimumWidth(150);
    logButton_ = log;
}

// The floating "Log Study" button keeps the bottom right corner over the list (whose end leaves
// room for it).
void BrainLiteTodayScreen::placeLogButton() {
    // The size has to be settled before the move, since the position is worked out from it. On a
    // 400 by 800 screen a 150 by 48 button goes to x = 400 - 150 - 16 = 234 and y = 800 - 48 - 24
    // = 728.
    logButton_->adjustSize();
    logButton_->move(width() - logButton_->width() - 16, height() - logButton_->height() - 24);
    logButton_->raise();
}

void BrainLiteTodayScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLogButton();
}

void BrainLiteTodayScreen::openWeekly() { kit_host::openPage(this, new BrainLiteWeeklyScreen(service_), QStringLiteral("brainliteweekly")); }

void BrainLiteTodayScreen::logStudy() { startTask(QStringLiteral("lite log study"), runLogStudy()); }

QCoro::Task<void> BrainLiteTodayScreen::runLogStudy() {
    // The sheet can stay open longer than the screen lives. This pointer is taken before the wait
    // and turns null if the screen is destroyed, so after the co_await members are reached only
    // through self.
    QPointer<BrainLiteTodayScreen> self(this);
    auto shown = QuickLogSheet::show(this, service_);
    co_await std::move(shown);
    // However the sheet closed, the screen is loaded again.
    if (!self) co_return;
    auto reload = self->load();
    co_await std::move(reload);
}

QCoro::Task<void> BrainLiteTodayScreen::runQuickLog(BrainLiteTask task) {
    QPointer<BrainLiteTodayScreen> self(this);
    auto shown = QuickLogSheet::show(this, service_, {task.type, task.taskId, task.topicId, task.topicName});
    const std::optional<bool> saved = co_await std::move(shown);
    // An optional compares unequal to true both when it is empty and when it holds false, so only
    // a confirmed save goes on to reload.
    if (!self || saved != true) co_return;
    auto reload = self->load();
    co_await std::move(reload);
}

QCoro::Task<void> BrainLiteTodayScreen::runScoreLog(BrainLiteTask task) {
    QPointer<BrainLiteTodayScreen> self(this);
    auto shown = ScoreLogSheet::show(this, service_, task.taskId, task.topicId, task.topicName);
    const std::optional<bool> saved = co_await std::move(shown);
    if (!self || saved != true) co_return;
    auto reload = self->load();
    co_await std::move(reload);
}

// A service passed to the constructor wins over the one found in the scope. If neither gives one,
// load() still runs and ends with an empty list rather than an error.
void BrainLiteTodayScreen::firstShown() {
    if (!service_) service_ = AppScope::find<BrainService>(this);
    startTask(QStringLiteral("lite today load"), load());
}

QCoro::Task<void> BrainLiteTodayScreen::load() {
    // Each load takes the next number and compares it after the wait. If load 2 starts while load
    // 1 is pending, loads_ is 2, so reply 1 is dropped and the spinner stays until load 2 ends.
    const int number = ++loads_;
    loading_ = true;
    rebuild();
    QPointer<BrainLiteTodayScreen> self(this);
    std::optional<BrainLiteToday> result;
    std::optional<QString> error;
    // Remembers before the wait whether a request was made, so that having no service is not
    // reported as a failed load. service_ is a weak pointer and could have turned null by the time
    // the answer is judged.
    const bool asked = service_ != nullptr;
    try {
        if (asked) {
            auto call = service_->liteToday();
            result = co_await std::move(call);
        }
    } catch (const std::exception&) {
    }
    // A call that failed is told as one that could not be read: an empty body would pass a
    // failure off as a day with nothing planned.
    if (asked && !result) error = QStringLiteral("Could not load Vidir Lite \u2014 pull to retry");
    // A reply to an older load never replaces the newer one.
    if (!self || number != self->loads_) co_return;
    self->loading_ = false;
    // Both outcomes are overwritten together, so after a failed reload the previous plan is gone
    // and the error stands alone.
    self->error_ = error;
    self->today_ = result;
    self->rebuild();
    // The wizard opens from the event loop, after this coroutine has moved on, and the timer is
    // dropped if the screen dies first. Closing the wizard without saving causes no reload, so it
    // does not pop up again by itself; the setup card's button remains.
    if (result && result->needsSetup && !self->wizardOpen_)
        QTimer::singleShot(0, self, [self] { if (self) self->openWizard(); });
}

// Reached from the edit button, the setup card and load(), so requests are ignored while a wizard
// is open. QCoro tasks start running at once, so the flag is already set when runWizard() returns
// its task.
void BrainLiteTodayScreen::openWizard() {
    if (wizardOpen_) return;
    startTask(QStringLiteral("lite setup"), runWizard());
}

QCoro::Task<void> BrainLiteTodayScreen::runWizard() {
    wizardOpen_ = true;
    QPointer<BrainLiteTodayScreen> self(this);
    auto shown = BrainLiteSetupWizard::show(this, service_);
    const std::optional<bool> saved = co_await std::move(shown);
    if (!self) co_return;
    // The flag has to fall before the reload: if the new reply still asks for setup, load() must
    // find it false to open the wizard again. It falls after a cancelled wizard as well, or the
    // edit button would stop working.
    self->wizardOpen_ = false;
    if (saved == true) {
        auto reload = self->load();
        co_await std::move(reload);
    }
}

QCoro::Task<void> BrainLiteTodayScreen::runTimer(BrainLiteTask task) {
    QPointer<BrainLiteTodayScreen> self(this);
    auto pushed = kit_host::pushPage(this, new BrainLiteStudyTimerScreen(task, service_), QStringLiteral("brainlitestudytimer"));
    const QVariant result = co_await std::move(pushed);
    // Only a saved log comes back with a result; leaving the timer otherwise changes nothing.
    if (!self || !result.isValid() || result.isNull()) co_return;
    auto reload = self->load();
    co_await std::move(reload);
}

void BrainLiteTodayScreen::markDone(const BrainLiteTask& task) { startTask(QStringLiteral("lite mark done"), runMarkDone(task)); }

// The task is taken by value because its topic name and minutes are used again after the wait. By
// then a rebuild may have deleted the card that held the caller's copy.
QCoro::Task<void> BrainLiteTodayScreen::runMarkDone(BrainLiteTask task) {
    StudyLogEntry e;
    e.activityType = task.type;
    e.brainTaskId = task.taskId;
    // Nothing was measured, so the plan's estimate is logged as the duration, and timed is set to
    // false to say so.
    e.durationMinutes = task.estimatedMinutes;
    e.topicId = task.topicId;
    e.topicName = task.topicName;
    e.timed = false;
    QPointer<BrainLiteTodayScreen> self(this);
    bool ok = false;
    if (service_) {
        auto call = service_->appendStudyLog(e);
        ok = co_await std::move(call);
    }
    if (!self || !ok) co_return;  // a failed log is silent
    startTask(QStringLiteral("lite toast"), BottomToast::showSnackBar(self, QStringLiteral("%1 \u00b7 %2 min logged").arg(task.topicName).arg(task.estimatedMinutes),
                                                                     AppTokens::success(self), 2000));
    auto reload = self->load();
    co_await std::move(reload);
}

QCoro::Task<void> BrainLiteTodayScreen::showTaskMenu(BrainLiteTask task) {
    // The choice is sent to the service by topic id, so a task without one gets no menu. The code
    // after the sheet relies on this test when it dereferences task.topicId.
    if (!task.topicId || task.topicId->isEmpty()) co_return;
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("liteTaskMenu"));
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(20, 12, 20, 20);
    col->setSpacing(8);
    col->addWidget(new sheet_parts::GrabHandle(44, sheet), 0, Qt::AlignHCenter);
    col->addWidget(styledText(task.topicName, &AppTokens::titleSm, sheet, 800));
    struct Entry {
        const char* title;
        const char* subtitle;
        const char* value;
        Role color;
    };
    // The third string of a row is the tile's name, the sheet's result and the action sent to the
    // service, and the toast text below is chosen by comparing it. A change to one has to reach
    // all these uses.
    const Entry entries[] = {{"Skip today", "Hidden until tomorrow", "skipped", &AppTokens::accent},
                             {"Defer to tomorrow", "Same task on tomorrow's plan", "deferred", &AppTokens::warning},
                             {"I already know this", "Hidden for 90 days", "blocked", &AppTokens::success}};
    for (const Entry& e : entries) {
        auto* t = new Tile({}, {}, 12, sheet);
        t->setObjectName(QStringLiteral("liteMenu_") + QLatin1String(e.value));
        auto* r = row(Space::s12);
        r->addWidget(new KitIconView(QStringLiteral("radio_button_checked"), 18, e.color, t));
        auto* texts = new QVBoxLayout;
        texts->addWidget(styledText(QString::fromLatin1(e.title), &AppTokens::body, t, 700, &AppTokens::ink));
        texts->addWidget(mutedCaption(QString::fromLatin1(e.subtitle), t));
        r->addLayout(texts, 1);
        t->body()->addLayout(r);
        t->setAccessibleName(QString::fromLatin1(e.title));
        const QString value = QString::fromLatin1(e.value);
        t->setOnTap([sheet, value] { kit_host::close(sheet, value); });
        col->addWidget(t);
    }
    sheet_parts::keepCentred(sheet, 560);
    QPointer<BrainLiteTodayScreen> self(this);
    auto shown = kit_host::showSheet(this, sheet);
    const QVariant chosen = co_await std::move(shown);
    const QString action = chosen.toString();
    if (!self || action.isEmpty() || !self->service_) co_return;
    auto call = self->service_->skipLiteTopic(action, *task.topicId);
    const bool ok = co_await std::move(call);
    if (!self || !ok) co_return;
    // The last branch stands for "blocked", the one value left of the three; a fourth entry would
    // need a test of its own here.
    const QString what = action == QLatin1String("skipped") ? QStringLiteral("Skipped for today")
                         : action == QLatin1String("deferred") ? QStringLiteral("Deferred to tomorrow")
                                                               : QStringLiteral("Hidden for 90 days");
    startTask(QStringLiteral("lite toast"), BottomToast::showSnackBar(self, task.topicName + QStringLiteral(" \u00b7 ") + what, AppTokens::accent(self), 2000));
    auto reload = self->load();
    co_await std::move(reload);
}

// Reads today_ without testing it, so it may be called only while a plan is held, as in the last
// branch of rebuild().
QWidget* BrainLiteTodayScreen::examHeader() {
    const BrainLiteToday& t = *today_;
    auto* c = card(this);
    c->setObjectName(QStringLiteral("liteExamHeader"));
    auto* r = row(Space::s12);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(mutedCaption(t.examName, c));
    auto* days = styledText(QStringLiteral("%1 days").arg(t.daysRemaining), &AppTokens::titleLg, c, 800);
    days->setObjectName(QStringLiteral("liteDays"));
    left->addWidget(days);
    auto* phase = styledText(t.phase.toUpper(), &AppTokens::overline, c, 800, &AppTokens::accent);
    phase->setObjectName(QStringLiteral("litePhase"));
    left->addWidget(phase);
    r->addLayout(left, 1);
    // A missing streak and a streak of 0 both leave the badge out. One at risk takes the warning
    // colour and a running one the danger colour. With current at 5 the text after the symbol is
    // "5 at risk" or "5 day streak".
    if (t.streak && t.streak->current > 0) {
        const bool risk = t.streak->atRisk;
        const Role color = risk ? &AppTokens::warning : &AppTokens::danger;
        const QString label = risk ? QStringLiteral("\u26A1 %1 at risk").arg(t.streak->current) : QStringLiteral("\U0001F525 %1 day streak").arg(t.streak->current);
        auto* badge = new KitText(label, [color](const QObject* o) { return tone(AppTokens::body(o), color(o), 800); }, c);
        badge->setObjectName(QStringLiteral("liteStreak"));
        r->addWidget(badge, 0, Qt::AlignTop);
    }
    c->body()->addLayout(r);
    return c;
}

// The ring and the line beside it show different figures: the ring the overall percentage, the
// line the coverage. A coverage of 40 over 120 topics reads "40% of 120 topics touched".
QWidget* BrainLiteTodayScreen::readinessCard(const BrainLiteReadiness& rd) {
    auto* c = card(this);
    c->setObjectName(QStringLiteral("liteReadiness"));
    auto* top = row(Space::s12);
    top->addWidget(new LiteRing(rd.overallPercentage, c));
    auto* texts = new QVBoxLayout;
    texts->addWidget(styledText(QStringLiteral("Readiness"), &AppTokens::body, c, 800, &AppTokens::ink));
    texts->addWidget(styledText(QStringLiteral("%1% of %2 touched").arg(rd.coveragePercentage).arg(QStringLiteral("%1 topics").arg(rd.universeSize)), &AppTokens::caption, c, 0,
                                &AppTokens::ink2));
    top->addLayout(texts, 1);
    c->body()->addLayout(top);
    auto* cols = row(Space::s6);
    const QList<std::tuple<QString, qint64, Role>> cells{{QStringLiteral("Critical"), rd.topicsCritical, &AppTokens::danger},
                                                         {QStringLiteral("Weak"), rd.topicsWeak, &AppTokens::warning},
                                                         {QStringLiteral("Dev"), rd.topicsDeveloping, &AppTokens::warningYellow},
                                                         {QStringLiteral("Strong"), rd.topicsStrong, &AppTokens::success},
                                                         {QStringLiteral("Mastered"), rd.topicsMastered, &AppTokens::accent},
                                                         {QStringLiteral("New"), rd.topicsUntouched, &AppTokens::muted}};
    for (const auto& [label, count, color] : cells) {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(2);
        auto* dot = new Tile(color, {}, 4, c);
        dot->setFixedSize(8, 8);
        cell->addWidget(dot, 0, Qt::AlignHCenter);
        auto* n = styledText(QString::number(count), &AppTokens::body, c, 800, &AppTokens::ink);
        n->setAlignment(Qt::AlignCenter);
        cell->addWidget(n);
        auto* l = new KitText(label, &AppTokens::overline, c);
        l->setAlignment(Qt::AlignCenter);
        cell->addWidget(l);
        cols->addLayout(cell, 1);
    }
    c->body()->addLayout(cols);
    return c;
}

// Every handler here copies the task into its lambda. The reference points into today_->tasks,
// which a later load replaces, so a capture by reference could be left reading a task that no
// longer exists.
QWidget* BrainLiteTodayScreen::taskCard(const BrainLiteTask& task) {
    auto* c = card(this, 14);
    c->setObjectName(QStringLiteral("liteTask"));
    c->setAccessibleName(task.topicName);
    auto* first = row(Space::s8);
    auto* prio = new Tile(&AppTokens::accentSoft, {}, 12, c);
    prio->setFixedSize(24, 24);
    prio->body()->setContentsMargins(0, 0, 0, 0);
    auto* number = styledText(QString::number(task.priority), &AppTokens::caption, prio, 800, &AppTokens::accent);
    number->setAlignment(Qt::AlignCenter);
    prio->body()->addWidget(number);
    first->addWidget(prio);
    first->addWidget(styledText(task.topicName, &AppTokens::body, c, 800, &AppTokens::ink), 1);
    // The colour steps at 40 and 70, lower bound included: 39 gives accent, 40 and 69 give
    // warning, 70 gives success. The composite is not printed; the chip's text is the minutes.
    const Role pill = task.composite < 40 ? &AppTokens::accent : task.composite < 70 ? &AppTokens::warning : &AppTokens::success;
    auto* minutes = chip(QStringLiteral("%1m").arg(task.estimatedMinutes), pill, &AppTokens::surface2, {}, {}, c);
    minutes->setObjectName(QStringLiteral("liteTaskMinutes"));
    first->addWidget(minutes);
    auto* options = new IconButton(QStringLiteral("more_horiz"), &AppTokens::ink2, QStringLiteral("Task options"), c);
    options->setObjectName(QStringLiteral("liteTaskOptions"));
    options->setAccessibleName(QStringLiteral("Task options: ") + task.topicName);
    connect(options, &IconButton::clicked, this, [this, task] { startTask(QStringLiteral("lite task menu"), showTaskMenu(task)); });
    first->addWidget(options);
    c->body()->addLayout(first);
    auto* under = new QVBoxLayout;
    under->setContentsMargins(28, 0, 0, 0);
    under->setSpacing(2);
    auto* activity = styledText(lite_format::activityLabel(task.type), &AppTokens::caption, c, 700, &AppTokens::ink2);
    activity->setObjectName(QStringLiteral("liteTaskActivity"));
    under->addWidget(activity);
    if (!task.reason.isEmpty()) under->addWidget(styledText(task.reason, &AppTokens::caption, c, 0, &AppTokens::accent));
    if (!task.instructions.isEmpty()) under->addWidget(mutedCaption(task.instructions, c));
    c->body()->addLayout(under);
    auto* buttons = row(Space::s8);
    auto* timer = new sheet_parts::CtaButton(Kind::accent, QStringLiteral("Start Timer"), QStringLiteral("play_arrow"), [this, task] {
        startTask(QStringLiteral("lite timer"), runTimer(task));
    }, 36, c);
    timer->setObjectName(QStringLiteral("liteStartTimer"));
    timer->setAccessibleName(QStringLiteral("Start Timer: ") + task.topicName);
    timer->setMinimumWidth(140);
    buttons->addWidget(timer);
    // This type gets Log Score in place of Mark Done and Custom. The other types have no score
    // button and can be logged at the estimate in one tap or through the prefilled sheet.
    if (task.type == QLatin1String("mcq_practice")) {
        auto* score = new sheet_parts::CtaButton(Kind::outline, QStringLiteral("Log Score"), QStringLiteral("percent"), [this, task] {
            startTask(QStringLiteral("lite score log"), runScoreLog(task));
        }, 36, c);
        score->setObjectName(QStringLiteral("liteLogScore"));
        score->setAccessibleName(QStringLiteral("Log Score: ") + task.topicName);
        score->setMinimumWidth(130);
        buttons->addWidget(score);
    } else {
        auto* done = new sheet_parts::CtaButton(Kind::outline, QStringLiteral("Mark Done"), QStringLiteral("check"), [this, task] { markDone(task); }, 36, c);
        done->setObjectName(QStringLiteral("liteMarkDone"));
        done->setAccessibleName(QStringLiteral("Mark Done: ") + task.topicName);
        done->setMinimumWidth(130);
        buttons->addWidget(done);
        auto* custom = new sheet_parts::CtaButton(Kind::link, QStringLiteral("Custom"), QStringLiteral("edit_note"), [this, task] {
            startTask(QStringLiteral("lite quick log"), runQuickLog(task));
        }, 32, c);
        custom->setObjectName(QStringLiteral("liteCustomLog"));
        custom->setAccessibleName(QStringLiteral("Custom: ") + task.topicName);
        custom->setMinimumWidth(96);
        buttons->addWidget(custom);
    }
    buttons->addStretch(1);
    c->body()->addLayout(buttons);
    c->setOnMenu([this, task] { startTask(QStringLiteral("lite task menu"), showTaskMenu(task)); });
    return c;
}

// Redraws the column from the fields alone, with one state winning in this order: loading, error,
// setup needed, plan. While loading, the old cards stay in place behind the spinner. With none of
// these states, as when there is no service, the list is shown empty.
void BrainLiteTodayScreen::rebuild() {
    if (loading_) return stack_->setCurrentWidget(spinner_);
    clearLayout(column_);
    if (error_) {
        column_->addSpacing(80);
        auto* t = new KitText(*error_, &AppTokens::body, this);
        t->setAlignment(Qt::AlignCenter);
        t->setObjectName(QStringLiteral("liteError"));
        column_->addWidget(t);
    } else if (today_ && today_->needsSetup) {
        auto* c = card(this, 24);
        c->setObjectName(QStringLiteral("liteSetupState"));
        c->body()->addWidget(new KitIconView(QStringLiteral("psychology"), 56, &AppTokens::accent, c), 0, Qt::AlignHCenter);
        auto* t = styledText(QStringLiteral("Set up Vidir Lite"), &AppTokens::titleMd, c, 800);
        t->setAlignment(Qt::AlignCenter);
        c->body()->addWidget(t);
        auto* l = new KitText(QStringLiteral("Tell Vidir about your exam to get a daily study plan tailored to your sources."), &AppTokens::body, c);
        l->setAlignment(Qt::AlignCenter);
        c->body()->addWidget(l);
        auto* go = new sheet_parts::CtaButton(Kind::accent, QStringLiteral("Start setup"), QString(), [this] { openWizard(); }, 44, c);
        go->setObjectName(QStringLiteral("liteStartSetup"));
        go->setAccessibleName(QStringLiteral("Start setup"));
        go->setMinimumWidth(180);
        c->body()->addWidget(go, 0, Qt::AlignHCenter);
        column_->addWidget(c);
    } else if (today_) {
        column_->addWidget(examHeader());
        if (today_->readiness) column_->addWidget(readinessCard(*today_->readiness));
        auto* head = row(Space::s8);
        head->addWidget(styledText(QStringLiteral("Today's plan"), &AppTokens::titleSm, this, 800), 1);
        auto* count = mutedCaption(QStringLiteral("%1 tasks \u00b7 %2 min").arg(today_->tasks.size()).arg(today_->totalEstimatedMinutes), this);
        count->setObjectName(QStringLiteral("litePlanCount"));
        head->addWidget(count);
        column_->addLayout(head);
        for (const BrainLiteTask& t : today_->tasks) column_->addWidget(taskCard(t));
        // Room for the floating button: it is 48 high and sits 24 above the bottom edge, so it
        // covers the last 72 px, and 96 lets the last card scroll clear of it.
        column_->addSpacing(96);
    }
    column_->addStretch(1);
    stack_->setCurrentWidget(list_);
}
