/*
 * Draws one mock's board from loading_, error_ and data_. The constructor lays out the lasting
 * frame, the first show starts the timer and the first load, and load() updates those three fields
 * and calls rebuild() both before and after it waits for the service. rebuild() empties column_
 * and fills it again with the page that mockBoardView picks, so a change of state is never patched
 * into existing widgets. The one exception is the countdown line, which tick() rewrites through
 * countdown_; that pointer is meaningful only while the not-ready page is up.
 */
#include "app/modules/leaderboard/view/mock_leaderboard_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/leaderboard/store/leaderboard_content.h"
#include "app/modules/leaderboard/view/leaderboard_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_refresh.h"

using namespace leaderboard_content;

namespace {
namespace mock_leaderboard_view {

// Medal colours are the same in light and dark themes.
const QColor kSilver(0x94, 0xA3, 0xB8);
const QColor kBronze(0xB4, 0x53, 0x09);
constexpr int kColumnWidth = 760;

// The base style is asked again for each object and only its colour is replaced, so the rest of
// the text style still follows the base. Both arguments are captured by value because the returned
// function outlives this call.
KitText::StyleFor colored(KitText::StyleFor base, QColor color) {
    return [base, color](const QObject* o) { return base(o).withColor(color); };
}

// A podium step: the medal colour from 60 % at the top to 25 % at the bottom, top corners rounded.
class PodiumBar : public QWidget {
public:
    // Only the height is fixed; the width is whatever the podium's layout gives the column.
    PodiumBar(QColor color, int height, QWidget* parent) : QWidget(parent), color_(color) { setFixedHeight(height); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // QRectF's right and bottom are the true edges, where QRect's lie one pixel short, so the
        // shape covers the full widget.
        const QRectF box(rect());
        // The outline runs clockwise from the bottom left. Each side stops 8 px below the top, and
        // a curve with the corner as its control point leads into the top edge: on a bar 100 wide,
        // from (0, 8) to (8, 0) on the left and from (92, 0) to (100, 8) on the right. A bar less
        // than 16 px wide or 8 px high would fold the outline over itself.
        QPainterPath shape;
        shape.moveTo(box.bottomLeft());
        shape.lineTo(box.left(), box.top() + 8);
        shape.quadTo(box.topLeft(), QPointF(box.left() + 8, box.top()));
        shape.lineTo(box.right() - 8, box.top());
        shape.quadTo(box.topRight(), QPointF(box.right(), box.top() + 8));
        shape.lineTo(box.bottomRight());
        shape.closeSubpath();
        // Both ends share one x, so the colour changes only downwards, and a short bar fades
        // through the same range as a tall one.
        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        fill.setColorAt(0, kit_color::at(color_, 0.60));
        fill.setColorAt(1, kit_color::at(color_, 0.25));
        p.fillPath(shape, fill);
    }

private:
    QColor color_;
};

// A round avatar with a person icon in `color` on its 15 % tint.
QWidget* avatar(QColor color, int radius, QWidget* parent) {
    // A corner radius of half the side turns the square into a circle, so the fixed size has to
    // stay twice the radius: 20 gives a disc of 40 by 40.
    auto* disc = new RoundedBox(kit_color::fixed(kit_color::at(color, 0.15)), kit_color::fixed(Qt::transparent), radius, parent);
    disc->setFixedSize(2 * radius, 2 * radius);
    auto* line = new QHBoxLayout(disc);
    line->setContentsMargins(0, 0, 0, 0);
    auto* icon = new KitIconView(QStringLiteral("person"), radius, nullptr, disc);
    icon->setFixedColor(color);
    line->addWidget(icon, 0, Qt::AlignCenter);
    return disc;
}

// Stacks one place from the top down: the champion's trophy, avatar, rank, score and bar. The rank
// printed is the entry's own and not the step it stands on, so tied ranks appear as the data has
// them.
QWidget* podiumColumn(const MockLeaderboardRow& entry, QColor medal, int barHeight, bool isChampion, QWidget* parent) {
    auto* column = new QWidget(parent);
    column->setObjectName(isChampion ? QStringLiteral("podiumChampion") : QStringLiteral("podiumColumn"));
    auto* lines = new QVBoxLayout(column);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(Space::s4);
    if (isChampion) {
        auto* trophy = new KitIconView(QStringLiteral("emoji_events"), 22, nullptr, column);
        trophy->setFixedColor(medal);
        lines->addWidget(trophy, 0, Qt::AlignHCenter);
    }
    lines->addWidget(avatar(medal, isChampion ? 26 : 20, column), 0, Qt::AlignHCenter);
    auto* rank = new KitText(QStringLiteral("#") + QString::number(entry.rank), colored(&AppTokens::titleSm, medal), column);
    rank->setAlignment(Qt::AlignHCenter);
    lines->addWidget(rank);
    auto* score = new KitText(fixed(entry.score, 0), &AppTokens::body, column);
    score->setAlignment(Qt::AlignHCenter);
    lines->addWidget(score);
    lines->addWidget(new PodiumBar(medal, barHeight, column));
    // The first arg call fills %1 and the second %2: rank 2 with a score of 171 is announced as
    // "Rank 2, score 171".
    column->setAccessibleName(QStringLiteral("Rank %1, score %2").arg(entry.rank).arg(fixed(entry.score, 0)));
    return column;
}

}  // namespace mock_leaderboard_view
}  // namespace

