/*
 * Shows a ranked board for one mode and one period, picked with two rows of chips. Each choice
 * goes through choose(), which stores it and starts load(); load() asks the service, turns the
 * outcome into rows_ and view_, and calls rebuild() to draw them. The chips live outside the part
 * that is redrawn, so rebuild() just moves their marks and replaces the body below. Loads can
 * overlap when chips are tapped quickly, and generation_ tells the newest from the rest.
 */
#include "app/modules/challenges/view/challenge_leaderboard_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/modules/challenges/store/challenge_service.h"
#include "app/modules/challenges/view/challenge_board_chip.h"
#include "app/modules/challenges/view/challenge_view_parts.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/rounded_box.h"

namespace {

// Pairs of value and label, in the order of the chips. The value is what period_ holds, what the
// chip's object name ends in and what is sent to the service, except "all", which load() sends as
// no period.
const QList<QPair<QString, QString>>& boardPeriods() {
    static const QList<QPair<QString, QString>> periods{{QStringLiteral("daily"), QStringLiteral("Daily")},
                                                        {QStringLiteral("weekly"), QStringLiteral("Weekly")},
                                                        {QStringLiteral("all"), QStringLiteral("All time")}};
    return periods;
}

}  // namespace

ChallengeLeaderboardScreen::ChallengeLeaderboardScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChallengeLeaderboardScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(challenge_view::appBar(this, QStringLiteral("Leaderboards"), QStringLiteral("arrow_back"), [this] { kit_host::maybePop(this); }));
    chips_ = new QWidget(this);
    chipColumn_ = new QVBoxLayout(chips_);
    chipColumn_->setContentsMargins(16, 0, 16, 8);
    ColumnSides::keep(chips_, 16);
    buildChips();
    col->addWidget(chips_);
    // The page's scroll keeps its column to the content width on a very wide window.
    const PageScroll page = PageScroll::make(this, QMargins(16, 0, 16, 16), 8);
    bodyHolder_ = page.body;
    body_ = page.column;
    col->addWidget(page.area, 1);
    // Comes last because it needs the chips, the body and its holder. Nothing is loaded yet: view_
    // starts as loading, so the page opens on the loading state and the first show starts the
    // request.
    rebuild();
}

QString ChallengeLeaderboardScreen::placeFor(qint64 rank) {
    if (rank == 1) return QStringLiteral("🥇");
    if (rank == 2) return QStringLiteral("🥈");
    // rebuild() uses the same bound, below 4, to choose between a medal row and a plain one, so
    // the two must change together.
    if (rank < 4) return QStringLiteral("🥉");
    return QStringLiteral("#%1").arg(rank);
}

// Gold, silver and bronze for the podium; any other rank below 4 (a rank of 0 or less, which
// still shows a medal) takes the muted colour.
QColor ChallengeLeaderboardScreen::medalColour(qint64 rank, const QObject* context) {
    if (rank == 1) return QColor(0xFFFFC107);
    if (rank == 2) return QColor(0xFFB0BEC5);
    if (rank == 3) return QColor(0xFFD7BC91);
    return AppTokens::muted(context);
}

QString ChallengeLeaderboardScreen::subtitleFor(const Json& entry) {
    // The accuracy is printed as read, with no scaling, so the entry has to carry 87 and not 0.87
    // for "87%".
    return QStringLiteral("%1% · 🔥 %2").arg(json_kit::lenientInt(json_kit::valueAt(entry, "accuracy"))).arg(json_kit::lenientInt(json_kit::valueAt(entry, "best_streak")));
}

void ChallengeLeaderboardScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // One load for the life of the page: showing it again keeps the board, and from then on only a
    // chip or the retry reloads.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("challenge leaderboard"), load());
}

void ChallengeLeaderboardScreen::choose(ChallengeType type, const QString& period) {
    // Both values are stored before load() is called, because load() reads them from the members.
    // Tapping the chip already marked also reloads, and the retry relies on this by passing the
    // current pair.
    type_ = type;
    period_ = period;
    startTask(QStringLiteral("challenge leaderboard"), load());
}

QCoro::Task<void> ChallengeLeaderboardScreen::load() {
    // The page can be closed while the reply is awaited. After the wait this pointer is checked
    // before any member is touched, generation_ included.
    QPointer<ChallengeLeaderboardScreen> self(this);
    // The local copy stays with this load while the member moves on. If "weekly" starts as 1 and
    // "daily" as 2, a late reply for "weekly" compares 1 with 2 and is dropped.
    const quint64 generation = ++generation_;
    view_ = View::loading;
    rebuild();
    QList<Json> rows;
    bool failed = false;
    try {
        const ChallengeService service;
        auto call = service.getLeaderboard(type_, period_ == QLatin1String("all") ? std::nullopt : std::optional<QString>(period_));
        rows = co_await std::move(call);
    } catch (const std::exception&) {
        // Just noted here, so that a failure passes the same check as a reply: a late error for an
        // earlier choice cannot replace the newer board.
        failed = true;
    }
    // Only the reply for the chips chosen last is shown.
    if (!self || generation != generation_) co_return;
    rows_ = rows;
    // The failure is tested first, because a failed load also leaves the rows empty and would
    // otherwise read as "No scores yet".
    view_ = failed ? View::error : (rows_.isEmpty() ? View::empty : View::rows);
    rebuild();
}

