/*
 * Fetches the leaderboard preview of one exam and shows it as a folding card with the top rows,
 * three score figures and the user's own position. The constructor draws the first state and then
 * starts load, which awaits the service, stores the answer and calls rebuild. rebuild clears the
 * column and picks one of three states from `loading_` and `preview_`; for the full card it takes
 * the content from body, which ends with positionStrip. Names, scores and sentences come
 * ready-made from leaderboard_content, so the code here decides layout, icons and colours.
 */
#include "app/modules/leaderboard/view/leaderboard_preview_card.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/leaderboard/store/leaderboard_content.h"
#include "app/modules/leaderboard/view/leaderboard_parts.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/border_line.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/report_cards/tint_box.h"

using namespace leaderboard_content;
using exam_insights::LeaderboardPreview;

namespace {
namespace leaderboard_preview_view {

// The card's own colours, the same in both themes.
const QColor kTopTenGreen(0x15, 0x80, 0x3D);

// label ............ value
QWidget* statRow(const QString& label, const QString& value, bool highlight, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("statLine"));
    auto* line = new QHBoxLayout(row);
    // No margin of its own: the body sets every gap around the stat lines.
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new KitText(label, leaderboard_parts::mutedStyle(&AppTokens::caption), row), 1);
    // `highlight` is captured by value because the label keeps this style function after statRow
    // has returned.
    auto* shown = new KitText(value, [highlight](const QObject* o) {
        return highlight ? AppTokens::base(o, 800, 13, AppTokens::accent(o)) : AppTokens::base(o, 600, 13, AppTokens::ink(o));
    }, row);
    shown->setObjectName(QStringLiteral("statValue"));
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(shown);
    row->setAccessibleName(label + QStringLiteral(": ") + value);
    return row;
}

// The medal of a top row: the emoji where the system has a colour-emoji font, else the medal
// icon in the medal's own colour (a bare Linux desktop would otherwise show nothing).
QWidget* medalView(qint64 rank, QWidget* parent) {
    // The font list is searched once, on the first medal, and the answer holds for the rest of the
    // run; a font installed later is not noticed.
    static const bool emoji = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* name : {"Noto Color Emoji", "Segoe UI Emoji", "Apple Color Emoji", "Twemoji"})
            if (families.contains(QLatin1String(name))) return true;
        return false;
    }();
    QWidget* view = nullptr;
    if (emoji) {
        view = new KitText(medal(rank), &AppTokens::body, parent);
    } else {
        auto* icon = new KitIconView(QStringLiteral("military_tech"), 18, nullptr, parent);
        // Rank 1 is gold and rank 2 grey; any other rank gets the third colour, so the rows are
        // expected to hold ranks 1 to 3.
        icon->setFixedColor(rank == 1 ? leaderboard_parts::kGold : rank == 2 ? QColor(0x94, 0xA3, 0xB8) : QColor(0xB4, 0x53, 0x09));
        icon->setFixedSize(20, 20);
        view = icon;
    }
    view->setObjectName(QStringLiteral("topRowMedal"));
    view->setAccessibleName(medal(rank));
    return view;
}

// medal, name ............ score/max (pct%)
QWidget* topRankRow(const exam_insights::TopRankRow& entry, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("topRankRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s8);
    line->addWidget(medalView(entry.rank, row));
    auto* name = new KitText(topRowName(entry), &AppTokens::body, row);
    name->setObjectName(QStringLiteral("topRowName"));
    name->setSingleLine();
    line->addWidget(name, 1);
    auto* score = new KitText(topRowScore(entry), [](const QObject* o) { return AppTokens::base(o, 600, 13, AppTokens::ink(o)); }, row);
    score->setObjectName(QStringLiteral("topRowScore"));
    line->addWidget(score);
    return row;
}

}  // namespace leaderboard_preview_view
}  // namespace

using namespace leaderboard_preview_view;

