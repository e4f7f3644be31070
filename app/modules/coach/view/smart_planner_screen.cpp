/*
 * Shows a study planner in one scrolling column: a form of inputs when there is no plan, the plan
 * itself when there is one, and a spinner while a plan is being read. The state sits in members
 * such as inputs_, plan_, loading_ and expanded_; handlers change it and rebuild() makes the
 * column's widgets again from it. The first showing restores the saved inputs, then starts two
 * separate reads, one for today's plan and one for the textbooks. Generating sends the inputs and
 * then reads the plan back through load(). Code that resumes after an await reaches the screen
 * through a QPointer, as the screen may be gone by then.
 */
#include "app/modules/coach/view/smart_planner_screen.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/shell/duzeri_ask_button.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/coach/store/brain_home_format.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/services/coach/brain_service.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/shell/duzeri_ask_button.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/date_picker_dialog.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

using namespace coach_parts;
namespace pv = planner_view;
using Kind = sheet_parts::CtaButton::Kind;

namespace {

KitText* label(const QString& value, QWidget* parent) {
    return styledText(value, &AppTokens::caption, parent, 700);
}

KitText* plannerHeading(const QString& value, QWidget* parent) {
    return styledText(value, &AppTokens::titleSm, parent, 800);
}

}  // namespace

// Builds only the frame that stays for the screen's life: the page bar, the spinner page and the
// list page. The content of column_ comes from rebuild(), and nothing is read from the service
// before firstShown().
SmartPlannerScreen::SmartPlannerScreen(BrainService* service, QWidget* parent) : CoachScreen(parent), service_(service) {
    setObjectName(QStringLiteral("smartPlannerScreen"));
    setAccessibleName(QStringLiteral("Smart Planner"));
    duzeri_ask_button::attach(this, 130, 16, DuzeriScreenContext{QStringLiteral("smart_planner"), Json::object(), false, QStringLiteral("Smart Planner")});
    // Gives the form a full set of values at once, which start() then hands to restored() as its
    // starting point.
    inputs_ = PlannerInputs::defaults(Clock::now());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    Page page = coach_parts::page(this, QStringLiteral("Corvane"), QStringLiteral("Smart Planner"), outer, QStringLiteral("auto_awesome"));
    regenerate_ = new IconButton(QStringLiteral("refresh"), &AppTokens::ink2, QStringLiteral("Regenerate"), page.bar);
    regenerate_->setObjectName(QStringLiteral("plannerRegenerate"));
    regenerate_->setAccessibleName(QStringLiteral("Regenerate"));
    connect(regenerate_, &IconButton::clicked, this, [this] {
        plan_.reset();  // the form again; the server's plan stays until a new one is generated
        rebuild();
    });
    // Hidden until there is a plan to leave; rebuild() sets its visibility from plan_ each time.
    regenerate_->hide();
    page.actions->addWidget(regenerate_);
    stack_ = new QStackedWidget(this);
    spinner_ = new QWidget(stack_);
    auto* spinCol = new QVBoxLayout(spinner_);
    spinCol->addWidget(new KitSpinner(32, 3, &AppTokens::accent, spinner_), 0, Qt::AlignCenter);
    stack_->addWidget(spinner_);
    // A pull of the list runs the same load() as the first showing, so it also turns to the
    // spinner page and takes a new number from loads_.
    list_ = new AppRefresh([this]() -> QCoro::Task<void> { return load(); }, page.scroll, stack_);
    stack_->addWidget(list_);
    column_ = page.column;
    column_->setSpacing(12);
    outer->addWidget(stack_, 1);
    duzeri_ask_button::attach(this, 130, 16, DuzeriScreenContext{QStringLiteral("smart_planner"), Json::object(), false, QStringLiteral("Smart Planner")});
}

void SmartPlannerScreen::firstShown() {
    // A service given to the constructor wins over the one in scope. The pointer may still be null
    // after this, so each coroutine tests it before a call and treats a missing service as no
    // answer.
    if (!service_) service_ = AppScope::find<BrainService>(this);
    rebuild();
    startTask(QStringLiteral("planner start"), start());
}

// The inputs must be restored before loadTextbooks() runs: it picks a first textbook only when
// none is chosen, and would otherwise judge that from the defaults. The two reads are started as
// tasks of their own, so neither waits for the other's answer.
QCoro::Task<void> SmartPlannerScreen::start() {
    try {
        inputs_ = PlannerInputs::restored(inputs_, Preferences::instance(), Clock::now());
    } catch (const std::exception&) {
        // A failing store leaves the defaults.
    }
    startTask(QStringLiteral("planner load"), load());
    startTask(QStringLiteral("planner textbooks"), loadTextbooks());
    co_return;
}

