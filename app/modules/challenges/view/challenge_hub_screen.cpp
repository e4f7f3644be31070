/*
 * Runs the challenge hub as a small state machine: loading, error or content, with rebuild()
 * throwing away the page's body and making it anew for the state in force. The first show starts
 * load(), which fetches the daily challenge, the recommendation and the history, stores them
 * together and rebuilds; the error state's retry runs load() again. The cards read the stored
 * replies, so they are built only in the content state. Starting a run and opening other pages is
 * left to the challenges module and the host.
 */
#include "app/modules/challenges/view/challenge_hub_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <array>
#include <cmath>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/challenges/challenges.h"
#include "app/modules/challenges/store/challenge_result_queue.h"
#include "app/modules/challenges/store/challenge_service.h"
#include "app/modules/challenges/store/challenge_week.h"
#include "app/modules/challenges/view/challenge_view_parts.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/tappable.h"

namespace {

using sheet_parts::CtaButton;

// Takes size and family from `base` but forces weight 700 and the on-accent colour, for text that
// lies on the daily card's accent fill.
TextStyle hubOnAccent(const QObject* c, TextStyle (*base)(const QObject*)) {
    TextStyle s = sheet_parts::weighted(base(c), 700);
    s.color = AppTokens::onAccent(c);
    return s;
}

// One day of the week: label, emoji and theme; today's tile is filled and the only one that
// reacts.
class HubDayTile : public Tappable {
public:
    HubDayTile(challenge_week::Day day, challenge_week::DayState state, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), day_(std::move(day)), state_(state), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("day_") + day_.label);
        setAccessibleName(day_.label + QStringLiteral(", ") + day_.theme + (state_ == challenge_week::DayState::today ? QStringLiteral(", today") : QString()));
        // Keyboard focus follows the same rule as tappable(), so Tab doesn't stop on days that
        // can't be started.
        setFocusPolicy(state_ == challenge_week::DayState::today ? Qt::StrongFocus : Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    bool tappable() const override { return state_ == challenge_week::DayState::today; }
    challenge_week::DayState state() const { return state_; }
    // 78 high at the normal text size; taller when its three lines need more.
    QSize sizeHint() const override { return {60, std::max(78, int(std::ceil(lineTops().back())) + 8)}; }
    // The width may shrink to 40, where the theme is elided, but the height may not, as the three
    // lines would be cut off.
    QSize minimumSizeHint() const override { return {40, sizeHint().height()}; }

protected:
    // Called without a check for an empty function, so the tile must be given a real callback.
    void tap() override { onTap_(); }
    bool event(QEvent* event) override {
        // A text size change arrives as a style change: the lines take their new heights.
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) updateGeometry();
        return Tappable::event(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const bool today = state_ == challenge_week::DayState::today;
        p.setPen(QPen(today ? AppTokens::accent(this) : AppTokens::border(this), 1));
        // Today is filled with the accent, past days with surface2, and days still to come show
        // the page through.
        p.setBrush(today ? AppTokens::accent(this) : (state_ == challenge_week::DayState::past ? AppTokens::surface2(this) : QColor(Qt::transparent)));
        p.drawRoundedRect(box, 10, 10);
        paintFocusRing(p, box, 10);
        const QColor ink = today ? AppTokens::onAccent(this) : AppTokens::ink(this);
        TextStyle label = sheet_parts::weighted(AppTokens::caption(this), 700);
        p.setFont(label.font);
        p.setPen(ink);
        // Each line is drawn between two neighbouring entries, so the rows can't overlap when a
        // font grows.
        const std::array<double, 4> top = lineTops();
        p.drawText(QRectF(0, top[0], width(), top[1] - top[0]), Qt::AlignCenter, day_.label);
        // Only the emoji of a past day is faded; the opacity has to go back to 1 before the theme
        // is drawn.
        p.setOpacity(state_ == challenge_week::DayState::past ? 0.4 : 1.0);
        p.setFont(AppTokens::body(this).font);
        p.drawText(QRectF(0, top[1], width(), top[2] - top[1]), Qt::AlignCenter, day_.emoji);
        p.setOpacity(1.0);
        TextStyle theme = AppTokens::overline(this);
        p.setFont(theme.font);
        p.setPen(today ? AppTokens::onAccent(this) : AppTokens::muted(this));
        const QFontMetrics fm(theme.font);
        // The text is cut 2 px narrower than its rectangle: a 60 px tile has a 56 px rectangle and
        // at most 54 px of theme.
        p.drawText(QRectF(2, top[2], width() - 4, top[3] - top[2]), Qt::AlignCenter, fm.elidedText(day_.theme, Qt::ElideRight, width() - 6));
    }

private:
    // Where the label, the emoji and the theme lines start, and where the last one ends: the
    // normal text size's 18, 26 and 18 px rows, or each font's own line when that is taller.
    std::array<double, 4> lineTops() const {
        // These fonts must stay the ones paintEvent() uses, weight included, or the measured rows
        // won't fit the drawn text.
        const double label = std::max(18.0, QFontMetricsF(sheet_parts::weighted(AppTokens::caption(this), 700).font).height());
        const double emoji = std::max(26.0, QFontMetricsF(AppTokens::body(this).font).height());
        const double theme = std::max(18.0, QFontMetricsF(AppTokens::overline(this).font).height());
        // At the normal size this is 6, 24, 50, 68, and 68 + 8 = 76 is raised to the 78 minimum. A
        // label line of 30 px gives 6, 36, 62, 80 and a height of 88.
        return {6, 6 + label, 6 + label + emoji, 6 + label + emoji + theme};
    }

    challenge_week::Day day_;
    challenge_week::DayState state_;
    std::function<void()> onTap_;
};

// Keeps a text icon as wide as the bar's icon buttons, and wider only when its glyph at the
// text size in force needs more room (the button draws its label inside a 12 px inset a side).
class HubTextIconWidth : public QObject {
public:
    // The button is the parent, so this object lives exactly as long as the button it watches and
    // nobody has to keep a pointer to it.
    HubTextIconWidth(CtaButton* button, int width) : QObject(button), button_(button), width_(width) {
        button->installEventFilter(this);
        fit();
    }
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        // The label's font can differ after any of these, and the first fit() may have run before
        // the style was applied.
        if (type == QEvent::Polish || type == QEvent::StyleChange || type == QEvent::Show) fit();
        // The event is only observed; returning true would keep it from the button itself.
        return false;
    }

private:
    void fit() {
        // The two 12 px insets plus 2 px to spare make 26. A glyph 12.3 px wide needs 13 + 26 = 39
        // and keeps the width of 40; one of 20.5 px needs 21 + 26 = 47 and widens the button.
        const int needs = int(std::ceil(QFontMetricsF(button_->labelFont()).horizontalAdvance(button_->label()))) + 26;
        button_->setFixedWidth(std::max(width_, needs));
    }
    CtaButton* button_;
    int width_;
};

}  // namespace

