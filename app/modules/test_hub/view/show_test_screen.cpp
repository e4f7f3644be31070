/*
 * Shows the page of one test and turns the state of its hub object into widgets. The constructor
 * builds the fixed frame, and the first show event creates the hub and hands it callbacks for
 * navigation, messages and the launch loader. From then on a change signal from the hub or the
 * held submissions queues one redraw, which throws the old body away and builds a new one from the
 * current state. Fold flags and the selected attempt live in the page, so they outlast the
 * redraws. Callbacks and tasks hold guarded pointers, because they can run after the page has
 * closed.
 */
#include "app/modules/test_hub/view/show_test_screen.h"

#include <utility>
#include "app/core/signal_wait.h"

#include <QCoroSignal>
#include <algorithm>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/test_hub/store/hub_sources.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/modules/test_hub/view/hub_parts.h"
#include "app/modules/test_hub/view/practice_mode_card.h"
#include "app/modules/test_hub/view/show_test_views.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

using namespace hub_parts;

// The full-window launch loader: a black backdrop at 32 % that takes every click, and a centred
// card with a small accent spinner and the launch's text.
class HubLaunchLoader : public QWidget {
public:
    // The loader is a child of the window passed in, not of the page, so it also covers the page's
    // app bar. Geometry is set before it is shown, then it is raised over its siblings and takes
    // the focus, so that typing no longer goes to the widget that had it.
    HubLaunchLoader(QString text, QWidget* window) : QWidget(window), text_(std::move(text)) {
        setAttribute(Qt::WA_NoMousePropagation);
        setFocusPolicy(Qt::StrongFocus);
        auto* layout = new QVBoxLayout(this);
        auto* panel = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, this);
        auto* panelRow = row(panel, 12);
        panelRow->setContentsMargins(20, 16, 22, 16);
        panelRow->addWidget(new KitSpinner(20, 2.5, &AppTokens::accent, panel));
        // An empty text leaves the panel with the spinner alone, which is how loadingDialog uses
        // it.
        if (!text_.isEmpty()) panelRow->addWidget(hub_parts::text(text_, restyled(&AppTokens::body, 600, &AppTokens::ink), panel));
        layout->addWidget(panel, 0, Qt::AlignCenter);
        // The loader is in no layout of the window, so nothing would resize it; watching the
        // window's own events lets eventFilter follow each new size.
        window->installEventFilter(this);
        setGeometry(window->rect());
        show();
        raise();
        setFocus();
    }
    QString loaderText() const { return text_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The event is only observed: the base class's answer is passed on, so the window still
        // handles its own resize.
        if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The alpha is cut to a whole number: 255 * 0.32 = 81.6 becomes 81.
        p.fillRect(rect(), QColor(0, 0, 0, int(255 * 0.32)));
    }
    // The base handler would ignore the press and let it travel to the parent. An empty override
    // leaves the event accepted, so it ends here; the same holds for the key handler below.
    void mousePressEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent*) override {}

private:
    QString text_;
};