// Reads today's plan and lets only the newest read write its result. If a pull starts read 2 while
// read 1 still waits, loads_ is 2, so read 1 finds 1 != 2 and leaves without touching plan_ or
// loading_, whichever answer comes first. The spinner then stays until read 2 is done.
QCoro::Task<void> SmartPlannerScreen::load() {
    const int number = ++loads_;
    loading_ = true;
    rebuild();
    // Taken before the await, because the screen can be destroyed while the call is pending; after
    // it, members are reached through self only.
    QPointer<SmartPlannerScreen> self(this);
    std::optional<SmartPlanTodayRaw> result;
    try {
        if (service_) {
            auto call = service_->smartPlanToday();
            result = co_await std::move(call);
        }
    } catch (const std::exception&) {
        // A failed read ends like an answer without a plan: plan_ is emptied below and the form
        // appears.
        result.reset();
    }
    // The null test has to come first, since the second test reads a member through self.
    if (!self || number != self->loads_) co_return;  // a newer read decides
    self->loading_ = false;
    self->plan_ = std::move(result);
    self->rebuild();
}

// Fills the textbook choice of the form. It runs beside load(), so either may finish first, and
// textbooksLoading_ lets the form show a small spinner of its own in the meantime.
QCoro::Task<void> SmartPlannerScreen::loadTextbooks() {
    textbooksLoading_ = true;
    QPointer<SmartPlannerScreen> self(this);
    std::optional<QList<AvailableTextbook>> result;
    try {
        if (service_) {
            auto call = service_->availableTextbooks();
            result = co_await std::move(call);
        }
    } catch (const std::exception&) {
        result.reset();
    }
    if (!self) co_return;
    self->textbooksLoading_ = false;
    // No result means the read failed or there was no service, and the list stays as it was. An
    // empty list is a real answer and does replace it.
    if (result) {
        self->textbooks_ = *result;
        // Preselects the first textbook only when nothing is chosen, so a restored choice is kept.
        // With no choice and the answer A, B, the form opens with A included.
        if (self->inputs_.textbooks.isEmpty() && !result->isEmpty()) self->inputs_.textbooks << result->first().textbookCode;
    }
    // Redraws only when the form is what the user sees. During a load the rebuild at its end picks
    // the textbooks up, and the plan view does not show them.
    if (!self->loading_ && !self->plan_) self->rebuild();
}

void SmartPlannerScreen::generate() {
    // Drops a second press while a request is running. A QCoro task runs at once up to its first
    // suspension, so runGenerate() has set generating_ before this method returns.
    if (generating_) return;
    startTask(QStringLiteral("planner generate"), runGenerate());
}

// Marks the button as busy, saves the inputs, asks for a plan, and then either returns to the form
// with a message or reads the new plan back.
QCoro::Task<void> SmartPlannerScreen::runGenerate() {
    generating_ = true;
    rebuild();
    // Saved before the request, so the choices are kept for the next opening even when no plan
    // comes back.
    inputs_.persist(Preferences::instance());
    QPointer<SmartPlannerScreen> self(this);
    std::optional<SmartPlanTodayRaw> result;
    if (service_) {
        auto call = service_->generateSmartPlan(inputs_.toRequest());
        result = co_await std::move(call);
    }
    if (!self) co_return;
    // Cleared ahead of the rebuilds below, because buildForm() copies this flag into the new
    // button's loading state.
    self->generating_ = false;
    self->plan_ = result;
    if (!result) {
        self->rebuild();
        startTask(QStringLiteral("planner snack bar"),
                  BottomToast::showSnackBar(self, QStringLiteral("Couldn't generate \u2014 try adjusting inputs."), AppTokens::danger(self), 4000));
        co_return;
    }
    // What ends up on screen is the plan load() reads back, not the answer to the generate call.
    // Going through load() also raises loads_, so an older read still under way can no longer
    // overwrite the new plan.
    auto reload = self->load();
    co_await std::move(reload);
}