using namespace mock_leaderboard_view;

// The parameters have been moved from by the time the body runs, so it must read schedule_ and not
// schedule. Nothing is requested here; that waits for the first show.
MockLeaderboardScreen::MockLeaderboardScreen(MockScheduleData schedule, MockScheduleService service, QWidget* parent)
    : QWidget(parent), schedule_(std::move(schedule)), service_(std::move(service)) {
    setObjectName(QStringLiteral("mockLeaderboardScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The navigator is looked up at the press, since the screen need not sit under one while it is
    // being constructed. If none is found, the press does nothing.
    root->addWidget(leaderboard_parts::headerBar(mockTitle(schedule_), QString(), [this] {
        if (Navigator* nav = Navigator::of(this)) nav->pop();
    }, {}, this));
    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s24), 0);
    // A readable column on a wide window: the podium and rows stay compact. It takes the whole
    // width inside the inset up to its cap and is centred past it; an alignment flag would
    // shrink it to its natural width instead, so equal room on each side does the centring.
    auto* inner = new QWidget(scroll.body);
    inner->setObjectName(QStringLiteral("boardColumn"));
    inner->setMaximumWidth(kColumnWidth);
    column_ = new QVBoxLayout(inner);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    auto* centred = new QHBoxLayout;
    centred->setContentsMargins(0, 0, 0, 0);
    centred->setSpacing(0);
    centred->addStretch();
    // With 1000 px inside the inset the column gets 760 and each side 120; with 600 px it gets all
    // 600.
    centred->addWidget(inner, 100);
    centred->addStretch();
    scroll.column->addLayout(centred, 1);
    // The lambda only hands on load()'s task and is no coroutine itself, so its capture need not
    // live until the reply comes.
    auto* refresh = new AppRefresh([this]() -> QCoro::Task<void> { return load(); }, scroll.area, this);
    root->addWidget(refresh, 1);
    // Redraws the countdown each second while the ranks are not declared; it never reloads.
    ticker_ = new QTimer(this);
    ticker_->setInterval(1000);
    connect(ticker_, &QTimer::timeout, this, &MockLeaderboardScreen::tick);
}

// Qt sends a show event each time the widget is shown again; started_ lets only the first one
// through, so coming back to the screen neither reloads nor restarts the timer.
void MockLeaderboardScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    ticker_->start();
    rebuild();
    startTask(QStringLiteral("mock leaderboard"), load());
}

// Only the newest load writes its result: a slow earlier reply never replaces a later one.
QCoro::Task<void> MockLeaderboardScreen::load() {
    // The screen can be closed while the reply is on its way. The QPointer lives in the
    // coroutine's own frame and turns null then, so it can still be asked after the wait.
    QPointer<MockLeaderboardScreen> self(this);
    // If a refresh starts as run 2 while run 1 is waiting, run 1 finds loadRun_ at 2 and leaves
    // without touching any field, so loading_ stays true until run 2 ends.
    const quint64 run = ++loadRun_;
    loading_ = true;
    // Only the error is cleared. data_ keeps the earlier result through the reload, and through a
    // failed one too.
    error_.reset();
    rebuild();
    std::optional<MockLeaderboardData> result;
    try {
        auto call = service_.leaderboard(schedule_.id);
        result = co_await std::move(call);
    } catch (...) {
        // A thrown failure becomes an empty result, which is turned into the error text below, and
        // no exception leaves the task.
        result.reset();
    }
    // self has to be tested first: loadRun_ is a member and must not be read once the screen is
    // gone.
    if (!self || run != loadRun_) co_return;
    loading_ = false;
    if (result) data_ = std::move(result);
    else error_ = QStringLiteral("Unable to load leaderboard");
    rebuild();
}

// The timer keeps running on every page, so these tests make a tick do nothing unless the
// countdown line exists and the loaded data says the ranks are undeclared.
void MockLeaderboardScreen::tick() {
    if (!countdown_ || !data_ || data_->rankDeclared) return;
    countdown_->setText(notReadyLine(schedule_.results.rankDeclarationAt, Clock::now()));
}

