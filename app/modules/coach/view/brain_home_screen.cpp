/*
 * Shows the coach home: a scrolling page of cards with an ask box under them, actions in the top
 * bar and a Lite button floating over the list. The constructor builds the parts that stay;
 * start(), on the first show, makes the store that holds the data, so handlers that may run
 * earlier test store_ first. An action asks the store to read or change something, the store emits
 * changed, and rebuild() redraws the sections and the area below the ask box from the stored
 * values. Coroutines that use the screen after a wait reach it through a QPointer, since it may be
 * gone by then.
 */
#include "app/modules/coach/view/brain_home_screen.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/shell/duzeri_ask_button.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/coach/coach.h"
#include "app/modules/coach/store/brain_home_format.h"
#include "app/modules/coach/store/brain_home_store.h"
#include "app/modules/coach/view/brain_home_cards.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/modules/coach/view/task_status_sheet.h"
#include "app/services/coach/brain_service.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/shell/duzeri_ask_button.h"
#include "app/shell/navigator.h"
#include "app/shell/record_change_follower.h"
#include "app/widgets/floating_clearance.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tour_host.h"
#include "app/widgets/kit_menu.h"

Q_LOGGING_CATEGORY(lcBrainHomeScreen, "pelskora.coach.home.screen")

using namespace coach_parts;
namespace fmt = brain_home_format;

namespace {
// One id serves both the tour prompt and markSeen(), so the two must keep sharing it: a tour
// marked under another id would not count as seen for the prompt.
constexpr char kTourId[] = "brain_home";
// Wait between the first show and the tour offer, in milliseconds; the offer is dropped if the
// screen is no longer visible by then.
constexpr qint64 kTourDelayMs = 1000;

// A menu entry's icon: the glyph drawn in ink2 at twice the size, so it stays sharp on a dense screen.
QIcon menuIcon(const QString& name, const QWidget* context) {
    // 40 device pixels at ratio 2 make a 20 by 20 logical picture. The painter works in logical
    // units, so the glyph is painted into a 20 by 20 rectangle and still fills the whole pixmap.
    QPixmap glyph(40, 40);
    glyph.setDevicePixelRatio(2);
    // A new QPixmap holds undefined pixels, so it is cleared before the glyph is painted over it.
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    KitIcon::paint(p, QRectF(0, 0, 20, 20), name, AppTokens::ink2(context), 20);
    return QIcon(glyph);
}

// Enter (without Shift) in the ask field sends the question instead of typing a new line.
class EnterSends : public QObject {
public:
    EnterSends(std::function<void()> send, QObject* parent) : QObject(parent), send_(std::move(send)) {}

protected:
    // Works as a filter on the editor because the editor would otherwise take Enter as a new line
    // before the screen saw it. Events other than the sending key press go on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Key_Return is the main key and Key_Enter the one on the number pad. Only Shift is
            // tested, so Ctrl+Enter sends too, while Shift+Enter falls through and reaches the
            // editor.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
                send_();
                // True ends the event here; with false the editor would also insert a line break
                // after the question was sent.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> send_;
};

// One opener shared by all home screens, held in a function-local static so that it exists by the
// time of the first call, however early that is. Until one is set it is an empty function, which
// tests as false and turns off both the Lite button and the hand-over.
std::function<QWidget*()>& liteOpener() {
    static std::function<QWidget*()> make;
    return make;
}
}  // namespace

// Sets the shared opener for screens already open as well as later ones. An open screen shows or
// hides its Lite button at its next rebuild(), not at this call. Here the function is only tested
// for being set; the Lite screen itself is opened through its route.
void BrainHomeScreen::setLiteOpener(std::function<QWidget*()> make) { liteOpener() = std::move(make); }