LeaderboardPreviewCard::LeaderboardPreviewCard(QString examId, ExamInsightsService service, QWidget* parent)
    : QWidget(parent), examId_(std::move(examId)), service_(std::move(service)) {
    setObjectName(QStringLiteral("leaderboardPreviewCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // Must come before load: a QCoro task runs at once up to its first suspension, so a fetch that
    // finished immediately would already have rebuilt the card, and drawing the first state has to
    // precede that.
    rebuild();
    startTask(QStringLiteral("leaderboard preview"), load());
}

QCoro::Task<void> LeaderboardPreviewCard::load() {
    // The card can be destroyed while the fetch is pending. The QPointer lives in the coroutine
    // frame and turns null in that case, so the check after the await must stay ahead of any use
    // of a member.
    QPointer<LeaderboardPreviewCard> self(this);
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    auto fetch = service_.fetchLeaderboardPreview(token, examId_);
    std::optional<LeaderboardPreview> result = co_await std::move(fetch);
    if (!self) co_return;
    // Cleared before rebuild, which would otherwise draw the loading strip again and return.
    loading_ = false;
    preview_ = std::move(result);
    rebuild();
}

// Loading: a 4 px strip. Nothing to show: no space at all. Else the folding card.
void LeaderboardPreviewCard::rebuild() {
    clearLayout(column_);
    if (loading_) {
        setFixedHeight(4);
        setVisible(true);
        return;
    }
    // setFixedHeight(4) set both the minimum and the maximum height. Both limits are lifted here,
    // or the finished card would stay squeezed into 4 px.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    // Everything below dereferences `preview_`, so previewShows has to be false for an empty
    // optional. Hiding the widget also makes a surrounding layout give it no room.
    if (!previewShows(preview_)) {
        setVisible(false);
        return;
    }
    CollapsibleInsightCard::Config config;
    config.icon = QStringLiteral("emoji_events");
    config.eyebrow = QStringLiteral("WHERE YOU STAND");
    config.title = QStringLiteral("Leaderboard preview");
    config.subtitle = previewSummary(*preview_);
    // The key holds no exam id, so the cards of all exams pass the same one.
    config.storageKey = QStringLiteral("insights.leaderboard");
    config.initiallyExpanded = false;
    config.accent = leaderboard_parts::kGold;
    column_->addWidget(new CollapsibleInsightCard(config, body(*preview_), nullptr, this));
    setVisible(true);
}

QWidget* LeaderboardPreviewCard::body(const LeaderboardPreview& p) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    // Every gap is set where it falls, so the separator's 4 and 8 and the 12 above the strip are
    // exactly those (a column spacing would add to each of them).
    column->setSpacing(0);
    // The separator belongs to the top rows: with none, the body opens directly with the averages.
    // Three rows give gaps of 4 + 4 between them, then 4, the line and 8.
    if (!p.top3.isEmpty()) {
        for (qsizetype i = 0; i < p.top3.size(); ++i) {
            if (i > 0) column->addSpacing(Space::s4);
            column->addWidget(topRankRow(p.top3[i], body));
        }
        column->addSpacing(Space::s4);
        column->addWidget(new BorderLine(body));
        column->addSpacing(Space::s8);
    }
    const QList<QWidget*> stats{statRow(QStringLiteral("Average"), statLine(p.avgScore, p.maxScore), false, body),
                                statRow(QStringLiteral("Median"), statLine(p.medianScore, p.maxScore), false, body),
                                statRow(QStringLiteral("Top 10% threshold"), statLine(p.top10Threshold, p.maxScore), true, body)};
    // The gap goes before each line but the first, so three lines get two gaps of 8, and the 12
    // that follows is the whole distance to the strip.
    for (qsizetype i = 0; i < stats.size(); ++i) {
        if (i > 0) column->addSpacing(Space::s8);
        column->addWidget(stats[i]);
    }
    column->addSpacing(Space::s12);
    column->addWidget(positionStrip(p, body));
    return body;
}

QWidget* LeaderboardPreviewCard::positionStrip(const LeaderboardPreview& p, QWidget* parent) {
    // The namespace is spelled out because, inside this class, the bare name would find the member
    // function being defined here.
    const PositionStrip strip = leaderboard_content::positionStrip(p);
    // Read at every paint, so that the accent follows the theme the strip is shown in.
    const bool top = strip.inTop10;
    const auto tone = [top](const QObject* o) { return top ? kTopTenGreen : AppTokens::accent(o); };
    // `hasBest` decides first: without it the strip is plain surface2 and `inTop10` has no effect
    // on box, icon or text. With it, the same `tone` tints the box and colours the first line.
    QWidget* box = strip.hasBest ? static_cast<QWidget*>(new TintBox(tone, 0.12, 0.40, 12, parent))
                                 : new TintBox(&AppTokens::surface2, 1.0, 0.0, 12, parent);
    box->setObjectName(QStringLiteral("positionStrip"));
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    line->setSpacing(Space::s12);
    // Three cases: a star for a best score in the top 10%, a flag for any other best score, and an
    // outlined flag in the muted colour when there is none. The star gets no style function, since
    // its green is fixed just below.
    auto* icon = new KitIconView(strip.hasBest ? (top ? QStringLiteral("star") : QStringLiteral("flag")) : QStringLiteral("outlined_flag"), 20,
                                 strip.hasBest ? (top ? nullptr : &AppTokens::accent) : &AppTokens::muted, box);
    if (strip.hasBest && top) icon->setFixedColor(kTopTenGreen);
    line->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    // Both arms are wrapped in StyleFor because a lambda and a function pointer share no common
    // type for the conditional operator.
    auto* first = new KitText(strip.first, strip.hasBest ? KitText::StyleFor([tone](const QObject* o) { return AppTokens::base(o, 700, 13, tone(o)); })
                                                         : KitText::StyleFor(&AppTokens::body), box);
    first->setObjectName(QStringLiteral("positionFirst"));
    texts->addWidget(first);
    if (!strip.second.isEmpty()) {
        auto* second = new KitText(strip.second, leaderboard_parts::mutedStyle(&AppTokens::caption), box);
        second->setObjectName(QStringLiteral("positionSecond"));
        texts->addWidget(second);
    }
    line->addLayout(texts, 1);
    // The strip is announced as one sentence pair; the joining space is added only when there is a
    // second line, so a lone first line has no trailing blank.
    box->setAccessibleName(strip.first + (strip.second.isEmpty() ? QString() : QStringLiteral(" ") + strip.second));
    return box;
}