// The hub's short messages along the bottom of the page: a text, optionally a small spinner
// before it or a "Retry" action after it; it hides itself after its time unless it waits for
// the student.
class HubMessageBar : public QWidget {
public:
    // The bar is a child of the page but sits in none of its layouts: it floats over the body, and
    // place() gives it its geometry. It starts hidden, and showMessage brings it up.
    explicit HubMessageBar(QWidget* parent) : QWidget(parent) {
        auto* layout = row(this, 10);
        layout->setContentsMargins(16, 10, 10, 10);
        spinner_ = new KitSpinner(16, 2, nullptr, this);
        spinner_->setFixedColor(Qt::white);
        layout->addWidget(spinner_);
        text_ = new KitText(QString(), [](const QObject* c) { return AppTokens::body(c).withColor(Qt::white); }, this);
        layout->addWidget(text_, 1);
        action_ = new PillButton(QStringLiteral("Retry"), [](const QObject*) { return QColor(Qt::white); }, this);
        action_->setAccessibleName(QStringLiteral("Retry"));
        // The action is copied first because clear() empties retry_. Clearing comes before the
        // call, so a message that the retry shows at once is not wiped afterwards.
        connect(action_, &QAbstractButton::clicked, this, [this] {
            const auto retry = retry_;
            clear();
            if (retry) retry();
        });
        layout->addWidget(action_);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &HubMessageBar::clear);
        hide();
    }
    // A new message replaces the current one; there is no queue. Stopping the timer keeps the
    // previous message's remaining time from hiding this one. With a retry action the timer is not
    // started and durationMs has no effect, so the bar stays until it is pressed, replaced or
    // cleared. The text is set before place(), since the height comes from the size hint.
    void showMessage(const QString& message, int durationMs, bool busy, std::function<void()> retry) {
        text_->setText(message);
        spinner_->setVisible(busy);
        retry_ = std::move(retry);
        action_->setVisible(bool(retry_));
        timer_.stop();
        if (!retry_) timer_.start(durationMs);
        place();
        show();
        raise();
    }
    void clear() {
        timer_.stop();
        retry_ = nullptr;
        text_->setText(QString());
        hide();
    }
    QString message() const { return isVisible() || !text_->text().isEmpty() ? text_->text() : QString(); }
    // Centred along the bottom edge, at most 560 wide.
    void place() {
        if (!parentWidget()) return;
        // In a parent 1000 wide and 700 high, with a hint below 44, this gives 560 by 44 at x =
        // 220, y = 632. In a parent 400 wide the width is 400 - 32 = 368, which leaves 16 on each
        // side.
        const int w = std::min(560, parentWidget()->width() - 32);
        const int h = std::max(44, sizeHint().height());
        setGeometry((parentWidget()->width() - w) / 2, parentWidget()->height() - h - 24, w, h);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::isDark(this) ? AppTokens::surface3(this) : QColor(0x22, 0x26, 0x30));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    KitSpinner* spinner_ = nullptr;
    KitText* text_ = nullptr;
    PillButton* action_ = nullptr;
    // Empty when the message offers no action; showMessage reads it to decide on both the button
    // and the timer.
    std::function<void()> retry_;
    QTimer timer_;
};

namespace show_test_screen_detail {

// The sheet's own choice starts the launch; the hub only waits for the sheet to close.
QCoro::Task<void> awaitOverlay(QCoro::Task<QVariant> overlay) { co_await std::move(overlay); }

// Name and arguments are taken by value, so they live in the coroutine's own frame while the
// pushed page is open. Without a navigator the task finishes at once with an empty QVariant, the
// same type of answer a caller gets from a real push.
QCoro::Task<QVariant> pushOn(QPointer<Navigator> navigator, QString name, QVariantMap arguments) {
    if (!navigator) co_return QVariant();
    auto push = navigator->pushNamed(name, arguments);
    co_return co_await std::move(push);
}

// A scroll area's viewport shows the page's background behind its column.
void fillWithScaffold(QAbstractScrollArea* area) {
    // The viewport is a widget of its own, so the page's paintEvent does not colour it. The colour
    // is read once, when the area is built; a redraw builds a new area and reads it again.
    QPalette palette = area->viewport()->palette();
    palette.setColor(QPalette::Window, AppTokens::scaffold(area));
    area->viewport()->setPalette(palette);
    area->viewport()->setAutoFillBackground(true);
}

// Shared by the coach banner and the card column, so both stop growing at the same width.
constexpr int kContentWidth = 760;

}  // namespace show_test_screen_detail

using namespace show_test_screen_detail;