// Builds the widgets without reading any data. The service may be null: start() then looks it up
// through AppScope, which it does on the first show.
BrainHomeScreen::BrainHomeScreen(BrainService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("brainHomeScreen"));
    setAccessibleName(QStringLiteral("Corvane"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    Page page = coach_parts::page(this, QStringLiteral("Corvane"), QStringLiteral("AI study coach"), outer);

    auto* refresh = new IconButton(QStringLiteral("refresh"), &AppTokens::ink2, QStringLiteral("Refresh"), page.bar);
    refresh->setObjectName(QStringLiteral("brainRefresh"));
    refresh->setAccessibleName(QStringLiteral("Refresh"));
    // Ignored before the store exists and while the first load is running, when the spinner page
    // is up; rebuild() also disables the button during that load.
    connect(refresh, &IconButton::clicked, this, [this] { if (store_ && !store_->stillLoadingAll()) store_->startRefresh(); });
    refreshButton_ = refresh;
    page.actions->addWidget(refresh);
    auto* planner = new IconButton(QStringLiteral("calendar_month"), &AppTokens::ink2, QStringLiteral("Smart Planner"), page.bar);
    planner->setObjectName(QStringLiteral("brainPlanner"));
    planner->setAccessibleName(QStringLiteral("Smart Planner"));
    connect(planner, &IconButton::clicked, this, [this] { openPlanner(); });
    page.actions->addWidget(planner);
    auto* more = new IconButton(QStringLiteral("more_vert"), &AppTokens::ink2, QStringLiteral("More"), page.bar);
    more->setObjectName(QStringLiteral("brainMore"));
    more->setAccessibleName(QStringLiteral("More"));
    connect(more, &IconButton::clicked, this, [this] { showMoreMenu(); });
    page.actions->addWidget(more);

    // Two pages: the spinner for the first load and the refreshable list. rebuild() picks one from
    // stillLoadingAll(), so a later refresh leaves the list in view.
    stack_ = new QStackedWidget(this);
    spinnerPage_ = new QWidget(stack_);
    auto* spinCol = new QVBoxLayout(spinnerPage_);
    spinCol->addWidget(new KitSpinner(32, 3, &AppTokens::accent, spinnerPage_), 0, Qt::AlignCenter);
    stack_->addWidget(spinnerPage_);
    refresh_ = new AppRefresh([this]() -> QCoro::Task<void> {
        // The pointer is copied into the coroutine, which then no longer needs the screen. The
        // task lasts as long as the store's own refresh, and ends at once if there is no store
        // yet.
        QPointer<BrainHomeStore> s(store_);
        if (s) co_await s->refresh();
    }, page.scroll, stack_);
    refresh_->setObjectName(QStringLiteral("brainRefreshList"));
    stack_->addWidget(refresh_);
    outer->addWidget(stack_, 1);

    // Holds what rebuildSections() clears and fills again. The ask section is added to the page
    // column itself, after this layout, so clearing the sections leaves it alone and it stays
    // below them.
    sections_ = new QVBoxLayout;
    sections_->setSpacing(20);
    page.column->addLayout(sections_);

    // The ask box stays put across rebuilds, so a question being typed keeps its text and focus.
    // Headed as the other sections: the heading sits 8 above its box.
    auto* askSection = new QWidget(this);
    auto* askCol = new QVBoxLayout(askSection);
    askCol->setContentsMargins(0, 0, 0, 0);
    askCol->setSpacing(Space::s8);
    askCol->addWidget(sectionHeader(QStringLiteral("Ask Corvane"), askSection));
    page.column->addWidget(askSection);
    askBox_ = new QWidget(askSection);
    askBox_->setObjectName(QStringLiteral("askBox"));
    auto* askRow = row(Space::s8);
    askBox_->setLayout(askRow);
    // One to three lines as the question grows; Enter sends it, Shift+Enter starts a new line.
    askField_ = new sheet_parts::NoteField(QStringLiteral("Ask anything \u2014 Corvane is reading your data\u2026"), 1, 3, askBox_);
    askField_->setObjectName(QStringLiteral("askField"));
    askField_->editor()->setAccessibleName(QStringLiteral("Ask Corvane"));
    // The filter is a child of the field, so it needs no deletion of its own. It calls send()
    // without a question, which makes send() read the field.
    askField_->editor()->installEventFilter(new EnterSends([this] { send(); }, askField_));
    askRow->addWidget(askField_, 1, Qt::AlignTop);
    sendButton_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QString(), QStringLiteral("send"), [this] { send(); }, 48, askBox_);
    sendButton_->setObjectName(QStringLiteral("askSend"));
    sendButton_->setAccessibleName(QStringLiteral("Send question"));
    sendButton_->setFixedWidth(48);
    askRow->addWidget(sendButton_, 0, Qt::AlignTop);
    // The answer card, the history and the suggestions follow the box 12 apart.
    auto* askBody = new QVBoxLayout;
    askBody->setSpacing(12);
    askBody->addWidget(askBox_);
    // The part below the ask box that rebuildAsk() empties and refills. It is a layout of its own
    // so that the box beside it is not touched.
    askAfter_ = new QVBoxLayout;
    askAfter_->setSpacing(12);
    askBody->addLayout(askAfter_);
    askCol->addLayout(askBody);

    liteButton_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Vidir Lite"), QStringLiteral("auto_awesome"), [this] {
        // The opener is tested again on the press, since it can have been taken away after the
        // rebuild that showed the button.
        if (liteOpener()) kit_host::openRoute(this, coach::liteTodayRoute());
    }, 48, this);
    liteButton_->setObjectName(QStringLiteral("brainLiteButton"));
    liteButton_->setAccessibleName(QStringLiteral("Vidir Lite"));
    // Starts hidden because the mode is not known yet; rebuild() shows it in standalone mode when
    // an opener is set.
    liteButton_->hide();
    // The page keeps room under its end for the button, so whatever it stands over scrolls up
    // clear of it.
    FloatingClearance::track(liteButton_, FloatingClearance::Room::below);

    // The AI tutor's Ask button, told that the student is in the coach's recall-and-errors area.
    DuzeriScreenContext tutor;
    // Fixed text handed over once, at construction: it names the study area and does not follow
    // what the cards show.
    tutor.screen = QStringLiteral("vozaza");
    tutor.summary = QStringLiteral("Vidir \u00b7 Vozaza + Error Book");
    duzeri_ask_button::attach(this, 130, 16, tutor);
}