ChallengeHubScreen::ChallengeHubScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChallengeHubScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* boards = challenge_view::button(CtaButton::Kind::ghost, QString(), QStringLiteral("leaderboard"),
                                          [this] { kit_host::openRoute(this, challenges::leaderboardRoute()); }, nullptr, QStringLiteral("leaderboardsButton"), 36);
    boards->setAccessibleName(QStringLiteral("Leaderboards"));
    boards->setToolTip(QStringLiteral("Leaderboards"));
    boards->setFixedWidth(40);
    auto* gap = challenge_view::button(CtaButton::Kind::ghost, QStringLiteral("📊"), QString(),
                                       [this] { kit_host::openRoute(this, QStringLiteral("challengePressureGap")); }, nullptr, QStringLiteral("pressureGapButton"), 36);
    gap->setAccessibleName(QStringLiteral("Pressure gap"));
    gap->setToolTip(QStringLiteral("Pressure gap"));
    // Not a leak: the object belongs to the button.
    new HubTextIconWidth(gap, 40);
    col->addWidget(challenge_view::appBar(this, QStringLiteral("⚡ Challenge"), QStringLiteral("arrow_back"), [this] { kit_host::maybePop(this); }, {boards, gap}));
    // The page's scroll keeps its column to the content width on a very wide window.
    const PageScroll page = PageScroll::make(this, QMargins(16, 4, 16, 24), 12);
    bodyHolder_ = page.body;
    body_ = page.column;
    col->addWidget(page.area, 1);
    // Needs body_ and bodyHolder_, so it comes after the scroll is made; it fills the page before
    // anything has been requested.
    rebuild();
}

void ChallengeHubScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Coming back to the hub shows it again, and that must not reload it or flush the queue
    // another time.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("challenge hub"), load());
    // Results kept from runs whose submit failed go now that the hub is in use.
    if (auto* queue = AppScope::find<ChallengeResultQueue>(this); queue && queue->pending() > 0) queue->flushSoon();
}

// Serves both the first load and the retry. It puts the page into the loading state at once, then
// waits; the page may be gone by the time the replies arrive.
QCoro::Task<void> ChallengeHubScreen::load() {
    QPointer<ChallengeHubScreen> self(this);
    view_ = View::loading;
    rebuild();
    const ChallengeService service;
    try {
        // The three requests run together; the hub updates once, after the last.
        auto daily = service.getDailyChallenge();
        auto rec = service.getRecommendation();
        auto history = service.getHistory();
        // The replies are held in locals until all three are in. If the second or third fails, the
        // members still hold what they held before, never a mix of old and new.
        std::optional<Json> d = co_await std::move(daily);
        std::optional<ChallengeRecommendation> r = co_await std::move(rec);
        QList<Json> h = co_await std::move(history);
        // Nothing of this object may be touched after a wait until this check has passed, and the
        // error path below needs it just as much.
        if (!self) co_return;
        daily_ = d;
        recommendation_ = r;
        history_ = h;
        view_ = View::content;
    } catch (const std::exception&) {
        if (!self) co_return;
        // One failed request is enough for the error state, even if the other two succeeded.
        view_ = View::error;
    }
    rebuild();
}

void ChallengeHubScreen::rebuild() {
    // A retry reaches this point from a click on a button inside the body. Deleting later keeps
    // that button alive until its handler has returned, and hiding takes the old widgets off the
    // screen straight away.
    clearLayout(body_, DroppedWidgets::hideThenDeleteLater);
    if (view_ == View::loading) {
        body_->addWidget(challenge_view::loadingState(bodyHolder_), 1);
        return;
    }
    if (view_ == View::error) {
        body_->addWidget(challenge_view::errorState(bodyHolder_, QStringLiteral("The challenge hub could not be loaded."),
                                                    [this] { startTask(QStringLiteral("challenge hub"), load()); }), 1);
        return;
    }
    body_->addWidget(dailyCard(bodyHolder_));
    body_->addWidget(weeklyCalendar(bodyHolder_));
    // The recommendation is optional, and without one its card is left out rather than shown
    // empty.
    if (recommendation_) body_->addWidget(recommendationCard(bodyHolder_));
    addHistory(bodyHolder_);
    // Takes up the spare height, so a short history stays at the top and the cards aren't
    // stretched apart.
    body_->addStretch(1);
}