// Only the frame is built here. The hub stays null until the first showEvent, which also looks up
// the store and sources that were not passed in.
ShowTestScreen::ShowTestScreen(ShowTestArgs args, std::optional<ShowTestHub::Sources> sources, TestCategoryStore* store,
                               QWidget* parent)
    : QWidget(parent), args_(std::move(args)), sources_(std::move(sources)), store_(store) {
    setAccessibleName(QStringLiteral("Test hub"));
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    root_->addWidget(buildAppBar());
    if (args_.brainVariant && !args_.brainVariant->isEmpty()) {
        auto* holder = new QWidget(this);
        auto* holderRow = row(holder, 0);
        holderRow->setContentsMargins(16, 0, 16, 8);
        auto* banner = show_test_views::brainBanner(
            show_test_rules::brainBanner(*args_.brainVariant, args_.pretestCount, !args_.interleaveTopicIds.isEmpty()), holder);
        banner->setMaximumWidth(kContentWidth);
        holderRow->addWidget(banner);
        root_->addWidget(holder);
    }
    // An empty placeholder with the stretch of 1; rebuild() replaces it in the same place of the
    // layout.
    body_ = new QWidget(this);
    root_->addWidget(body_, 1);
    messageBar_ = new HubMessageBar(this);
}

// The loader belongs to the window, so destroying the page's children would not reach it, and it
// would go on blocking the window. Deleting is harmless when no loader is up, as the pointer is
// then null.
ShowTestScreen::~ShowTestScreen() {
    // Closing the hub takes its launch loader away with it.
    delete loader_.data();
}

QWidget* ShowTestScreen::buildAppBar() {
    auto* bar = new QWidget(this);
    bar->setFixedHeight(72);
    auto* layout = row(bar, 8);
    layout->setContentsMargins(8, 0, 16, 0);
    auto* back = new IconButton(QStringLiteral("arrow_back_ios_new"), &AppTokens::ink, QStringLiteral("Back"), bar);
    connect(back, &IconButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
    });
    layout->addWidget(back);
    // A missing paper and a paper without a name both give an empty string here, and the title
    // starts as "Test" until nameThePaper finds a better one.
    const QString name = args_.paper ? args_.paper->examName.value_or(QString()) : QString();
    title_ = text(name.isEmpty() ? QStringLiteral("Test") : name, &AppTokens::appBarTitle, bar, 2);
    title_->setObjectName(QStringLiteral("showTestTitle"));
    layout->addWidget(title_, 1);
    return bar;
}

// A page opened by the test's id alone (a link, the coach's "Finish …") learns its paper later:
// from the attempt paused on this device, or the paper fetched for it.
void ShowTestScreen::nameThePaper() {
    // Called at the start of each rebuild, so a paper that arrives later reaches the title through
    // the hub's change signal. An empty or blank name leaves the present title standing.
    if (!hub_ || !title_) return;
    const std::optional<TestExamPaperListModel>& paper = hub_->effectivePaper();
    const QString name = paper ? paper->examName.value_or(QString()).trimmed() : QString();
    if (!name.isEmpty() && title_->text() != name) title_->setText(name);
}