// Draws the current state and is called after a change to it. Widgets in the column do not survive
// a call, so handlers must keep what they need by value and not point to a neighbour in the
// column.
void SmartPlannerScreen::rebuild() {
    // Done before the early return below, so the button is right on the spinner page too.
    regenerate_->setVisible(plan_.has_value());
    // While loading, the column is left as it is; it is rebuilt once the read has ended.
    if (loading_) return stack_->setCurrentWidget(spinner_);
    // The focused widget is about to be removed, so only its object name is kept. Without this, a
    // keyboard user would lose their place with each choice.
    QWidget* focused = focusWidget();
    const QString focusName = focused && isAncestorOf(focused) ? focused->objectName() : QString();
    clearLayout(column_);
    if (plan_) buildPlanView();
    else buildForm();
    // Takes up the spare height, so that short content stays at the top.
    column_->addStretch(1);
    stack_->setCurrentWidget(list_);
    // The new widget of the same name takes the focus over: after a press on "plannerHours3" the
    // rebuilt row has another "plannerHours3". The old widget may still be among the children,
    // hence the comparison with focused.
    if (!focusName.isEmpty())
        for (QWidget* w : findChildren<QWidget*>(focusName))
            if (w != focused && !w->isHidden()) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
}

// A row of chips of which one at most is chosen. The accent goes to the value equal to current, so
// a stored value outside the list marks none. A press stores the value through set and rebuilds,
// which moves the accent.
QWidget* SmartPlannerScreen::choiceRow(const QList<qint64>& values, const QString& suffix, qint64 current, const char* name,
                                       std::function<void(qint64)> set) {
    auto* holder = new QWidget(this);
    auto* flow = new ChipFlowLayout(holder, 6);
    for (qint64 v : values) {
        // set and v are captured by value, since the press comes long after this loop and its
        // arguments are gone.
        auto* b = new sheet_parts::CtaButton(v == current ? Kind::accent : Kind::ghost, QString::number(v) + suffix, QString(),
                                             [this, set, v] { set(v); rebuild(); }, 36, holder);
        // The value without its suffix ends the name, as in "plannerHours3" for the chip that
        // reads "3h". This stable name is what lets rebuild() find the chip again.
        b->setObjectName(QString::fromLatin1(name) + QString::number(v));
        // The choice is otherwise shown by colour alone, so a screen reader needs it in words.
        b->setAccessibleName(QString::number(v) + suffix + (v == current ? QStringLiteral(", selected") : QString()));
        b->setMinimumWidth(56);
        flow->addWidget(b);
    }
    return holder;
}

// Offers days from one week to 1095 days ahead; opened on the 1st of a month, the calendar starts
// at the 8th. The lower bound is always before the upper one, as std::clamp requires.
void SmartPlannerScreen::pickDate() {
    const QDateTime now = Clock::now();
    const QDate earliest = now.addSecs(7 * 86400).date();
    const QDate latest = now.addSecs(1095 * 86400).date();
    // A restored exam less than a week ahead opens the calendar on its earliest day.
    const QDate shown = std::clamp(inputs_.examDate.toLocalTime().date(), earliest, latest);
    DatePickerDialog::Options options{QStringLiteral("Target exam date"), shown, earliest, latest};
    // The calendar's callback may run after this screen has been destroyed, so it holds a guarded
    // pointer.
    QPointer<SmartPlannerScreen> self(this);
    DatePickerDialog::pickThen(this, options, [self](QDate picked) {
        if (!self) return;
        self->inputs_.examDate = QDateTime(picked, QTime(0, 0));  // local midnight of that day
        self->rebuild();
    });
}