BrainHomeScreen::~BrainHomeScreen() = default;

void BrainHomeScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// Escape asks the host to leave the page and stops there. Other keys go to QWidget, which ignores
// them so that a parent can still handle them.
void BrainHomeScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The floating "Vidir Lite" button sits in the bottom right corner over the list.
void BrainHomeScreen::placeLiteButton() {
    // isVisible() is also false while the screen itself is not shown, so a button switched on
    // before that gets its place from a later call.
    if (!liteButton_->isVisible()) return;
    liteButton_->adjustSize();
    // A short label still gives a button 150 wide: raising the minimum widens it at once, so the
    // width read on the next line is already the final one.
    liteButton_->setMinimumWidth(150);
    // Measured from the bottom right corner with margins of 16 and 24. On a 900 by 700 screen a
    // button of 150 by 48 lands at x = 900 - 150 - 16 = 734 and y = 700 - 48 - 24 = 628.
    liteButton_->move(width() - liteButton_->width() - 16, height() - liteButton_->height() - 24);
    // Keeps the button above its sibling widgets, which would otherwise cover it where they
    // overlap.
    liteButton_->raise();
}

// The floating button is measured again at a new text size (its label grows or shrinks) and
// asks its screen to lay it out: it takes its new size in its corner, not only at the next resize.
bool BrainHomeScreen::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && liteButton_) placeLiteButton();
    return QWidget::event(event);
}

void BrainHomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLiteButton();
}

// Coming back to the coach (from a mock just handed in, a test finished) reads its sections
// again: a nudge to finish a mock the student has since submitted must not outlive it.
void BrainHomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) {
        // A spontaneous show comes from the window system, such as a minimised window being
        // restored, and does not reload. Only a show made by the program does, and not while the
        // first load is still running.
        if (!event->spontaneous() && store_ && !store_->stillLoadingAll()) store_->startRefresh();
        return;
    }
    // Set before start() so that the setup, with its connections and its timer, happens once in
    // the life of the screen, however often it is shown.
    started_ = true;
    start();
}

// Second half of the setup. The store is connected before its first load starts, so no change it
// reports is missed, and the closing rebuild() draws its present state without waiting for a
// signal.
void BrainHomeScreen::start() {
    if (!service_) service_ = AppScope::find<BrainService>(this);
    store_ = new BrainHomeStore(service_, nullptr, this);
    connect(store_, &BrainHomeStore::changed, this, [this] { rebuild(); });
    connect(store_, &BrainHomeStore::failed, this, [this](const QString& message) {
        startTask(QStringLiteral("coach snack bar"), BottomToast::showSnackBar(this, message, AppTokens::danger(this), 2000));
    });
    // The hand-over replaces this page, so it waits for the next turn of the event loop instead of
    // running inside the store's own signal.
    connect(store_, &BrainHomeStore::standaloneMode, this, [this] { QTimer::singleShot(0, this, [this] { handOverToLite(); }); });
    store_->loadPlanSettings();
    store_->startRefresh();
    startTask(QStringLiteral("coach mode"), store_->refreshMode());
    // Back from a drill, a paper or a review the coach opened: its readiness, plan and week were
    // read before that work, so they are read again rather than waiting for the Refresh button.
    new RecordChangeFollower(this, [this] { if (store_) store_->startRefresh(); });
    // A task finished elsewhere is first flashed in its row by its server id, then a refresh
    // brings the stored values up to date, so the student sees the tick without waiting for the
    // reload.
    if (service_)
        connect(service_, &BrainService::taskCompleted, this, [this](const QString& taskId) {
            store_->flashTaskByServerId(taskId);
            store_->startRefresh();
        });
    QPointer<BrainHomeScreen> self(this);
    // The timer is tied to this screen and the callback checks the pointer as well. A screen that
    // is covered or closed within the delay makes no offer, and since start() runs once there is
    // no second try on this screen.
    Clock::singleShot(kTourDelayMs, this, [self] {
        if (self && self->isVisible()) startTask(QStringLiteral("coach tour offer"), self->offerTour());
    });
    rebuild();
}