// The callbacks the hub uses to act on the page. Each holds a QPointer instead of a bare this and
// checks it when called, because a launch may finish after the page is gone; it then does nothing
// or returns an empty result.
ShowTestHub::Shell ShowTestScreen::makeShell() {
    QPointer<ShowTestScreen> self(this);
    ShowTestHub::Shell shell;
    shell.open = [self](QString name, QVariantMap arguments) {
        return pushOn(self ? QPointer<Navigator>(Navigator::of(self)) : QPointer<Navigator>(), name, arguments);
    };
    shell.message = [self](QString message, int ms) {
        if (self) self->messageBar_->showMessage(message, ms, false, nullptr);
    };
    // The 6000 ms count only if retry is empty. With an action the bar waits for the student.
    shell.retryMessage = [self](QString message, std::function<void()> retry) {
        if (self) self->messageBar_->showMessage(message, 6000, false, std::move(retry));
    };
    shell.progressMessage = [self](QString message, int ms) {
        if (self) self->messageBar_->showMessage(message, ms, true, nullptr);
    };
    shell.clearMessages = [self] {
        if (self) self->messageBar_->clear();
    };
    // The old loader is deleted before the new one is made, so at most one covers the window.
    // loader_ is a QPointer and turns null by itself on deletion, which is why hideLoader need not
    // reset it.
    shell.showLoader = [self](QString message) {
        if (!self) return;
        delete self->loader_.data();
        self->loader_ = new HubLaunchLoader(message, self->window());
    };
    shell.hideLoader = [self] {
        if (self) delete self->loader_.data();
    };
    // Uses the same loader_ as showLoader, so either call replaces or removes what the other put
    // up.
    shell.loadingDialog = [self](bool shown) {
        if (!self) return;
        delete self->loader_.data();
        if (shown) self->loader_ = new HubLaunchLoader(QString(), self->window());
    };
    // The new page gets the sources and store this page already resolved, so a hub opened from a
    // hub reads the same data. If this page is gone, pushOn with a null navigator supplies a
    // finished task with an empty QVariant.
    shell.openHub = [self](ShowTestArgs args, QString pageName) -> QCoro::Task<QVariant> {
        if (!self) return pushOn({}, QString(), {});
        return kit_host::pushPage(self, new ShowTestScreen(std::move(args), self->sources_, self->store_), pageName);
    };
    return shell;
}

// A widget counts as visible only while its ancestors are too, so this is also empty while the
// page itself is hidden.
QString ShowTestScreen::messageText() const { return messageBar_->isVisible() ? messageBar_->message() : QString(); }

QString ShowTestScreen::loaderText() const { return loader_ ? loader_->loaderText() : QString(); }

// The first show sets everything up; later ones only refresh. Spontaneous show events come from
// the window system, for example when a minimised window is restored, and are left out of the
// refresh because the student has not come back from another page.
void ShowTestScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) {
        // Back on the hub from a page above it (an attempt, its report): what was paused may be
        // submitted now and the attempt list has grown, so both are read again.
        if (hub_ && !event->spontaneous()) {
            start(QStringLiteral("hub paused test recheck"), hub_->checkPausedTest());
            hub_->retrySummary();
            sendHeldSubmissions();
        }
        return;
    }
    started_ = true;
    // What the constructor was given wins over the scope. Both must be settled before the hub is
    // made, as it receives them there; without a scope the hub gets empty Sources.
    if (!store_) store_ = AppScope::find<TestCategoryStore>(this);
    if (!sources_) {
        AppScope* scope = AppScope::of(this);
        sources_ = scope ? hub_sources::fromScope(*scope) : ShowTestHub::Sources{};
    }
    hub_ = new ShowTestHub(args_, store_, *sources_, makeShell(), this);
    // Connected before open(), so that changes raised while opening already queue a redraw.
    connect(hub_, &ShowTestHub::changed, this, &ShowTestScreen::scheduleRebuild);
    hub_->open();
    // The starting list is taken before the signal is connected and before sending begins. Taken
    // later, it could lack a submission that had already gone, and heldSubmissionsChanged would
    // not notice that it went.
    heldSeen_ = heldSubmissions();
    if (auto* held = AppScope::find<HeldTestSubmissions>(this)) connect(held, &HeldTestSubmissions::changed, this, &ShowTestScreen::heldSubmissionsChanged);
    sendHeldSubmissions();
    // Drawn directly, not queued, so the first show already has a real body instead of the
    // placeholder.
    rebuild();
    if (hub_->wantsBrainLaunch()) {
        // The coach launch waits one turn of the event loop, so it starts after this show event
        // has finished. The guarded pointer covers a hub destroyed in between.
        QPointer<ShowTestHub> hub = hub_;
        QTimer::singleShot(0, this, [hub] {
            if (hub) startTask(QStringLiteral("hub coach launch"), hub->autoLaunchFromBrain());
        });
    }
}

