/*
 * Shows how far the student has got through the bookmarked MCQs as a stack of cards, thrown away
 * and built again on each change of state. loadNow() sets `loading_`, draws the loading card,
 * waits for the service, stores the answer in `dashboard_` and draws again; load() and reload()
 * are two ways into it. The buttons on the cards start openAndReturn(), directly or through
 * continueRead(), which opens a route, waits for it to close, tells the owner and, where asked,
 * loads again. The coroutines may outlive the widget, so after a wait they go on only through a
 * checked QPointer.
 */
#include "app/modules/unified_bookmarks/view/bookmark_progress_dashboard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/sheet_parts.h"
#include "app/modules/unified_bookmarks/store/practice_dashboard_routes.h"
#include "app/modules/unified_bookmarks/view/bookmarks_page_parts.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"
#include "app/modules/unified_bookmarks/view/bookmark_view_text.h"

namespace routes = practice_dashboard_routes;

// Fetches nothing itself: `loading_` starts out true, so this first rebuild() draws the loading
// card, and it stays until load() or reload() has finished.
BookmarkProgressDashboard::BookmarkProgressDashboard(UnifiedBookmarksService* service, std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent), service_(service), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("bookmarkProgressDashboard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Space::s8);
    rebuild();
}

// Starts the load as a task of its own and returns at once, so the caller can't tell from here
// when the cards are in; reload() hands out the coroutine for that.
void BookmarkProgressDashboard::load() { startTask(QStringLiteral("BookmarkProgressDashboard.load"), loadNow()); }

QCoro::Task<void> BookmarkProgressDashboard::loadNow() {
    // Turns null if the widget is destroyed during the wait, for instance when its screen closes.
    // Past the co_await the members are reached only through `self`, after the check.
    QPointer<BookmarkProgressDashboard> self(this);
    // Set and drawn before the wait, so the loading card takes the place of the old cards at once.
    // The earlier `dashboard_` value is still held meanwhile, but rebuild() returns before it
    // looks at it.
    loading_ = true;
    rebuild();
    auto task = service_->practiceDashboard();
    BookmarkPracticeDashboard dashboard = co_await std::move(task);
    if (!self) co_return;
    self->dashboard_ = std::move(dashboard);
    self->loading_ = false;
    self->rebuild();
}

// Route and arguments come by value because the coroutine needs them beyond the call that started
// it. After the return the owner's callback runs in either case, and `reload` decides only whether
// this widget fetches its own data again: true for resume and read, which can move the progress
// shown here, false for analyse and review.
QCoro::Task<void> BookmarkProgressDashboard::openAndReturn(QString route, QVariantMap arguments, bool reload) {
    QPointer<BookmarkProgressDashboard> self(this);
    auto push = kit_host::pushNamed(this, route, arguments);
    co_await std::move(push);
    if (!self) co_return;
    if (self->onChanged_) self->onChanged_();
    if (reload) self->load();
}

// Read mode needs a session before it has anything to open, so the service is first asked to start
// one over the two MCQ sources, and the id it returns goes into the player's arguments.
QCoro::Task<void> BookmarkProgressDashboard::continueRead() {
    QPointer<BookmarkProgressDashboard> self(this);
    auto task = service_->startPracticeFromFilters(QStringLiteral("read"), {"mcq_bank", "mock_exam"}, QStringLiteral("Bookmarked MCQs (Read)"));
    const std::optional<QString> id = co_await std::move(task);
    // No id, or an empty one, means there is no session to open: the press then ends here without
    // a route, a callback or a reload.
    if (!self || !id || id->isEmpty()) co_return;
    auto open = self->openAndReturn(routes::kPlayerRoute, routes::readArguments(*id), true);
    co_await std::move(open);
}