// The prompt can stay open for as long as the student likes, so after the wait the members are
// reached through self alone, and the tour runs only if the screen is still on view.
QCoro::Task<void> BrainHomeScreen::offerTour() {
    QPointer<BrainHomeScreen> self(this);
    auto asked = maybePromptForTutorial(this, QString::fromLatin1(kTourId), QStringLiteral("Tour Corvane?"),
                                        QStringLiteral("Readiness hero, today's plan, and the Ask box that answers in your study context."));
    const bool yes = co_await std::move(asked);
    if (yes && self && self->isVisible()) self->runTourNow();
}

// Points the tour at the widgets now on screen. Whatever stops it, no host or no visible stop, is
// thrown and ends in the one handler below, so a failed tour costs a log line and nothing else.
void BrainHomeScreen::runTourNow() {
    try {
        TourHost* host = TourHost::of(this);
        if (!host) throw std::runtime_error("no tour host");
        struct Stop {
            const char* key;
            const char* objectName;
            const char* description;
        };
        const Stop stops[] = {
            {"brain_readiness", "readinessCard", "Your single readiness number. Tap to see the drivers and what to fix next."},
            {"brain_daily_plan", "dailyPlanCard",
             "AI-generated daily plan. Concrete blocks \u2014 20 MCQs here, 1 chapter there. Each tap opens the linked surface in one step."},
            {"brain_ask", "askBox",
             "Ask anything in plain English. Corvane has your performance, plan, and exam date in context \u2014 answers are personal, not generic."}};
        QStringList present;
        for (const Stop& s : stops) {
            QWidget* target = nullptr;
            // Widgets are found by object name at the time of the tour because the cards are made
            // anew by each rebuild. Renaming one in the code that builds it drops its stop. If
            // several visible widgets share a name, the last one found is used.
            for (QWidget* w : findChildren<QWidget*>(QString::fromLatin1(s.objectName)))
                if (w->isVisible()) target = w;
            if (!target) continue;  // a card whose section failed is left out of the tour
            host->registerTarget(QString::fromLatin1(s.key), target, QString(), QString::fromUtf8(s.description));
            // Collects the keys of the registered stops, in the order of the table, which is the
            // order passed to the tour. With no readiness card on screen, for example, the tour
            // has the plan and the ask box, or the ask box alone.
            present << QString::fromLatin1(s.key);
        }
        if (present.isEmpty()) throw std::runtime_error("no tour stop is on screen");
        WalkthroughService::instance().safeStart(TourHost::tourStart(this, present, present));
        // Comes after the start, so a tour that threw earlier is not recorded as seen here.
        startTask(QStringLiteral("coach tour seen"), WalkthroughService::instance().markSeen(QString::fromLatin1(kTourId), 1));
    } catch (const std::exception& e) {
        qCWarning(lcBrainHomeScreen).noquote() << QStringLiteral("[walkthrough] brain tour failed: ") + QString::fromUtf8(e.what());
    }
}

void BrainHomeScreen::handOverToLite() {
    // Without an opener this returns before the flag is set, so a later standalone signal can
    // still hand over. Once the flag is set, repeated signals do nothing and the Lite page is not
    // pushed twice.
    if (handedOver_ || !liteOpener()) return;
    handedOver_ = true;
    // The Lite screen takes the home's place: leaving it returns to what was under the home.
    if (auto* nav = Navigator::of(this); nav && nav->topPage() == this)
        startTask(QStringLiteral("coach lite hand-over"), [nav = QPointer<Navigator>(nav)]() -> QCoro::Task<void> {
            // The navigator is held weakly because the task may run after it has gone. The screen
            // is not used in here, as the replacement may remove it.
            if (!nav) co_return;
            auto replaced = nav->pushReplacementNamed(coach::liteTodayRoute());
            co_await std::move(replaced);
        });
}