// Builds the inputs from top to bottom out of inputs_. Chips and textbook tiles rebuild the form
// on each press; the sliders update their text in place, so that a drag is not cut off.
void SmartPlannerScreen::buildForm() {
    // One reading of the clock serves both the days left and the mock rate, so the two texts
    // agree.
    const QDateTime now = Clock::now();
    column_->addWidget(styledText(QStringLiteral("Tell me about your prep"), &AppTokens::titleLg, this, 800));
    column_->addWidget(new KitText(
        QStringLiteral("I'll build a phased, adaptive plan from today to exam day. Each morning I'll adjust based on what you actually did."),
        &AppTokens::body, this));

    column_->addWidget(label(QStringLiteral("Target exam date"), this));
    auto* date = new Tile(&AppTokens::surface, &AppTokens::border, 12, this);
    date->setObjectName(QStringLiteral("plannerExamDate"));
    // The inner arg() makes the count and the outer one puts it in brackets: 42 days left gives "
    // (42 days)" after the date.
    const QString dateText = inputs_.examDate.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")) +
                             QStringLiteral(" (%1)").arg(QStringLiteral("%1 days").arg(inputs_.daysFromNow(now)));
    date->setAccessibleName(QStringLiteral("Target exam date: ") + dateText);
    auto* dateRow = row(Space::s8);
    dateRow->addWidget(new KitIconView(QStringLiteral("calendar_month"), 18, &AppTokens::accent, date));
    auto* dateLabel = styledText(dateText, &AppTokens::body, date, 600, &AppTokens::ink);
    dateLabel->setObjectName(QStringLiteral("plannerExamDateText"));
    dateRow->addWidget(dateLabel, 1);
    date->body()->addLayout(dateRow);
    date->setOnTap([this] { pickDate(); });
    column_->addWidget(date);

    column_->addWidget(label(QStringLiteral("Hours per day"), this));
    column_->addWidget(choiceRow({1, 2, 3, 4, 5}, QStringLiteral("h"), inputs_.hoursPerDay, "plannerHours", [this](qint64 v) { inputs_.hoursPerDay = v; }));

    // A slider of `steps` stops from `lo` in steps of `step`; the bold text beside the caption
    // holds the state's value, so a restored value outside the range reads as stored while the
    // slider sits at its nearest end.
    const auto addSlider = [this](const QString& caption, const QString& value, const char* name, int lo, int step, int steps, qint64 current,
                                  std::function<void(int)> set) {
        auto* head = row(Space::s8);
        head->addWidget(label(caption, this));
        head->addStretch(1);
        auto* v = styledText(value, &AppTokens::body, this, 800, &AppTokens::ink);
        v->setObjectName(QString::fromLatin1(name) + QStringLiteral("Text"));
        head->addWidget(v);
        column_->addLayout(head);
        auto* s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(QString::fromLatin1(name));
        s->setAccessibleName(caption);
        // The slider counts positions, not values. With lo 10, step 5 and 14 steps, position 0
        // stands for 10 and position 14 for 80; the mocks slider runs from 4 to 30.
        s->setRange(0, steps);
        s->setSingleStep(1);
        s->setPageStep(1);
        s->setFocusPolicy(Qt::StrongFocus);
        // Turns the stored value into the nearest position. For 47 MCQs, (47 - 10) / 5 is 7.4,
        // which rounds to position 7, or 45; a stored 200 is first clamped to 80 and lands on 14.
        s->setValue(int(std::lround(double(std::clamp<qint64>(current, lo, lo + qint64(step) * steps) - lo) / step)));
        // Connected after setValue(), so placing the handle does not write the rounded value back
        // into inputs_. A stored 47 stays 47 until the user moves the slider.
        connect(s, &QSlider::valueChanged, this, [set, lo, step](int i) { set(lo + i * step); });
        // The full rebuild waits for the end of a drag, since it replaces the slider being held.
        // Arrow keys go through valueChanged alone.
        connect(s, &QSlider::sliderReleased, this, [this] { rebuild(); });
        column_->addWidget(s);
        return v;
    };
    addSlider(QStringLiteral("MCQs per day"), QStringLiteral("%1 Qs").arg(inputs_.mcqsPerDay), "plannerMcqs", 10, 5, 14, inputs_.mcqsPerDay, [this](int v) {
        inputs_.mcqsPerDay = v;
        // Looked up by name because this callback is created before addSlider() has made the text.
        if (auto* t = findChild<KitText*>(QStringLiteral("plannerMcqsText"))) t->setText(QStringLiteral("%1 Qs").arg(inputs_.mcqsPerDay));
    });
    // The text is filled in two stages: 12 mocks at one every 5 days becomes "12 mocks", then "12
    // mocks (1/5d)". The handler repeats this with a fresh clock reading, as it runs later than
    // the form was built.
    addSlider(QStringLiteral("Total mocks in this period"),
              QStringLiteral("%1 (1/%2d)").arg(QStringLiteral("%1 mocks").arg(inputs_.totalMocks)).arg(inputs_.daysPerMock(now)), "plannerMocks", 4, 1, 26, inputs_.totalMocks,
              [this](int v) {
                  inputs_.totalMocks = v;
                  if (auto* t = findChild<KitText*>(QStringLiteral("plannerMocksText")))
                      t->setText(QStringLiteral("%1 (1/%2d)").arg(QStringLiteral("%1 mocks").arg(inputs_.totalMocks)).arg(inputs_.daysPerMock(Clock::now())));
              });

    column_->addWidget(label(QStringLiteral("Study days per week"), this));
    column_->addWidget(choiceRow({4, 5, 6, 7}, QString(), inputs_.studyDaysPerWeek, "plannerStudyDays", [this](qint64 v) { inputs_.studyDaysPerWeek = v; }));

    column_->addWidget(label(QStringLiteral("Off days"), this));
    {
        // The position in this table is the number kept in offDays, with Sunday as 0. Qt's
        // QDate::dayOfWeek() counts Monday as 1 and Sunday as 7, so its result cannot be used here
        // as it is.
        static const char* names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        auto* holder = new QWidget(this);
        auto* flow = new ChipFlowLayout(holder, 6);
        for (int i = 0; i < 7; ++i) {
            const bool on = inputs_.offDays.contains(i);
            auto* b = new sheet_parts::CtaButton(on ? Kind::accent : Kind::ghost, QString::fromLatin1(names[i]), QString(),
                                                 [this, i] { inputs_.toggleOffDay(i); rebuild(); }, 36, holder);
            b->setObjectName(QStringLiteral("plannerOff%1").arg(i));
            b->setAccessibleName(QString::fromLatin1(names[i]) + (on ? QStringLiteral(", off day") : QString()));
            b->setMinimumWidth(60);
            flow->addWidget(b);
        }
        column_->addWidget(holder);
    }

    column_->addWidget(label(QStringLiteral("Include textbook reading"), this));
    if (textbooksLoading_) {
        auto* r = row(Space::s8);
        r->addWidget(new KitSpinner(16, 2, &AppTokens::accent, this));
        r->addWidget(mutedCaption(QStringLiteral("Loading your textbooks\u2026"), this), 1);
        column_->addLayout(r);
    } else {
        auto* holder = new QWidget(this);
        auto* flow = new ChipFlowLayout(holder, 6);
        for (const AvailableTextbook& b : textbooks_) {
            const bool on = inputs_.textbooks.contains(b.textbookCode);
            // A copy for the tap handler, which outlives the loop and must not depend on an entry
            // of textbooks_.
            const QString code = b.textbookCode;
            auto* t = new Tile(on ? ColorRole(&AppTokens::accentSoft) : ColorRole(&AppTokens::surface2), on ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::border), 12, holder);
            t->setObjectName(QStringLiteral("plannerTextbook"));
            t->body()->setContentsMargins(12, 8, 12, 8);
            t->body()->setSpacing(2);
            const QString name = b.textbookName.isEmpty() ? b.textbookCode : b.textbookName;
            t->body()->addWidget(styledText(name, &AppTokens::caption, t, 800, &AppTokens::ink));
            t->body()->addWidget(
                new KitText(QStringLiteral("%1 ch \u00b7 %2 of your topics").arg(b.chapterCount).arg(b.matchedTopicsCount), &AppTokens::overline, t));
            t->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            t->setAccessibleName(name + (on ? QStringLiteral(", included") : QString()));
            t->setOnTap([this, code] { inputs_.toggleTextbook(code); rebuild(); });
            flow->addWidget(t);
        }
        column_->addWidget(holder);
    }

    auto* go = new sheet_parts::CtaButton(Kind::accent, QStringLiteral("Generate my plan"), QStringLiteral("auto_awesome"), [this] { generate(); }, 48, this);
    go->setObjectName(QStringLiteral("plannerGenerate"));
    go->setAccessibleName(QStringLiteral("Generate my plan"));
    // The button is new after each rebuild, so its busy state has to be set again from the member.
    go->setLoading(generating_);
    column_->addWidget(go);
}