void ShowTestScreen::start(const QString& name, QCoro::Task<void> task) { startTask(name, std::move(task)); }

// Submissions may be filed under the id the page was opened with or under the paper's own id, so
// both are asked and duplicates dropped: [a, b] and [b, c] give [a, b, c]. The first entry
// matters, since the banners take their sending state from it.
QStringList ShowTestScreen::heldSubmissions() const {
    auto* held = AppScope::find<HeldTestSubmissions>(const_cast<ShowTestScreen*>(this));
    if (!held) return {};
    QStringList ids = held->heldFor(args_.id);
    if (args_.paper && args_.paper->sId)
        for (const QString& id : held->heldFor(*args_.paper->sId))
            if (!ids.contains(id)) ids.append(id);
    return ids;
}

void ShowTestScreen::heldSubmissionsChanged() {
    // An id seen before and now absent counts as sent. From [a, b] to [b] the summary is read
    // again; from [b] to [b, c] it is not, and the page is only redrawn. heldSeen_ is updated
    // before the hub is called, so a further change is compared with the new list.
    const QStringList now = heldSubmissions();
    const bool sent = std::any_of(heldSeen_.begin(), heldSeen_.end(), [&now](const QString& id) { return !now.contains(id); });
    heldSeen_ = now;
    if (sent && hub_) hub_->retrySummary();
    scheduleRebuild();
}

QWidget* ShowTestScreen::withHeldBanner(QWidget* inner) {
    const QStringList held = heldSubmissions();
    if (held.isEmpty()) return inner;
    // The inner widget moves into the new box, which then owns it, so the caller must place the
    // returned widget and not the inner one.
    auto* box = new QWidget(this);
    auto* layout = column(box, 12);
    layout->setContentsMargins(16, 16, 16, 0);
    auto* store = AppScope::find<HeldTestSubmissions>(this);
    QPointer<ShowTestScreen> self(this);
    layout->addWidget(show_test_views::heldSubmissionBanner(store && store->isSending(held.first()), [self] {
        if (self) self->sendHeldSubmissionsNow();
    }, box));
    inner->setParent(box);
    layout->addWidget(inner, 1);
    return box;
}

// Each held submission goes again (its answers first); once one is on the server, the attempt
// list is read again, where the submitted attempt now appears.
void ShowTestScreen::sendHeldSubmissions() {
    auto* held = AppScope::find<HeldTestSubmissions>(this);
    if (!held) return;
    // One task per submission, none waiting for another. The lambda captures nothing and takes its
    // values as parameters: the lambda object is gone once this statement ends, while parameters
    // are kept in the coroutine's frame until it finishes.
    for (const QString& id : heldSubmissions())
        start(QStringLiteral("hub held submission"), [](QPointer<HeldTestSubmissions> held, QPointer<ShowTestHub> hub, QString id) -> QCoro::Task<void> {
            if (!held) co_return;
            auto send = held->send(id);
            const bool sent = co_await std::move(send);
            // Both pointers are guarded because the page may close during the wait; the result is
            // then dropped.
            if (sent && hub) hub->retrySummary();
        }(held, hub_, id));
}