QWidget* ChallengeHubScreen::dailyCard(QWidget* parent) {
    const Json daily = daily_ ? json_kit::valueAt(*daily_, "daily") : Json();
    // Without a reply this is false, so the card falls back to its default title and offers a
    // start.
    const bool done = daily_ && json_kit::valueAt(*daily_, "already_attempted") == Json(true);
    const Json& theme = json_kit::valueAt(daily, "theme_name");
    const Json& type = json_kit::valueAt(daily, "challenge_type");
    auto* card = new RoundedBox([](const QObject* c) { return AppTokens::accent(c); }, {}, 16, parent);
    // The accent deepening towards the bottom right, under white text.
    card->setFillEnd([](const QObject* c) { return AppTokens::accent(c).darker(140); });
    card->setObjectName(QStringLiteral("dailyCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(18, 16, 18, 16);
    row->addWidget(challenge_view::text(QStringLiteral("⚡"), [](const QObject* c) { return hubOnAccent(c, &AppTokens::titleLg); }, card));
    auto* texts = new QVBoxLayout;
    // A daily challenge without a theme name gets the general title, so the card is never left
    // without one.
    texts->addWidget(challenge_view::text(theme.is_null() ? QStringLiteral("Daily Challenge") : json_kit::textForm(theme),
                                          [](const QObject* c) { return hubOnAccent(c, &AppTokens::titleSm); }, card, QStringLiteral("dailyTitle")));
    // Once it is done the subtitle points to the leaderboard; before that it names the type as the
    // server sent it, or rapid_fire when there is none.
    texts->addWidget(challenge_view::text(done ? QStringLiteral("Already done · check leaderboard")
                                               : QStringLiteral("Today's themed speed test · ") + (type.is_null() ? QStringLiteral("rapid_fire") : json_kit::textForm(type)),
                                          [](const QObject* c) { TextStyle s = AppTokens::caption(c); s.color = AppTokens::onAccent(c); return s; }, card,
                                          QStringLiteral("dailySubtitle")));
    row->addLayout(texts, 1);
    // Start and Replay launch the same source; only the label depends on whether today's challenge
    // has been done.
    auto* go = challenge_view::button(CtaButton::Kind::outline, done ? QStringLiteral("Replay") : QStringLiteral("Start"), QString(),
                                      [this] { challenges::launch(this, ChallengeSource::fixed(QStringLiteral("daily_challenge"))); }, card,
                                      QStringLiteral("dailyStartButton"), 38);
    // Outlined in white on the card's own colour.
    go->setFill([](const QObject*) { return QColor(Qt::transparent); });
    go->setInk([](const QObject* c) { return AppTokens::onAccent(c); });
    go->setMinimumWidth(96);  // and wider for its label at a large text size
    row->addWidget(go);
    return card;
}

QWidget* ChallengeHubScreen::weeklyCalendar(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("weeklyCalendar"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(challenge_view::text(QStringLiteral("This week"), [](const QObject* c) { return challenge_view::bold(c, &AppTokens::body); }, box));
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    // Read once for the whole row: if the clock were read for each tile, a row built across
    // midnight could mark two days as today, or none.
    const QDateTime now = Clock::now();
    for (const challenge_week::Day& d : challenge_week::days())
        row->addWidget(new HubDayTile(d, challenge_week::stateOf(d.number, now),
                                      [this] { challenges::launch(this, ChallengeSource::fixed(QStringLiteral("daily_challenge"))); }, box));
    // Each tile was given the launch callback, but it can only run from today's, since the others
    // aren't tappable.
    col->addLayout(row);
    return box;
}

// Reads recommendation_ without checking it, so it may only be called when there is one; rebuild()
// makes sure of that.
QWidget* ChallengeHubScreen::recommendationCard(QWidget* parent) {
    QVBoxLayout* c = nullptr;
    // card() hands back its inner layout through `c`, and the rows are added to that.
    QWidget* card = challenge_view::card(parent, &c, QStringLiteral("hubRecommendation"));
    c->addWidget(challenge_view::text(QStringLiteral("🤖 AI recommendation"), [](const QObject* o) { return challenge_view::bold(o, &AppTokens::body); }, card));
    c->addWidget(challenge_view::text(recommendation_->reason, [](const QObject* o) { return challenge_view::tinted(o, &AppTokens::body, &AppTokens::ink2); }, card,
                                      QStringLiteral("hubRecommendationReason")));
    auto* row = new QHBoxLayout;
    QString line = challenge_type::label(recommendation_->type);
    // A missing topic and an empty one are treated alike, so the line never ends in a lone
    // separator.
    if (recommendation_->topic && !recommendation_->topic->isEmpty()) line += QStringLiteral(" · ") + *recommendation_->topic;
    row->addWidget(challenge_view::text(line, &AppTokens::body, card, QStringLiteral("hubRecommendationLine")), 1);
    auto* go = challenge_view::button(CtaButton::Kind::accent, QStringLiteral("⚡ Start"), QString(),
                                      [this] { challenges::launch(this, ChallengeSource::fixed(QStringLiteral("ai_recommended"))); }, card,
                                      QStringLiteral("recommendationStartButton"), 36);
    go->setMinimumWidth(110);  // and wider for its label at a large text size
    row->addWidget(go);
    c->addLayout(row);
    return card;
}

// Adds straight to the body's column instead of returning a widget, so the heading and each row
// get the same spacing as the cards above.
void ChallengeHubScreen::addHistory(QWidget* parent) {
    body_->addWidget(challenge_view::text(QStringLiteral("History"), [](const QObject* c) { return challenge_view::bold(c, &AppTokens::body); }, parent));
    // An empty history keeps its heading and shows a hint under it, so the section doesn't vanish
    // for a new player.
    if (history_.isEmpty()) {
        body_->addWidget(challenge_view::emptyState(parent, QStringLiteral("No challenges yet. Take your first one above."), QStringLiteral("historyEmpty")));
        return;
    }
    for (qsizetype i = 0; i < history_.size(); ++i) {
        const Json& e = history_[i];
        const ChallengeType type = challenge_type::fromWire(json_kit::valueAt(e, "challenge_type"));
        const Json& created = json_kit::valueAt(e, "created_at");
        QVBoxLayout* c = nullptr;
        // Rows are named by position, historyRow0 first, in the order the server sent them;
        // nothing is sorted here.
        QWidget* row = challenge_view::card(parent, &c, QStringLiteral("historyRow%1").arg(i));
        c->setContentsMargins(14, 10, 14, 10);
        auto* line = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->addWidget(challenge_view::text(challenge_type::label(type), [](const QObject* o) { return challenge_view::bold(o, &AppTokens::body, 600); }, row));
        // A date that is missing or not text is passed on as an empty string, because
        // get<std::string>() would throw on another type.
        const QString date = challenge_week::historyDate(created.is_string() ? json_kit::toQString(created.get<std::string>()) : QString());
        // Accuracy is shown as a whole percentage, with halves rounded away from zero: 66.7 reads
        // 67 % and 72.5 reads 73 %.
        texts->addWidget(challenge_view::text(date + QStringLiteral(" · %1% accuracy").arg(qint64(std::round(json_kit::lenientDouble(json_kit::valueAt(e, "accuracy"))))),
                                              [](const QObject* o) { return challenge_view::tinted(o, &AppTokens::caption, &AppTokens::muted); }, row,
                                              QStringLiteral("historyLine%1").arg(i)));
        line->addLayout(texts, 1);
        line->addWidget(challenge_view::text(QString::number(json_kit::lenientInt(json_kit::valueAt(e, "score"))),
                                             [](const QObject* o) { return challenge_view::tinted(o, &AppTokens::titleSm, &AppTokens::accent); }, row));
        c->addLayout(line);
        body_->addWidget(row);
    }
}

void ChallengeHubScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void ChallengeHubScreen::keyPressEvent(QKeyEvent* event) {
    // Escape does the same as the app bar's back arrow and stops here; other keys go to the base
    // class, which lets them travel on to the parent.
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}