// Opens a task's link through the app's router. An empty link, one that strict parsing refuses,
// such as a broken percent code, or a missing router ends in no action.
void SmartPlannerScreen::openLink(const QString& link) {
    const QUrl url(link, QUrl::StrictMode);
    if (link.isEmpty() || !url.isValid()) return;
    if (auto* router = AppScope::find<DeepLinkRouter>(this)) router->handle(url);
}

// Date and plan id are taken by value on purpose of lifetime: the coroutine keeps its own copies
// across the await, while the tile that supplied them may be rebuilt away. The index is the task's
// position in the plan's task array.
QCoro::Task<void> SmartPlannerScreen::completeTask(QString date, QString planId, int index) {
    QPointer<SmartPlannerScreen> self(this);
    bool ok = false;
    if (service_) {
        auto call = service_->completeTask(date, planId, index);
        ok = co_await std::move(call);
    }
    if (!self || !ok) co_return;  // a failed tick changes nothing
    // The tick appears only after this reload, so the screen shows what the service has stored.
    auto reload = self->load();
    co_await std::move(reload);
}

// One fact of a rationale: the key in small grey type, then its value in bold.
QWidget* SmartPlannerScreen::factChip(const QString& label, const QString& value, QWidget* parent) {
    // Inside this method label is the text parameter and hides the helper function of the same
    // name.
    auto* t = new Tile(&AppTokens::surface2, &AppTokens::border, 8, parent);
    t->setObjectName(QStringLiteral("plannerFact"));
    t->setAccessibleName(label + QLatin1Char(' ') + value);
    t->body()->setContentsMargins(8, 4, 8, 4);
    auto* r = row(Space::s4);
    r->addWidget(new KitText(label, &AppTokens::overline, t));
    r->addWidget(styledText(value, &AppTokens::overline, t, 800, &AppTokens::ink));
    t->body()->addLayout(r);
    t->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return t;
}