// Redraws everything that depends on the store; connected to its changed signal, so it can run at
// any moment, also while the student is typing or moving by keyboard.
void BrainHomeScreen::rebuild() {
    if (!store_) return;
    // The cast gives both branches of the conditional the same pointer type, QWidget*, which C++
    // needs here.
    stack_->setCurrentWidget(store_->stillLoadingAll() ? spinnerPage_ : static_cast<QWidget*>(refresh_));
    refreshButton_->setEnabled(!store_->stillLoadingAll());
    sendButton_->setLoading(store_->asking());
    // Both conditions are needed: the mode comes from the store, and without an opener a press
    // would do nothing.
    liteButton_->setVisible(store_->mode().isStandalone() && liteOpener());
    placeLiteButton();
    // Keep the keyboard where it was: a rebuilt control takes the focus back by name.
    QWidget* focused = focusWidget();
    // Focus is noted only for a control outside the ask box, which is not rebuilt. Leaving the
    // editor out matters most: setting focus on it again could disturb the question being typed.
    const bool inRebuilt = focused && focused != askField_->editor() && isAncestorOf(focused) && !askBox_->isAncestorOf(focused);
    const QString focusName = inRebuilt ? focused->objectName() : QString();
    // The focus name was read above because this step removes the old cards, and the focused
    // control with them.
    rebuildSections();
    rebuildAsk();
    if (!focusName.isEmpty())
        for (QWidget* w : findChildren<QWidget*>(focusName))
            if (w != focused && !w->isHidden()) {
                // The first other widget with the same name takes the focus and the search stops.
                // For a name used once, such as the Clear link of the history, that is its exact
                // successor; suggestion chips share one name, so the first match gets it.
                w->setFocus(Qt::TabFocusReason);
                break;
            }
}

// Adds one block to the sections. With a heading, the content becomes a child of a holder together
// with its title, so both are spaced and removed as one; with an empty heading the content goes in
// directly.
void BrainHomeScreen::addSection(const QString& heading, QWidget* content) {
    if (!heading.isEmpty()) {
        auto* holder = new QWidget(this);
        auto* col = new QVBoxLayout(holder);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(Space::s8);
        col->addWidget(sectionHeader(heading, holder));
        content->setParent(holder);
        col->addWidget(content);
        sections_->addWidget(holder);
        return;
    }
    sections_->addWidget(content);
}

void BrainHomeScreen::rebuildSections() {
    // All sections are removed first and built again in their fixed order. Pointers to the old
    // cards must not be kept across this call.
    clearLayout(sections_);
    BrainHomeStore& s = *store_;
    // Shared by all the retry tiles: it starts the same refresh as the bar button, not a reload of
    // the one section that failed.
    const auto retry = [this] { store_->startRefresh(); };
    const auto link = [this](const QString& l) { openLink(l); };

    // A stored value wins over the loading state, so a card already filled does not turn back into
    // a skeleton during a refresh as long as the store keeps its value. Readiness has no retry
    // tile: with neither a value nor a load under way it is left out.
    if (s.readiness()) addSection({}, brain_home_cards::readinessHero(*s.readiness(), this));
    else if (s.sectionLoading(BrainHomeStore::readinessSection)) addSection({}, skeletonCard(140, this));

    if (!s.nudges().isEmpty()) addSection({}, brain_home_cards::nudgeRibbon(s.nudges(), link, this));

    addSection({}, planSettingsStrip());

    // The pattern for the briefing, daily plan, week and exam sections: the card if there is a
    // value, a skeleton while it loads, otherwise a tile to try again.
    if (s.briefing()) addSection({}, brain_home_cards::briefingCard(*s.briefing(), this));
    else if (s.sectionLoading(BrainHomeStore::briefingSection)) addSection({}, skeletonCard(84, this));
    else addSection({}, retryTile(QStringLiteral("Briefing unavailable"), retry, this));

    {
        auto* holder = new QWidget(this);
        auto* col = new QVBoxLayout(holder);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(12);
        // Here loading is asked first, unlike in the other sections, because an empty list is a
        // normal result with its own message. Testing for empty first would show "Nothing urgent"
        // before the decisions had arrived.
        if (s.sectionLoading(BrainHomeStore::decisionsSection)) col->addWidget(skeletonCard(96, holder));
        else if (s.decisions().isEmpty()) col->addWidget(emptyCard(QStringLiteral("\u2728 Nothing urgent \u2014 solid place to be."), holder));
        else
            for (const BrainDecision& d : s.decisions())
                col->addWidget(brain_home_cards::decisionCard(d, link, [this](const BrainRoute& r) {
                    startTask(QStringLiteral("coach route action"), handleBrainRoute(r));
                }, holder));
        addSection(QStringLiteral("What to do now"), holder);
    }

    if (s.dailyPlan()) {
        // The card only reports what was clicked. Changes go through the store, whose signal
        // brings the redraw, and rowLooks_ belongs to the screen so that the new rows can blend
        // from the look of those just removed.
        brain_home_cards::TaskActions actions;
        actions.toggle = [this](const DailyTask& t) {
            Haptics::selection();
            startTask(QStringLiteral("coach task tick"), store_->toggleTaskCompletion(t));
        };
        actions.openStatus = [this](const DailyTask& t) { openStatusSheet(t); };
        actions.openLink = link;
        addSection(QStringLiteral("Today's plan"), brain_home_cards::dailyPlanCard(s.dailyPlan(), s, actions, this, &rowLooks_));
    } else if (s.sectionLoading(BrainHomeStore::dailyPlanSection)) addSection(QStringLiteral("Today's plan"), skeletonCard(140, this));
    else addSection(QStringLiteral("Today's plan"), retryTile(QStringLiteral("Today's plan unavailable"), retry, this));

    if (s.weeklyPlan()) addSection(QStringLiteral("This week"), brain_home_cards::weeklyCard(s.weeklyPlan(), this));
    else if (s.sectionLoading(BrainHomeStore::weeklyPlanSection)) addSection(QStringLiteral("This week"), skeletonCard(120, this));
    else addSection(QStringLiteral("This week"), retryTile(QStringLiteral("Weekly plan unavailable"), retry, this));

    if (s.examPlan()) addSection(QStringLiteral("Exam countdown"), brain_home_cards::examCard(s.examPlan(), this));
    else if (s.sectionLoading(BrainHomeStore::examPlanSection)) addSection(QStringLiteral("Exam countdown"), skeletonCard(72, this));
    else addSection(QStringLiteral("Exam countdown"), retryTile(QStringLiteral("Exam countdown unavailable"), retry, this));
}