void ShowTestScreen::sendHeldSubmissionsNow() {
    const QStringList ids = heldSubmissions();
    if (ids.isEmpty()) return;
    // The 30 seconds are an upper limit for the busy message: reportHeldSending normally replaces
    // it with the outcome before that.
    messageBar_->showMessage(QStringLiteral("Sending your submission…"), 30'000, true, nullptr);
    start(QStringLiteral("hub held submission now"), reportHeldSending(ids));
}

// A submission that is no longer held went, by this try or by one already under way.
QCoro::Task<void> ShowTestScreen::reportHeldSending(QStringList ids) {
    // Members are read into guarded locals before the first wait. After a co_await the page may be
    // gone, so the code below goes through these and touches messageBar_ only after checking self.
    QPointer<ShowTestScreen> self(this);
    QPointer<HeldTestSubmissions> held = AppScope::find<HeldTestSubmissions>(this);
    QPointer<ShowTestHub> hub = hub_;
    bool allSent = true;
    for (const QString& id : ids) {
        // A try already under way (the page's own, as it opened) is waited for, not reported.
        while (held && held->isSending(id)) {
            // The signal tells of a change but not of which submission, so the loop asks isSending
            // again after each one.
            SignalWait changed(held.data(), &HeldTestSubmissions::changed);
            co_await changed;
        }
        // Without the store there is no outcome to tell, so the task ends silently and the busy
        // message runs out by its own timer.
        if (!held) co_return;
        auto send = held->send(id);
        co_await std::move(send);
        if (!held) co_return;
        // What send returned is not used; being held or not decides. One submission left behind
        // makes the whole report a failure, yet the loop still tries the rest: with [a, b], if a
        // stays and b goes, the student sees the failure text with "Retry".
        if (held->isHeld(id)) allSent = false;
    }
    if (!self) co_return;
    if (hub && allSent) hub->retrySummary();
    if (allSent) {
        messageBar_->showMessage(QStringLiteral("Your submission has been sent."), 4000, false, nullptr);
        co_return;
    }
    messageBar_->showMessage(QStringLiteral("Couldn't send your submission. It is kept on this device and will be sent when the "
                                            "server can be reached."),
                             0, false, [self] {
                                 if (self) self->sendHeldSubmissionsNow();
                             });
}

// Changes come in bursts (seven AI results, the summary and the loading flag): one redraw per
// turn of the event loop.
void ShowTestScreen::scheduleRebuild() {
    // Further requests are dropped while one is queued, since the coming redraw reads the state as
    // it is then.
    if (rebuildQueued_) return;
    rebuildQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Reset before drawing, so a change raised during the rebuild queues another one instead
        // of being lost.
        rebuildQueued_ = false;
        rebuild();
    });
}

// Replaces the whole body and carries the scroll position over. The position must be read before
// the old body is taken out. A body without a scroll area counts as 0, so going from the cards to
// the spinner and back returns to the top.
void ShowTestScreen::rebuild() {
    if (!hub_) return;
    nameThePaper();
    int scrolled = 0;
    if (auto* area = body_->findChild<QScrollArea*>()) scrolled = area->verticalScrollBar()->value();
    QWidget* next = buildBody();
    // replaceWidget hands back the layout item of the old widget, and the caller owns it. Only
    // that item is deleted here; the old body itself goes through deleteLater, once control is
    // back in the event loop.
    delete root_->replaceWidget(body_, next);
    body_->deleteLater();
    body_ = next;
    if (auto* area = body_->findChild<QScrollArea*>()) {
        // The new scroll bar has no proper range until the layout has run, and setValue clamps to
        // the range, so the position is set one turn later. If the new content is shorter, it ends
        // at the bottom.
        QPointer<QScrollArea> guard(area);
        QTimer::singleShot(0, area, [guard, scrolled] {
            if (guard) guard->verticalScrollBar()->setValue(scrolled);
        });
    }
    // The new body was created after the bar and would lie on top of it.
    messageBar_->raise();
}