// Shows the reason, the facts, the evidence and the rule in that order, and leaves out each part
// that is empty. The caller asks for a panel only when the task has a rationale with something in
// it.
QWidget* SmartPlannerScreen::rationalePanel(const Json& rationale, QWidget* parent) {
    const brain_home_format::Rationale r = brain_home_format::rationale(rationale);
    auto* panel = new Tile([](const QObject* o) { return alpha(AppTokens::accent(o), 0.06); }, {}, 12, parent);
    panel->setObjectName(QStringLiteral("plannerRationale"));
    const auto add = [panel](const QString& value, const char* name, std::function<TextStyle(const QObject*)> style) {
        auto* t = new KitText(value, std::move(style), panel);
        t->setObjectName(QString::fromLatin1(name));
        panel->body()->addWidget(t);
    };
    if (!r.reason.isEmpty()) add(r.reason, "plannerReason", [](const QObject* o) { return tone(AppTokens::caption(o), AppTokens::ink(o), 600); });
    if (!r.facts.isEmpty()) {
        auto* facts = new QWidget(panel);
        auto* flow = new ChipFlowLayout(facts, 6);
        for (const auto& [k, v] : r.facts) flow->addWidget(factChip(k, v, facts));
        panel->body()->addWidget(facts);
    }
    if (!r.evidence.isEmpty())
        add(QStringLiteral("Evidence: ") + r.evidence, "plannerEvidence", [](const QObject* o) {
            TextStyle s = tone(AppTokens::caption(o), AppTokens::muted(o));
            s.font.setItalic(true);
            return s;
        });
    if (!r.rule.isEmpty())
        add(QStringLiteral("Rule: ") + r.rule, "plannerRule", [](const QObject* o) { return tone(AppTokens::overline(o), alpha(AppTokens::muted(o), 0.7)); });
    return panel;
}