namespace {

// A ring filled clockwise from twelve o'clock to `fill` (0..1) in the accent, `label` centred.
class DashboardRing : public QWidget {
public:
    DashboardRing(double fill, QString label, QWidget* parent) : QWidget(parent), fill_(fill), label_(std::move(label)) {
        setFixedSize(56, 56);
        setObjectName(QStringLiteral("practiceRing"));
        setProperty("fill", fill);
        setAccessibleName(label_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen is centred on the ellipse's line, so half its width falls outside the box. A box
        // of 48 by 48 in the 56 by 56 widget leaves 4 at each side, of which the pen of 5 takes
        // 2.5, and the stroke isn't cut off at the edge.
        const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
        p.setPen(QPen(AppTokens::border(this), 5));
        p.drawEllipse(box);
        p.setPen(QPen(AppTokens::accent(this), 5, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock: 90 * 16 is
        // the top and a negative span runs clockwise. A fill of 0.25 gives -1440, a quarter turn
        // that ends at three o'clock. At zero the arc is skipped, as its round cap could still
        // leave a dot.
        if (fill_ > 0) p.drawArc(box, 90 * 16, int(-360 * 16 * fill_));
        p.setPen(AppTokens::ink(this));
        p.setFont(AppTokens::base(this, 700, 12).font);
        p.drawText(rect(), Qt::AlignCenter, label_);
    }

private:
    double fill_;
    QString label_;
};

// A thin bar: the border colour as track, the accent filled to `fill`.
class DashboardBar : public QWidget {
public:
    DashboardBar(double fill, QWidget* parent) : QWidget(parent), fill_(fill) {
        setFixedHeight(6);
        setObjectName(QStringLiteral("readBar"));
        setProperty("fill", fill);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::border(this));
        p.drawRoundedRect(QRectF(rect()), 3, 3);
        p.setBrush(AppTokens::accent(this));
        // Painted over the full track, so the order of the two calls matters. A fill of 0.4 on a
        // bar 200 wide covers the left 80.
        p.drawRoundedRect(QRectF(0, 0, width() * fill_, height()), 3, 3);
    }

private:
    double fill_;
};

constexpr auto dashboardText = &bookmark_view_text::named;

// Returns the token function and not a finished colour, so the caller can ask it for the colour of
// a given widget when it needs one. `poor` leaves the switch and shares the last return.
ColorRole accuracyColour(qint64 accuracy) {
    switch (routes::accuracyTone(accuracy)) {
    case routes::AccuracyTone::good: return &AppTokens::success;
    case routes::AccuracyTone::fair: return &AppTokens::warning;
    case routes::AccuracyTone::poor: break;
    }
    return &AppTokens::danger;
}

// The visible label also serves as the accessible name, while `name` is only the object name by
// which the button can be found.
sheet_parts::CtaButton* dashboardButton(sheet_parts::CtaButton::Kind kind, const QString& label, const QString& icon, const QString& name,
                                        std::function<void()> onTap, QWidget* parent) {
    auto* b = new sheet_parts::CtaButton(kind, label, icon, std::move(onTap), 38, parent);
    b->setObjectName(name);
    b->setAccessibleName(label);
    return b;
}

}  // namespace

// A bordered card under a small accent heading with its icon.
QVBoxLayout* BookmarkProgressDashboard::addCard(const QString& icon, const QString& heading, const QString& trailing, const QString& name) {
    // Callers get only the inner layout back and reach this box through its parentWidget(), to use
    // it as the parent of what they add. The layout must therefore stay installed directly on the
    // box.
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, this);
    box->setObjectName(name);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    head->addWidget(new KitIconView(icon, 16, &AppTokens::accent, box));
    // The stretch gives the heading the spare width, which pushes a trailing text to the right
    // edge.
    head->addWidget(dashboardText(heading, [](const QObject* c) { return AppTokens::base(c, 800, 11, AppTokens::accent(c)); }, QStringLiteral("cardHeading"), 0, box), 1);
    if (!trailing.isEmpty())
        head->addWidget(dashboardText(trailing, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, QStringLiteral("cardTrailing"), 0, box));
    col->addLayout(head);
    column_->addWidget(box);
    return col;
}

// Has to run after each change to `loading_` or `dashboard_`, since the cards don't follow the
// data by themselves. It ends in one of three ways: the loading card, an empty column, or the
// cards in the order of the calls below.
void BookmarkProgressDashboard::rebuild() {
    clearLayout(column_);
    if (loading_) {
        auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, this);
        box->setObjectName(QStringLiteral("dashboardLoading"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        row->addWidget(new KitSpinner(16, 2, &AppTokens::accent, box));
        row->addWidget(dashboardText(QStringLiteral("Loading bookmark progress…"), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); },
                                     QStringLiteral("loadingText"), 0, box),
                       1);
        column_->addWidget(box);
        return;
    }
    // The optional is tested first because it may not be dereferenced while empty. Past this line
    // the practice and read cards are both added, even if only one part has progress; the attempts
    // card needs at least one attempt.
    if (!dashboard_ || routes::isEmpty(*dashboard_)) return;
    addPracticeCard(dashboard_->practice);
    if (!dashboard_->testAttempts.isEmpty()) addAttemptsCard(dashboard_->testAttempts);
    addReadCard(dashboard_->read);
}

void BookmarkProgressDashboard::addPracticeCard(const BookmarkPracticeDashboardPractice& p) {
    QVBoxLayout* col = addCard(QStringLiteral("donut_large"), QStringLiteral("PRACTICE PROGRESS"), QString(), QStringLiteral("practiceCard"));
    QWidget* box = col->parentWidget();
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s12);
    row->addWidget(new DashboardRing(routes::fillOf(p.percent), QString::number(p.percent) + QStringLiteral("%"), box));
    auto* texts = new QVBoxLayout;
    texts->addWidget(dashboardText(routes::practiceHeadline(p), [](const QObject* c) { return AppTokens::base(c, 700, 14, AppTokens::ink(c)); },
                                   QStringLiteral("practiceHeadline"), 2, box));
    texts->addWidget(dashboardText(routes::practiceHint(p), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); },
                                   QStringLiteral("practiceHint"), 2, box));
    row->addLayout(texts, 1);
    col->addLayout(row);
    // Without resume arguments the card has no button. The lambda keeps its own copy of them,
    // because `p` refers into `dashboard_`, which the next load replaces.
    if (const auto resume = routes::resumeArguments(p))
        col->addWidget(dashboardButton(sheet_parts::CtaButton::Kind::accent, routes::resumeLabel(p), QStringLiteral("play_arrow"), QStringLiteral("resumePractice"),
                                       [this, args = *resume] {
                                           Haptics::medium();
                                           startTask(QStringLiteral("BookmarkProgressDashboard.resume"), openAndReturn(routes::kPlayerRoute, args, true));
                                       },
                                       box));
}