void MockLeaderboardScreen::rebuild() {
    clearLayout(column_);
    // The label belonged to the page just cleared. Only notReady() sets the pointer again, so on
    // the other pages tick() finds null and not a stale label.
    countdown_ = nullptr;
    QWidget* page = column_->parentWidget();
    // The entries case dereferences data_ without a test, so it relies on that state being
    // returned only when data is present.
    const MockBoardView view = mockBoardView(loading_, error_, data_);
    switch (view.state) {
    case MockBoardState::loading: {
        auto* spinner = new KitSpinner(36, 3, &AppTokens::accent, page);
        spinner->setObjectName(QStringLiteral("loadingSpinner"));
        // The same 120 px as the top margin in message(), so the spinner and the text that may
        // replace it start at one height.
        column_->addSpacing(120);
        column_->addWidget(spinner, 0, Qt::AlignHCenter);
        break;
    }
    case MockBoardState::error:
    case MockBoardState::noData:
    case MockBoardState::noEntries: column_->addWidget(message(view.message, page)); break;
    case MockBoardState::notDeclared: column_->addWidget(notReady(page)); break;
    case MockBoardState::entries: {
        column_->addWidget(statsStrip(*data_, page));
        column_->addSpacing(Space::s16);
        // podium() reads three entries by index, so this test must stay in front of it. The gaps
        // around it are added either way.
        if (showsPodium(*data_)) column_->addWidget(podium(*data_, page));
        column_->addSpacing(Space::s16);
        if (data_->myRank) column_->addWidget(myRankCard(*data_->myRank, page));
        column_->addSpacing(Space::s12);
        for (const MockLeaderboardRow& entry : rankingRows(*data_)) {
            column_->addWidget(row(entry, isOwn(entry, data_->myRank), page));
            column_->addSpacing(Space::s8);
        }
        break;
    }
    }
    // Takes up the spare height, so the blocks stay at the top and do not spread out.
    column_->addStretch();
}

QWidget* MockLeaderboardScreen::message(const QString& text, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 120, 0, 0);
    auto* label = new KitText(text, leaderboard_parts::mutedStyle(&AppTokens::body), box);
    label->setObjectName(QStringLiteral("boardMessage"));
    label->setAlignment(Qt::AlignHCenter);
    lines->addWidget(label);
    return box;
}

// Besides building the page this sets countdown_, which is what lets tick() keep the line current.
QWidget* MockLeaderboardScreen::notReady(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("notReady"));
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 60, 0, 0);
    lines->setSpacing(Space::s12);
    lines->addWidget(new KitIconView(QStringLiteral("emoji_events"), 64, &AppTokens::muted, box), 0, Qt::AlignHCenter);
    auto* title = new KitText(QStringLiteral("Leaderboard not yet ready"), &AppTokens::titleMd, box);
    title->setAlignment(Qt::AlignHCenter);
    lines->addWidget(title);
    // The line is worked out at once with the same function tick() uses, so it is right before the
    // first tick and does not change its wording then.
    countdown_ = new KitText(notReadyLine(schedule_.results.rankDeclarationAt, Clock::now()), leaderboard_parts::mutedStyle(&AppTokens::body), box);
    countdown_->setObjectName(QStringLiteral("declarationLine"));
    countdown_->setAlignment(Qt::AlignHCenter);
    lines->addWidget(countdown_);
    return box;
}

QWidget* MockLeaderboardScreen::statsStrip(const MockLeaderboardData& data, QWidget* parent) {
    auto* strip = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, parent);
    strip->setObjectName(QStringLiteral("statsStrip"));
    auto* line = new QHBoxLayout(strip);
    line->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    line->setSpacing(0);
    const MockStats stats = mockStats(data);
    const QList<QPair<QString, QString>> cells{{stats.submissions, QStringLiteral("Submissions")},
                                               {stats.top, QStringLiteral("Top")},
                                               {stats.avg, QStringLiteral("Avg")}};
    for (int i = 0; i < cells.size(); ++i) {
        // Dividers go in front of each cell but the first, so three cells get two.
        if (i > 0) {
            auto* divider = new RoundedBox(&AppTokens::border, kit_color::fixed(Qt::transparent), 0, strip);
            divider->setFixedSize(1, 32);
            line->addSpacing(Space::s8);
            line->addWidget(divider, 0, Qt::AlignVCenter);
            line->addSpacing(Space::s8);
        }
        auto* cell = new QVBoxLayout;
        cell->setSpacing(Space::s2);
        auto* value = new KitText(cells[i].first, [](const QObject* o) { return AppTokens::base(o, 800, 20); }, strip);
        value->setObjectName(QStringLiteral("statValue"));
        value->setAlignment(Qt::AlignHCenter);
        auto* label = new KitText(cells[i].second, leaderboard_parts::mutedStyle(&AppTokens::caption), strip);
        label->setAlignment(Qt::AlignHCenter);
        // A one-word caption is never broken inside its word: its cell is at least that wide.
        label->setMinimumWidth(label->sizeHint().width());
        cell->addWidget(value);
        cell->addWidget(label);
        // Equal stretch shares out the width evenly, so the figures keep their places whatever
        // their length, as long as they fit.
        line->addLayout(cell, 1);
    }
    return strip;
}