// Drawn at every rebuild with whatever the store holds, with no loading or failed state. A tap
// opens the planner, after which openPlanner() reads the settings again.
QWidget* BrainHomeScreen::planSettingsStrip() {
    auto* c = card(this, 14);
    c->setObjectName(QStringLiteral("planSettingsStrip"));
    c->setAccessibleName(QStringLiteral("Plan settings: click to edit"));
    c->setOnTap([this] { openPlanner(); });
    auto* head = row(Space::s6);
    head->addWidget(new KitIconView(QStringLiteral("tune"), 16, &AppTokens::accent, c));
    head->addWidget(styledText(QStringLiteral("Plan settings"), &AppTokens::body, c, 700, &AppTokens::ink), 1);
    head->addWidget(styledText(QStringLiteral("Tap to edit"), &AppTokens::caption, c, 700, &AppTokens::accent));
    head->addWidget(new KitIconView(QStringLiteral("chevron_right"), 16, &AppTokens::accent, c));
    c->body()->addLayout(head);
    auto* cells = row(Space::s8);
    const QList<std::tuple<QString, QString, QString>> values{
        {QStringLiteral("schedule"), QStringLiteral("Hours/day"), QString::number(store_->hoursPerDay()) + QLatin1Char('h')},
        {QStringLiteral("quiz"), QStringLiteral("MCQ/day"), QString::number(store_->mcqsPerDay())},
        {QStringLiteral("assignment"), QStringLiteral("Mocks"), QString::number(store_->totalMocks())},
        {QStringLiteral("event"), QStringLiteral("Exam"), fmt::examChip(store_->examDate(), Clock::now())}};
    for (const auto& [icon, label, value] : values) {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(2);
        auto* top = row(Space::s4);
        top->addWidget(new KitIconView(icon, 12, &AppTokens::muted, c));
        top->addWidget(new KitText(label, &AppTokens::overline, c), 1);
        cell->addLayout(top);
        auto* v = styledText(value, &AppTokens::titleSm, c, 800);
        // The object name is the label without its slash: "Hours/day" gives planSettingHoursday
        // and "MCQ/day" gives planSettingMCQday. The label is copied first because remove()
        // changes the string it is called on.
        v->setObjectName(QStringLiteral("planSetting") + QString(label).remove(QLatin1Char('/')));
        cell->addWidget(v);
        cells->addLayout(cell, 1);
    }
    c->body()->addLayout(cells);
    return c;
}

void BrainHomeScreen::rebuildAsk() {
    clearLayout(askAfter_);
    if (store_->lastAnswer()) askAfter_->addWidget(answerCard());
    // The strip leaves out entry 0, so a history of one would give a heading with nothing under
    // it.
    if (store_->history().size() >= 2) askAfter_->addWidget(historyStrip());
    askAfter_->addWidget(suggestions());
}