// The number beside the heading counts all attempts while the loop draws the first three at most:
// with five attempts it reads 5 over three rows. Nothing is sorted here, so the order of the list
// decides which three appear.
void BookmarkProgressDashboard::addAttemptsCard(const QList<BookmarkPracticeDashboardAttempt>& attempts) {
    QVBoxLayout* col = addCard(QStringLiteral("assessment"), QStringLiteral("PAST TEST ATTEMPTS"), QString::number(attempts.size()), QStringLiteral("attemptsCard"));
    QWidget* box = col->parentWidget();
    bool first = true;
    for (const BookmarkPracticeDashboardAttempt& a : attempts.mid(0, 3)) {
        // A thin rule goes before each row but the first, so none hangs under the heading or after
        // the last row.
        if (!first) {
            auto* rule = new RoundedBox(&AppTokens::border, nullptr, 0, box);
            rule->setFixedHeight(1);
            col->addWidget(rule);
        }
        first = false;
        auto* line = new QHBoxLayout;
        line->setSpacing(Space::s8);
        // One tone colours both the pill's light fill and its text, so the two can't disagree; the
        // `tone` property carries the same grade as a number.
        const ColorRole tone = accuracyColour(a.accuracy);
        auto* pill = new RoundedBox([tone](const QObject* c) { return kit_color::at(tone(c), 0.14); }, ColorRole(), 8, box);
        pill->setObjectName(QStringLiteral("accuracyPill"));
        pill->setProperty("tone", int(routes::accuracyTone(a.accuracy)));
        auto* pillRow = new QHBoxLayout(pill);
        pillRow->setContentsMargins(Space::s6, Space::s2, Space::s6, Space::s2);
        pillRow->addWidget(dashboardText(QString::number(a.accuracy) + QStringLiteral("%"), [tone](const QObject* c) { return AppTokens::base(c, 800, 11, tone(c)); },
                                         QStringLiteral("accuracyText"), 0, pill));
        line->addWidget(pill);
        auto* text = dashboardText(routes::attemptLine(a), [](const QObject* c) { return AppTokens::base(c, 700, 13, AppTokens::ink(c)); }, QStringLiteral("attemptLine"), 0, box);
        text->setSingleLine();
        line->addWidget(text, 1);
        col->addLayout(line);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(Space::s8);
        // Both buttons copy the attempt into their lambda, since the list walked here is gone by
        // the time of a press. They pass false for the reload, so the cards stay as they are on
        // return, though the owner's callback still runs.
        buttons->addWidget(dashboardButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Analyse"), QStringLiteral("insights"), QStringLiteral("analyseAttempt"),
                                           [this, a] {
                                               Haptics::medium();
                                               startTask(QStringLiteral("BookmarkProgressDashboard.analyse"),
                                                         openAndReturn(routes::kAnalysisRoute, routes::analysisArguments(a), false));
                                           },
                                           box),
                           1);
        buttons->addWidget(dashboardButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Review"), QStringLiteral("menu_book"), QStringLiteral("reviewAttempt"),
                                           [this, a] {
                                               Haptics::medium();
                                               startTask(QStringLiteral("BookmarkProgressDashboard.review"),
                                                         openAndReturn(routes::kSolutionRoute, routes::reviewArguments(a), false));
                                           },
                                           box),
                           1);
        col->addLayout(buttons);
    }
}

void BookmarkProgressDashboard::addReadCard(const BookmarkPracticeDashboardRead& r) {
    QVBoxLayout* col = addCard(QStringLiteral("menu_book"), QStringLiteral("READ MODE"), QString(), QStringLiteral("readCard"));
    QWidget* box = col->parentWidget();
    col->addWidget(dashboardText(routes::readHeadline(r), [](const QObject* c) { return AppTokens::base(c, 700, 14, AppTokens::ink(c)); }, QStringLiteral("readHeadline"), 0, box));
    col->addWidget(new DashboardBar(routes::fillOf(r.percent), box));
    // Captures only `this`: unlike resume, it has no stored arguments, and continueRead() gets its
    // session when pressed.
    auto* go = dashboardButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Continue in Read mode"), QStringLiteral("play_arrow"), QStringLiteral("continueRead"),
                               [this] {
                                   Haptics::medium();
                                   startTask(QStringLiteral("BookmarkProgressDashboard.read"), continueRead());
                               },
                               box);
    // With a total of 0 the button is still shown but not active, as there would be nothing to
    // read.
    go->setActive(r.total >= 1);
    col->addWidget(go);
}