// Needs at least three entries in data.top; rebuild() calls it only when showsPodium() agrees.
QWidget* MockLeaderboardScreen::podium(const MockLeaderboardData& data, QWidget* parent) {
    auto* frame = new TintBox(kit_color::fixed(leaderboard_parts::kGold), 0.0, 0.30, 16, parent);
    frame->setObjectName(QStringLiteral("podium"));
    auto* line = new QHBoxLayout(frame);
    // No bottom margin, so the bars stand directly on the frame's lower edge.
    line->setContentsMargins(Space::s16, Space::s16, Space::s16, 0);
    line->setSpacing(Space::s12);
    // Second place goes left, first in the middle and third on the right, hence the index order 1,
    // 0, 2. Aligning to the bottom gives the bars of 80, 110 and 60 px one common base line, while
    // each column still fills its third of the width.
    line->addWidget(podiumColumn(data.top[1], kSilver, 80, false, frame), 1, Qt::AlignBottom);
    line->addWidget(podiumColumn(data.top[0], leaderboard_parts::kGold, 110, true, frame), 1, Qt::AlignBottom);
    line->addWidget(podiumColumn(data.top[2], kBronze, 60, false, frame), 1, Qt::AlignBottom);
    return frame;
}

QWidget* MockLeaderboardScreen::myRankCard(qint64 rank, QWidget* parent) {
    auto* card = new TintBox(&AppTokens::accent, 0.10, 0.60, 14, parent);
    card->setObjectName(QStringLiteral("myRankCard"));
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    line->setSpacing(Space::s12);
    line->addWidget(new KitIconView(QStringLiteral("military_tech"), 22, &AppTokens::accent, card));
    // The stretch on the caption pushes the rank to the right edge.
    line->addWidget(new KitText(QStringLiteral("Your rank"), &AppTokens::titleSm, card), 1);
    auto* value = new KitText(QStringLiteral("#") + QString::number(rank),
                              [](const QObject* o) { return AppTokens::titleMd(o).withColor(AppTokens::accent(o)); }, card);
    value->setObjectName(QStringLiteral("myRankValue"));
    line->addWidget(value);
    card->setAccessibleName(QStringLiteral("Your rank #") + QString::number(rank));
    return card;
}

QWidget* MockLeaderboardScreen::row(const MockLeaderboardRow& entry, bool own, QWidget* parent) {
    // The two box classes are different pointer types; the cast gives both branches of the
    // conditional the common type QWidget*.
    QWidget* box = own ? static_cast<QWidget*>(new TintBox(&AppTokens::accent, 0.10, 0.60, 12, parent))
                       : new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, parent);
    box->setObjectName(own ? QStringLiteral("ownRow") : QStringLiteral("rankRow"));
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    line->setSpacing(Space::s12);
    auto* rank = new KitText(QStringLiteral("#") + QString::number(entry.rank), &AppTokens::titleSm, box);
    // One width for all ranks keeps the avatars below each other, whether the rank is #4 or #12.
    rank->setFixedWidth(34);
    line->addWidget(rank);
    // avatar() takes a plain colour and no style function, so the theme colour is looked up here,
    // when the row is built.
    line->addWidget(avatar(own ? AppTokens::accent(parent) : AppTokens::muted(parent), 16, box));
    auto* label = new KitText(rowLabel(entry, data_ ? data_->myRank : std::nullopt), &AppTokens::body, box);
    label->setObjectName(QStringLiteral("rowLabel"));
    line->addWidget(label, 1);
    auto* figures = new QVBoxLayout;
    figures->setSpacing(0);
    auto* score = new KitText(fixed(entry.score, 0), &AppTokens::titleSm, box);
    score->setAlignment(Qt::AlignRight);
    figures->addWidget(score);
    // An entry without a time gets no second line, so its score stands alone in the row.
    if (!entry.time.isEmpty()) {
        auto* time = new KitText(entry.time, leaderboard_parts::mutedStyle(&AppTokens::caption), box);
        time->setAlignment(Qt::AlignRight);
        figures->addWidget(time);
    }
    line->addLayout(figures);
    // Built from the texts on display, so what is announced cannot drift from what is seen.
    box->setAccessibleName(label->text() + QStringLiteral(", score ") + score->text());
    return box;
}

// Returning without the base call leaves Escape accepted, so it goes no further. Other keys go to
// QWidget, which ignores them and so lets them travel on to the parent.
void MockLeaderboardScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* nav = Navigator::of(this)) nav->pop();
        return;
    }
    QWidget::keyPressEvent(event);
}