// Picks the body by the hub's state and records the choice in bodyState_. With a paper, or one
// being fetched, the order is loading, then no summary, then the cards. Without one, the page
// prepares a coach session or is empty.
QWidget* ShowTestScreen::buildBody() {
    const auto& paper = hub_->effectivePaper();
    const auto centred = [this](QWidget* inner) {
        auto* box = new QWidget(this);
        auto* layout = column(box, 0);
        layout->addWidget(inner, 1);
        return box;
    };
    if ((paper && !hub_->sid().isEmpty()) || hub_->linkedPaperLoading()) {
        // Loading is tested before the summary, so the spinner shows even if an earlier summary is
        // still there.
        if (hub_->linkedPaperLoading() || hub_->summaryLoading()) {
            bodyState_ = QStringLiteral("loading");
            auto* box = new QWidget(this);
            column(box, 0)->addWidget(new KitSpinner(28, 3, &AppTokens::accent, box), 1, Qt::AlignCenter);
            return box;
        }
        if (!hub_->summary()) {
            // A submission waiting for the server and a failed load have one cause: the server
            // cannot be reached. The page says it once, in the waiting card, whose "Send now" reads
            // the page again once the submission is on the server.
            if (!heldSubmissions().isEmpty()) {
                bodyState_ = QStringLiteral("heldWaiting");
                return withHeldBanner(show_test_views::heldWaitingNote(this));
            }
            bodyState_ = QStringLiteral("emptyRetry");
            QPointer<ShowTestHub> hub = hub_;
            return centred(show_test_views::emptyState([hub] { if (hub) hub->retrySummary(); }, this));
        }
        bodyState_ = QStringLiteral("content");
        return buildContent();
    }
    // The preparing view needs a coach variant whose launch has not started and whose paper is not
    // known to be missing. Otherwise there is nothing to wait for, and the empty state is shown
    // without a retry action.
    const QString variant = args_.brainVariant.value_or(QString());
    if (variant.isEmpty() || hub_->brainLaunchStarted() || hub_->brainPaperMissing()) {
        bodyState_ = QStringLiteral("empty");
        return centred(show_test_views::emptyState(nullptr, this));
    }
    bodyState_ = QStringLiteral("preparing");
    auto* box = new QWidget(this);
    auto* layout = column(box, 14);
    layout->addStretch(1);
    layout->addWidget(new KitSpinner(28, 3, &AppTokens::accent, box), 0, Qt::AlignHCenter);
    auto* line = text(QStringLiteral("🧠 Preparing your ") + variant + QStringLiteral(" session…"),
                      restyled(&AppTokens::body, 0, &AppTokens::muted), box);
    line->setAlignment(Qt::AlignHCenter);
    layout->addWidget(line);
    layout->addStretch(1);
    return box;
}