// A task of today's plan:
//   [ ] Title  (Why v)
//       25 min · 20 Qs  ·  description
// The row (check box included) ticks an open task; a completed one is inert. The title opens
// the task's link, also once it is done; without a link it ticks like the rest of the row.
QWidget* SmartPlannerScreen::planTaskTile(const Json& task, int index, const QString& date, const QString& planId) {
    // Comparing with Json(true) accepts a real boolean only: a missing key, null, 1 or "true" all
    // count as not done. The task must be a JSON object for value() to work, which buildPlanView()
    // checks first.
    const bool done = task.value("completed", Json()) == Json(true);
    const bool accentBorder = task.value("is_adaptation", Json()) == Json(true) || task.value("is_carried_forward", Json()) == Json(true);
    // Date and position identify the task in expanded_, so an opened explanation stays open when
    // the tiles are rebuilt.
    const QString key = pv::taskKey(date, index);
    const Json rationale = task.value("rationale", Json());
    const bool hasWhy = rationale.is_object() && !rationale.empty();
    auto* holder = new QWidget(this);
    auto* col = new QVBoxLayout(holder);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s6);
    auto* tile = new Tile(done ? ColorRole(&AppTokens::successSoft) : ColorRole(&AppTokens::surface),
                          accentBorder ? ColorRole([](const QObject* o) { return alpha(AppTokens::accent(o), 0.45); }) : ColorRole(&AppTokens::border), 12, holder);
    tile->setOutlineWidth(accentBorder ? 1.25 : 1.0);
    tile->setObjectName(QStringLiteral("plannerTask%1").arg(index));
    tile->setProperty("completed", done);
    tile->body()->setContentsMargins(10, 10, 12, 10);
    const QString title = pv::asText(task, "title", QString());
    const QString link = pv::asText(task, "deep_link", QString());
    // The handler owns copies of its arguments, because it fires after the call that built this
    // tile has returned.
    const auto tick = [this, date, planId, index] { startTask(QStringLiteral("planner tick"), completeTask(date, planId, index)); };
    auto* line = row(Space::s8);
    auto* check = new KitIconView(done ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"), 22,
                                  done ? &AppTokens::success : &AppTokens::muted, tile);
    check->setObjectName(QStringLiteral("plannerCheck"));
    line->addWidget(check, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleRow = row(Space::s6);
    auto* titleText = new KitText(title, [done](const QObject* o) {
        TextStyle s = tone(AppTokens::body(o), done ? AppTokens::muted(o) : AppTokens::ink(o), 700);
        s.font.setStrikeOut(done);
        return s;
    }, tile);
    titleText->setObjectName(QStringLiteral("plannerTaskTitle"));
    if (link.isEmpty()) {
        titleRow->addWidget(titleText, 1);
    } else {
        // The title is the link: a press on it opens the content and never ticks the row.
        auto* opener = new Tile({}, {}, 6, tile);
        opener->setObjectName(QStringLiteral("plannerOpen%1").arg(index));
        opener->setAccessibleName(QStringLiteral("Open: ") + title);
        opener->body()->setContentsMargins(0, 0, 0, 0);
        titleText->setParent(opener);
        opener->body()->addWidget(titleText);
        opener->setOnTap([this, link] { openLink(link); });
        titleRow->addWidget(opener, 1);
    }
    if (hasWhy) {
        const bool open = expanded_.contains(key);
        auto* why = chip(QStringLiteral("Why"), &AppTokens::accent, &AppTokens::accentSoft, {}, [this, key] {
            // remove() reports whether the key was there, so one line does the toggle: the first
            // press finds nothing and inserts the key, the second takes it out.
            if (!expanded_.remove(key)) expanded_.insert(key);
            rebuild();
        }, tile, open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
        why->setObjectName(QStringLiteral("plannerWhy%1").arg(index));
        why->setProperty("expanded", open);
        why->setAccessibleName(QStringLiteral("Why: ") + title);
        titleRow->addWidget(why, 0, Qt::AlignTop);
    }
    texts->addLayout(titleRow);
    auto* subtitle = mutedCaption(pv::taskSubtitle(task), tile);
    subtitle->setObjectName(QStringLiteral("plannerTaskSubtitle"));
    texts->addWidget(subtitle);
    line->addLayout(texts, 1);
    tile->body()->addLayout(line);
    tile->setAccessibleName((done ? QStringLiteral("Done: ") : QStringLiteral("Mark done: ")) + title);
    if (!done) tile->setOnTap(tick);  // a completed task cannot be unticked
    col->addWidget(tile);
    // Both tests are needed: after a reload the key may still be in expanded_ while the task now
    // at that position has no rationale to show.
    if (hasWhy && expanded_.contains(key)) {
        // Indented under the tile, in line with the title.
        auto* indent = new QHBoxLayout;
        indent->setContentsMargins(Space::s24 + Space::s8, 0, 0, 0);
        indent->addWidget(rationalePanel(rationale, holder));
        col->addLayout(indent);
    }
    return holder;
}

// Needs plan_ to hold a value, which rebuild() has tested. The local plan is a reference into that
// member, so handlers made here are given copies of the date and plan id instead.
void SmartPlannerScreen::buildPlanView() {
    const SmartPlanTodayRaw& plan = *plan_;
    auto* header = new Tile(&AppTokens::accentSoft, &AppTokens::accent, 16, this);
    header->setObjectName(QStringLiteral("plannerHeader"));
    header->body()->setContentsMargins(16, 16, 16, 16);
    auto* title = plannerHeading(pv::headerTitle(plan), header);
    title->setObjectName(QStringLiteral("plannerHeaderTitle"));
    header->body()->addWidget(title);
    header->body()->addWidget(bar(pv::progressFraction(plan), &AppTokens::accent, 6, header));
    auto* caption = styledText(pv::headerCaption(plan), &AppTokens::caption, header, 0, &AppTokens::ink2);
    caption->setObjectName(QStringLiteral("plannerHeaderCaption"));
    header->body()->addWidget(caption);
    column_->addWidget(header);

    const QList<Json> recent = pv::recentAdaptations(plan);
    if (!recent.isEmpty()) {
        auto* r = row(Space::s6);
        r->addWidget(new KitIconView(QStringLiteral("tune"), 16, &AppTokens::accent, this));
        r->addWidget(plannerHeading(QStringLiteral("Recent adaptations"), this), 1);
        column_->addLayout(r);
        for (const Json& a : recent) {
            auto* c = flatCard(this);
            c->setObjectName(QStringLiteral("plannerAdaptation"));
            auto* when = mutedCaption(pv::asText(a, "date", QString()), c);
            when->setObjectName(QStringLiteral("plannerAdaptationDate"));
            c->body()->addWidget(when);
            const Json changes = a.value("changes", Json::array());
            // When changes is something other than an array, the card shows its date alone.
            if (changes.is_array())
                for (const Json& ch : changes)
                    c->body()->addWidget(
                        styledText(QStringLiteral("\u2022 ") + pv::asText(ch, "message", QString()), &AppTokens::body, c, 0, &AppTokens::ink));
            column_->addWidget(c);
        }
    }

    // A plan without a day for today reads as an empty object: the heading has no date and no
    // tasks follow.
    const Json today = plan.today().value_or(Json::object());
    const QString date = pv::asText(today, "date", QString());
    auto* todayHeading = plannerHeading(QStringLiteral("Today \u00b7 ") + date, this);
    todayHeading->setObjectName(QStringLiteral("plannerToday"));
    column_->addWidget(todayHeading);
    const Json tasks = today.value("tasks", Json::array());
    // Entries that are not objects are skipped but still counted. For a task, a null and a task,
    // the tiles get 0 and 2, which are the positions completeTask() must send.
    if (tasks.is_array())
        for (size_t i = 0; i < tasks.size(); ++i)
            if (tasks[i].is_object()) column_->addWidget(planTaskTile(tasks[i], int(i), date, plan.planId()));

    column_->addWidget(plannerHeading(QStringLiteral("Next 7 days"), this));
    auto* week = card(this, 12);
    week->setObjectName(QStringLiteral("plannerWeek"));
    const Json days = plan.upcomingWeek();
    // Caps the list at seven rows: nine entries show the first seven, three show three.
    const size_t n = std::min<size_t>(days.size(), 7);
    for (size_t i = 0; i < n; ++i) {
        // An entry that is not a day's map reads as a day with nothing in it.
        const Json d = days[i].is_object() ? days[i] : Json::object();
        const bool off = d.value("is_off_day", Json()) == Json(true);
        auto* r = row(Space::s8);
        // The date and the mock day's trophy share one column of fixed width, so the rows align.
        auto* when = new QWidget(week);
        when->setFixedWidth(130);
        auto* whenRow = new QHBoxLayout(when);
        whenRow->setContentsMargins(0, 0, 0, 0);
        whenRow->setSpacing(Space::s4);
        auto* day = styledText(pv::asText(d, "date", QString()), &AppTokens::body, when, 700, off ? &AppTokens::muted : &AppTokens::ink);
        day->setObjectName(QStringLiteral("plannerDayDate"));
        whenRow->addWidget(day);
        if (d.value("is_mock_day", Json()) == Json(true)) {
            auto* trophy = new KitIconView(QStringLiteral("emoji_events"), 14, &AppTokens::warning, when);
            trophy->setObjectName(QStringLiteral("plannerMockDay"));
            whenRow->addWidget(trophy);
        }
        // Holds the date and trophy at the left of their fixed column; the next stretch pushes the
        // summary to the right edge.
        whenRow->addStretch(1);
        r->addWidget(when);
        r->addStretch(1);
        auto* summary = new KitText(
            pv::upcomingText(d), [off](const QObject* o) { return tone(AppTokens::caption(o), off ? AppTokens::muted(o) : AppTokens::ink2(o)); },
            week);
        summary->setObjectName(QStringLiteral("plannerDay"));
        r->addWidget(summary);
        week->body()->addLayout(r);
        // Lines go between rows only, so seven days have six of them and the last row has none
        // below.
        if (i + 1 < n) {
            auto* rule = new Tile(&AppTokens::border, {}, 0, week);
            rule->setObjectName(QStringLiteral("plannerDivider"));
            rule->setFixedHeight(1);
            week->body()->addWidget(rule);
        }
    }
    column_->addWidget(week);
}