// The five modes in a row that scrolls sideways when the window is too narrow for it, and the
// three periods under it. Built once: a choice only moves the marks, so the row stays where the
// student scrolled it.
void ChallengeLeaderboardScreen::buildChips() {
    auto* typeRow = new QWidget;
    auto* types = new QHBoxLayout(typeRow);
    types->setContentsMargins(0, 0, 0, 0);
    // A mode chip changes the mode alone: it reads period_ when tapped, not when built, so it
    // keeps the period chosen by then. The period chips do the same with type_.
    for (ChallengeType t : challenge_type::all())
        types->addWidget(chip(challenge_type::label(t), t == type_, false, [this, t] { choose(t, period_); }, QStringLiteral("chip_") + challenge_type::wireName(t)));
    types->addStretch(1);
    auto* typeScroll = new QScrollArea(chips_);
    typeScroll->setObjectName(QStringLiteral("typeChipRow"));
    typeScroll->setFrameShape(QFrame::NoFrame);
    typeScroll->setWidgetResizable(true);
    typeScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    typeScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    typeScroll->viewport()->setAutoFillBackground(false);
    typeRow->setAutoFillBackground(false);
    typeScroll->setWidget(typeRow);
    // Measured once the chips are in the row. The scroll bar's height is added so that it does not
    // cover the chips when it appears: a row of 36 with a bar of 12 would give 48.
    typeScroll->setFixedHeight(typeRow->sizeHint().height() + typeScroll->horizontalScrollBar()->sizeHint().height());
    chipColumn_->addWidget(typeScroll);
    auto* periods = new QHBoxLayout;
    for (const auto& [value, label] : boardPeriods()) {
        const QString v = value;
        periods->addWidget(chip(label, v == period_, true, [this, v] { choose(type_, v); }, QStringLiteral("period_") + v));
    }
    periods->addStretch(1);
    chipColumn_->addLayout(periods);
}

ChallengeBoardChip* ChallengeLeaderboardScreen::chip(const QString& label, bool selected, bool small, std::function<void()> onTap, const QString& name) {
    auto* c = new ChallengeBoardChip(label, selected, small, std::move(onTap), chips_);
    // The name is more than a label: rebuild() finds the chip to mark by it, so the "chip_" and
    // "period_" prefixes must match there.
    c->setObjectName(name);
    return c;
}

void ChallengeLeaderboardScreen::rebuild() {
    // The search goes down through all levels, which it needs to, as the mode chips sit inside the
    // scroll area. With period_ at "weekly", "period_weekly" is marked and the other periods are
    // cleared.
    for (ChallengeBoardChip* c : chips_->findChildren<ChallengeBoardChip*>()) {
        const QString name = c->objectName();
        c->setSelected(name == QStringLiteral("chip_") + challenge_type::wireName(type_) || name == QStringLiteral("period_") + period_);
    }
    // A tap on the retry leads here while that button's own handler is still running, so the old
    // widgets are hidden now and deleted later.
    clearLayout(body_, DroppedWidgets::hideThenDeleteLater);
    switch (view_) {
    case View::loading: body_->addWidget(challenge_view::loadingState(bodyHolder_)); break;
    case View::error:
        body_->addWidget(challenge_view::errorState(bodyHolder_, QStringLiteral("The leaderboard could not be loaded."), [this] { choose(type_, period_); }));
        break;
    case View::empty: body_->addWidget(challenge_view::emptyState(bodyHolder_, QStringLiteral("No scores yet. Be the first."))); break;
    case View::rows:
        // Rows appear in the order received, without sorting. The place comes from the entry's
        // rank and the object names from the index, so two entries sharing a rank still have
        // distinct names.
        for (qsizetype i = 0; i < rows_.size(); ++i) {
            const Json& e = rows_[i];
            const qint64 rank = json_kit::lenientInt(json_kit::valueAt(e, "rank"));
            // A medal row is tinted with its medal's colour at 10 % and bordered in it.
            const ColorRole edge = [rank](const QObject* c) { return rank < 4 ? medalColour(rank, c) : AppTokens::border(c); };
            const ColorRole fill = [rank](const QObject* c) { return rank < 4 ? kit_color::at(medalColour(rank, c), 0.10) : AppTokens::surface(c); };
            auto* row = new RoundedBox(fill, edge, 12, bodyHolder_);
            row->setObjectName(QStringLiteral("boardRow%1").arg(i));
            auto* rl = new QHBoxLayout(row);
            rl->setContentsMargins(12, 8, 12, 8);
            auto* place = challenge_view::text(placeFor(rank), [](const QObject* c) { return challenge_view::bold(c, &AppTokens::body); }, row);
            // A fixed width lines the names up whether the place is a medal or a number.
            place->setFixedWidth(40);
            rl->addWidget(place);
            auto* mid = new QVBoxLayout;
            // A null name shows as "Player"; any other value is shown in its text form.
            const Json& name = json_kit::valueAt(e, "name");
            auto* who = challenge_view::text(name.is_null() ? QStringLiteral("Player") : json_kit::textForm(name), [](const QObject* c) { return challenge_view::bold(c, &AppTokens::body, 600); },
                                             row, QStringLiteral("boardName%1").arg(i));
            who->setSingleLine();
            mid->addWidget(who);
            mid->addWidget(challenge_view::text(subtitleFor(e), [](const QObject* c) { return challenge_view::tinted(c, &AppTokens::caption, &AppTokens::muted); }, row));
            rl->addLayout(mid, 1);
            rl->addWidget(challenge_view::text(QString::number(json_kit::lenientInt(json_kit::valueAt(e, "score"))),
                                               [](const QObject* c) { return challenge_view::tinted(c, &AppTokens::titleSm, &AppTokens::accent); }, row));
            body_->addWidget(row);
        }
        break;
    }
    // Takes up the spare height, so a short board stays at the top.
    body_->addStretch(1);
}

void ChallengeLeaderboardScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void ChallengeLeaderboardScreen::keyPressEvent(QKeyEvent* event) {
    // Escape leaves the page the same way as the arrow in the bar; other keys go on to the base
    // class.
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}