// Needs a loaded summary, which buildBody checks before calling. The cards' fold and select
// callbacks change a flag of the page and queue a redraw; since that runs a turn later, the card
// being pressed is not replaced during its own click.
QWidget* ShowTestScreen::buildContent() {
    PageScroll scroll = PageScroll::make(this, QMargins(16, 4, 16, 24), 14);
    fillWithScaffold(scroll.area);
    QPointer<ShowTestScreen> self(this);
    QPointer<ShowTestHub> hub = hub_;
    // A reference into the hub's data, meant for this build only: the callbacks below capture the
    // page and the hub, not the summary, which a reload may replace.
    const McqExamData& summary = *hub_->summary();
    // The cards share one column, as wide as the page up to a reading width, centred.
    auto* band = new QWidget(scroll.body);
    // The stretches 1 : 100 : 1 give the column nearly the whole band until its maximum of 760 is
    // reached; the side stretches take the rest. A band of 1200 leaves 440, so 220 on each side.
    auto* bandRow = row(band, 0);
    auto* inner = new QWidget(band);
    inner->setMaximumWidth(kContentWidth);
    inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* cards = column(inner, 14);
    bandRow->addStretch(1);
    bandRow->addWidget(inner, 100);
    bandRow->addStretch(1);
    scroll.column->addWidget(band);
    // A builder may return null to leave its card out.
    const auto add = [cards](QWidget* w) {
        if (w) cards->addWidget(w);
    };

    add(show_test_views::heroCard(summary, heroCollapsed_, [self] {
            if (!self) return;
            self->heroCollapsed_ = !self->heroCollapsed_;
            self->scheduleRebuild();
        }, inner));
    if (!heldSubmissions().isEmpty()) {
        auto* held = AppScope::find<HeldTestSubmissions>(this);
        const bool sending = held && held->isSending(heldSubmissions().first());
        add(show_test_views::heldSubmissionBanner(sending, [self] { if (self) self->sendHeldSubmissionsNow(); }, inner));
    }
    if (hub_->crashedExam())
        add(show_test_views::crashBanner(show_test_rules::crashProgressLine(*hub_->crashedExam()), [self, hub] {
                if (self && hub) self->start(QStringLiteral("hub crash resume"), hub->onResumeCrashedAttempt());
            }, inner));
    add(buildPracticeModeCard(*hub_, summary, practiceCardCollapsed_, [self] {
            if (!self) return;
            self->practiceCardCollapsed_ = !self->practiceCardCollapsed_;
            self->scheduleRebuild();
        }, inner));
    add(show_test_views::modeGrid(hub_->pausedSession(), summary, [self, hub] {
            if (self && hub) self->start(QStringLiteral("hub test card"), hub->openTestCard());
        }, [self, hub](QString reviewId) {
            if (self && hub) self->start(QStringLiteral("hub read card"), hub->openReviewForAttempt(reviewId));
        }, inner));
    add(show_test_views::reattemptCard([self] { if (self) self->openReattemptSheet(); }, inner));

    show_test_views::AttemptActions actions;
    actions.analysis = [self, hub](const mcq_exam_data::Attempt& a) {
        if (self && hub) self->start(QStringLiteral("hub attempt analysis"), hub->openAnalysis(a));
    };
    actions.review = [self, hub](const mcq_exam_data::Attempt& a) {
        if (self && hub) self->start(QStringLiteral("hub attempt review"), hub->openReviewForAttempt(a.userExamId));
    };
    actions.reattempt = [self, hub](const mcq_exam_data::Attempt& a) {
        if (self && hub) self->start(QStringLiteral("hub attempt re-attempt"), hub->reattempt(a));
    };
    // Besides flipping the fold, this marks the next drawing as the one that follows the student's
    // press.
    actions.toggle = [self] {
        if (!self) return;
        self->attemptsExpanded_ = !self->attemptsExpanded_;
        self->attemptsToggled_ = true;
        self->scheduleRebuild();
    };
    actions.select = [self](int index) {
        if (!self) return;
        self->selectedAttemptIndex_ = index;
        self->scheduleRebuild();
    };
    // std::exchange hands the toggle mark to this drawing and clears it in the same step. A later
    // redraw for another reason gets false and does not move the student to the attempts again.
    add(show_test_views::attemptsList(show_test_rules::shownAttempts(hub_->summary(), hub_->resumableUserExamIds()),
                                      selectedAttemptIndex_, attemptsExpanded_, std::exchange(attemptsToggled_, false), actions,
                                      Clock::now(), inner));
    // Takes up the spare height, so a few cards stay at the top instead of spreading over the
    // page.
    scroll.column->addStretch(1);
    return scroll.area;
}

// Choosing a filter closes the sheet first and then starts the launch, so the launch does not
// depend on the sheet's result, which awaitOverlay discards. Closing the sheet without a choice
// starts nothing.
void ShowTestScreen::openReattemptSheet() {
    QPointer<ShowTestScreen> self(this);
    QPointer<ShowTestHub> hub = hub_;
    auto* content = new QWidget;
    auto* sheet = show_test_views::reattemptSheet([content, self, hub](QString filter) {
        Overlays::close(content);
        if (self && hub) self->start(QStringLiteral("hub filtered re-attempt"), hub->launchFilteredAttempt(filter));
    }, content);
    column(content, 0)->addWidget(sheet);
    startTask(QStringLiteral("hub reattempt sheet"), awaitOverlay(Overlays::showSheet(this, content)));
}

void ShowTestScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void ShowTestScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout moves the bar, so it is placed again by hand. A hidden bar can be skipped, because
    // showMessage places it before showing.
    if (messageBar_->isVisible()) messageBar_->place();
}