// Needs an answer in the store, as it dereferences it without a test; rebuildAsk() checks that
// before calling.
QWidget* BrainHomeScreen::answerCard() {
    const AskBrainResult& a = *store_->lastAnswer();
    auto* c = new Tile(&AppTokens::accentSoft, [](const QObject* o) { return alpha(AppTokens::accent(o), 0.25); }, 16, this);
    c->setObjectName(QStringLiteral("answerCard"));
    c->body()->setContentsMargins(16, 16, 16, 16);
    auto* head = row(Space::s6);
    head->addWidget(new KitIconView(QStringLiteral("psychology"), 16, &AppTokens::accent, c));
    head->addWidget(new KitText(QStringLiteral("Corvane says"), [](const QObject* o) {
        TextStyle s = tone(AppTokens::caption(o), AppTokens::accent(o), 800);
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        return s;
    }, c), 1);
    c->body()->addLayout(head);
    auto* answer = new KitText(a.answer, [](const QObject* o) {
        TextStyle st = tone(AppTokens::body(o), AppTokens::ink(o));
        st.height = 1.45;
        return st;
    }, c);
    answer->setObjectName(QStringLiteral("answerText"));
    c->body()->addWidget(answer);
    if (!a.suggestedActions.isEmpty()) {
        auto* holder = new QWidget(c);
        auto* flow = new ChipFlowLayout(holder, 6);
        for (const BrainDecision& d : a.suggestedActions) {
            // The link is copied into the click handler. A reference to the decision would dangle
            // if the store replaced its answer while the chip was still on screen.
            const QString link = d.deepLink;
            auto* chipTile = chip(d.cta, [](const QObject*) { return QColor(Qt::white); }, &AppTokens::accent, {},
                                  [this, link] { openLink(link); }, holder, QStringLiteral("arrow_forward"));
            chipTile->setObjectName(QStringLiteral("answerAction"));
            flow->addWidget(chipTile);
        }
        c->body()->addWidget(holder);
    }
    return c;
}

QWidget* BrainHomeScreen::historyStrip() {
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("askHistory"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s8);
    auto* head = row(Space::s8);
    head->addWidget(styledText(QStringLiteral("EARLIER THIS SESSION"), &AppTokens::overline, w, 800), 1);
    auto* clear = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Clear"), QStringLiteral("clear_all"),
                                             [this] { store_->clearHistory(); }, 32, w);
    clear->setObjectName(QStringLiteral("askHistoryClear"));
    clear->setAccessibleName(QStringLiteral("Clear the questions of this session"));
    head->addWidget(clear);
    col->addLayout(head);
    const auto& history = store_->history();
    // Starts at 1, so a history of three gives two blocks, entries 1 and 2, in the order the store
    // keeps them.
    for (int i = 1; i < history.size(); ++i) {
        auto* b = flatCard(w);
        b->setObjectName(QStringLiteral("askHistoryEntry"));
        b->body()->addWidget(new KitText(
            QStringLiteral("Q: ") + history[i].question, [](const QObject* o) { return AppTokens::base(o, 800, 12, AppTokens::ink(o)); }, b));
        auto* a = new KitText(history[i].answer.answer, [](const QObject* o) { return AppTokens::base(o, 400, 12, AppTokens::ink2(o)); }, b);
        // An earlier answer is cut to four lines, so a long one cannot push the suggestions far
        // down the page.
        a->setMaxLines(4);
        b->body()->addWidget(a);
        col->addWidget(b);
    }
    return w;
}

QWidget* BrainHomeScreen::suggestions() {
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("askSuggestions"));
    auto* flow = new ChipFlowLayout(holder, 6);
    for (const QString& q : store_->suggestions()) {
        // The chip sends its own text straight away without putting it in the field. The string is
        // captured by value because the loop variable is gone when the chip is clicked.
        auto* c = chip(q, &AppTokens::ink, &AppTokens::surface2, &AppTokens::border, [this, q] { send(q); }, holder);
        c->setObjectName(QStringLiteral("askSuggestion"));
        flow->addWidget(c);
    }
    return holder;
}

// Single way in for the Enter key, the send button and the suggestion chips. One question runs at
// a time: while the store is asking, further calls are dropped, not queued.
void BrainHomeScreen::send(const QString& question) {
    if (!store_ || store_->asking()) return;
    // A null string means "take the field"; an empty but non-null one does not and ends at the
    // next line. Trimming turns "  Why?  " into "Why?" and a question of spaces alone into
    // nothing.
    const QString q = (question.isNull() ? askField_->text() : question).trimmed();
    if (q.isEmpty()) return;
    QPointer<BrainHomeScreen> self(this);
    startTask(QStringLiteral("coach ask"), [self, q]() -> QCoro::Task<void> {
        auto asked = self->store_->ask(q);
        const bool sent = co_await std::move(asked);
        // The field is emptied only when the store reports the question as sent, so after a
        // failure the text is still there for another try.
        if (self && sent) self->askField_->setText(QString());
    });
}

// Used by the nudges, decisions, task rows and answer chips, whose links are stored data and may
// be empty or malformed; such a link is dropped without a message.
void BrainHomeScreen::openLink(const QString& link) {
    if (link.isEmpty()) return;
    // StrictMode makes QUrl reject text that its default tolerant mode would try to repair, so the
    // validity test below really filters.
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid()) return;  // a link that does not parse does nothing
    if (auto* router = AppScope::find<DeepLinkRouter>(this)) router->handle(url);
}

void BrainHomeScreen::openPlanner() {
    QPointer<BrainHomeScreen> self(this);
    startTask(QStringLiteral("coach planner"), [self]() -> QCoro::Task<void> {
        auto pushed = kit_host::pushNamed(self, coach::smartPlannerRoute());
        co_await std::move(pushed);
        // Runs once the push has finished, so settings changed in the planner show up in the
        // strip. The screen may have been closed in the meantime, hence the test.
        if (self && self->store_) self->store_->loadPlanSettings();  // the sections are not reloaded
    });
}

void BrainHomeScreen::showMoreMenu() {
    auto* menu = new KitMenu(this);
    // A new menu is made for each press, so it deletes itself on closing; otherwise the old ones
    // would pile up as children of the screen.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(QStringLiteral("More"));
    // Each entry is, in order, the ending of the action's object name, the icon, the label and the
    // route. The first entry, for instance, becomes brainMenu_vozaza.
    const QList<std::tuple<QString, QString, QString, QString>> entries{
        {QStringLiteral("vozaza"), QStringLiteral("style"), QStringLiteral("Daily Vozaza"), QStringLiteral("vozazasession")},
        {QStringLiteral("techniques"), QStringLiteral("lightbulb"), QStringLiteral("Learning techniques"), coach::techniquesRoute()},
        {QStringLiteral("projections"), QStringLiteral("insights"), QStringLiteral("Projections"), coach::projectionsRoute()},
        {QStringLiteral("digest"), QStringLiteral("summarize"), QStringLiteral("Weekly digest"), coach::weeklyDigestRoute()}};
    for (const auto& [value, icon, label, route] : entries) {
        QAction* a = menu->addAction(menuIcon(icon, this), label);
        a->setObjectName(QStringLiteral("brainMenu_") + value);
        // A plain copy for the handler: the binding refers into the local list, which is gone by
        // the time an entry is clicked, and C++ before C++20 does not let a lambda capture a
        // structured binding.
        const QString r = route;
        connect(a, &QAction::triggered, this, [this, r] { kit_host::openRoute(this, r); });
    }
    auto* more = findChild<QWidget*>(QStringLiteral("brainMore"));
    // Opens at the lower left corner of the button. If the button is not found, the menu starts
    // 200 in from the right edge and 56 down: at x = 700 on a screen 900 wide.
    menu->popup(more ? more->mapToGlobal(QPoint(0, more->height())) : mapToGlobal(QPoint(width() - 200, 56)));
}

void BrainHomeScreen::openStatusSheet(const DailyTask& task) {
    QPointer<BrainHomeScreen> self(this);
    // The task is captured by value, since a rebuild while the sheet is open can remove the row it
    // came from.
    startTask(QStringLiteral("coach task status"), [self, task]() -> QCoro::Task<void> {
        auto chosen = TaskStatusSheet::choose(self, task.title);
        const std::optional<QString> status = co_await std::move(chosen);
        // No value means the sheet was left without a choice, and the task keeps its status.
        if (!status || !self || !self->store_) co_return;
        auto set = self->store_->setTaskStatus(task, *status);
        co_await std::move(set);
    });
}

// Takes the route by value, so the coroutine has its own copy and does not depend on the decision
// card, which may be rebuilt while the other screen is open. A route with no matching action opens
// nothing and starts no refresh.
QCoro::Task<void> BrainHomeScreen::handleBrainRoute(BrainRoute route) {
    const auto action = fmt::routeAction(route);
    if (!action) co_return;
    QPointer<BrainHomeScreen> self(this);
    // Noted before leaving, to tell whether the return has already caused a refresh. If it is 5
    // here and showEvent() starts one on the way back, it is 6 below and no second one starts; if
    // it is still 5, the refresh is started there.
    const int refreshes = store_ ? store_->refreshesStarted() : 0;
    auto pushed = kit_host::pushNamed(this, action->route, action->arguments);
    co_await std::move(pushed);
    // After the wait only self is used, not this: the screen may have been destroyed while the
    // other one was open.
    if (!self || !self->store_) co_return;
    // Tasks the student finished there come back as completion events and tick their rows.
    if (self->service_) startTask(QStringLiteral("coach completion check"), self->service_->checkForCompletions());
    // Shown again, the home has already started reading its sections anew; once is enough.
    if (self->store_->refreshesStarted() == refreshes) self->store_->startRefresh();
}
