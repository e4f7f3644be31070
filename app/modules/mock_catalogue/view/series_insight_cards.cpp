/*
 * Builds three cards as trees of child widgets from series data and hands each back to its caller
 * under the given parent. A card is filled once from the values passed in and keeps no link to
 * them, so changed data needs a new card. The score texts, trend wording and tones come from
 * series_list_content, while the code here decides which rows appear and leaves out those without
 * data. Two cards receive their column from cardFrame through an out parameter; the accent card
 * makes its own with cardColumn.
 */
#include "app/modules/mock_catalogue/view/series_insight_cards.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_catalogue/store/series_list_content.h"
#include "app/modules/mock_catalogue/view/mock_tone_colors.h"
#include "app/modules/mock_catalogue/view/mock_view_parts.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

namespace series_insight_cards {

namespace {
using mock_view_parts::mutedStyle;
using mock_view_parts::toneStyle;
using namespace series_list_content;

// A fully rounded bar, filled to `ratio` in the accent.
class SeriesProgressBar : public QWidget {
public:
    // The clamp keeps the fill inside the track: a ratio of 1.4 is held at 1 and a negative one at
    // 0.
    SeriesProgressBar(double ratio, QWidget* parent) : QWidget(parent), ratio_(std::clamp(ratio, 0.0, 1.0)) { setFixedHeight(8); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(QRectF(rect()), 4, 4);
        // At zero only the track is drawn; without this return the minimum width below would show
        // a dot of progress.
        if (ratio_ <= 0) return;
        p.setBrush(AppTokens::accent(this));
        // The fill is never narrower than 8, the bar's height, so its corners of radius 4 stay
        // round. At 2 % of a 200 wide bar the share is 4, and 8 is drawn.
        p.drawRoundedRect(QRectF(0, 0, std::max(8.0, width() * ratio_), height()), 4, 4);
    }

private:
    double ratio_;
};

// The column of the accent card, laid out as the kit's card frame lays out its own.
QVBoxLayout* cardColumn(QWidget* card) {
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s12);
    return column;
}

// Stacks a small upper-case label over its value in the given tone. The row that holds it gives
// each such box the same stretch.
QWidget* stat(const QString& label, const QString& value, MockTone tone, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s2);
    column->addWidget(new KitText(label.toUpper(), mutedStyle(&AppTokens::overline), box));
    auto* text = new KitText(value, toneStyle(&AppTokens::titleMd, tone), box);
    text->setObjectName(QStringLiteral("overviewStat"));
    column->addWidget(text);
    // Joins both texts into one name for assistive tools, using the label as it was passed in, not
    // in capitals: "Best Rank: #12".
    box->setAccessibleName(label + QStringLiteral(": ") + value);
    return box;
}
}  // namespace

QWidget* overview(const series_list::SeriesOverview& o, QWidget* parent) {
    // cardFrame sets this to the layout inside the card it returns; what is added to it below
    // appears in the card from top to bottom.
    QVBoxLayout* column = nullptr;
    auto* card = cardFrame(parent, &column, Space::s12);
    card->setObjectName(QStringLiteral("seriesOverview"));
    auto* header = new QHBoxLayout;
    header->setSpacing(Space::s8);
    header->addWidget(new KitIconView(QStringLiteral("bar_chart"), 20, &AppTokens::accent, card));
    header->addWidget(new KitText(QStringLiteral("Series Overview"), &AppTokens::titleSm, card), 1);
    auto* done = new KitText(QStringLiteral("%1/%2 completed").arg(o.completed).arg(o.total), mutedStyle(&AppTokens::caption), card);
    done->setObjectName(QStringLiteral("overviewCompleted"));
    header->addWidget(done);
    column->addLayout(header);
    // The casts keep the fraction: 3 of 12 gives 0.25, where dividing whole numbers would give 0.
    // An empty series takes 0 and avoids a division by zero.
    column->addWidget(new SeriesProgressBar(o.total > 0 ? double(o.completed) / double(o.total) : 0, card));
    // Without stats the card ends after the bar, so the trend line further down is left out too.
    if (!overviewShowsStats(o)) return card;
    auto* stats = new QHBoxLayout;
    stats->setSpacing(Space::s12);
    stats->addWidget(stat(QStringLiteral("Best Score"), overviewScore(o.bestScore, o.bestScoreTotal), MockTone::success, card), 1);
    stats->addWidget(stat(QStringLiteral("Avg Score"), overviewScore(o.avgScore, o.bestScoreTotal), MockTone::accent, card), 1);
    // A rank of 0 or less counts as no rank; the other two stats then share the whole width.
    if (o.bestRank > 0) stats->addWidget(stat(QStringLiteral("Best Rank"), QStringLiteral("#%1").arg(o.bestRank), MockTone::warning, card), 1);
    column->addLayout(stats);
    // A projection is enough to show this line, even with a trend of 0. Only a negative trend
    // counts as falling, so 0 takes the rising icon.
    if (o.trendMarksPerTest != 0 || o.projectedNext) {
        auto* trend = new RoundedBox(&AppTokens::successSoft, [](const QObject* c) { return kit_color::at(AppTokens::success(c), 0.2); }, 10, card);
        auto* line = new QHBoxLayout(trend);
        line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        line->setSpacing(Space::s8);
        const bool falling = o.trendMarksPerTest < 0;
        line->addWidget(new KitIconView(falling ? QStringLiteral("trending_down") : QStringLiteral("trending_up"), 18,
                                        falling ? &AppTokens::danger : &AppTokens::success, trend));
        auto* text = new KitText(overviewTrendLine(o), &AppTokens::body, trend);
        text->setObjectName(QStringLiteral("trendLine"));
        line->addWidget(text, 1);
        column->addWidget(trend);
    }
    return card;
}

// Takes over the start callback and moves it into the button at the bottom; the rest of the card
// has no action of its own.
QWidget* recommendation(const series_list::SeriesRecommendation& r, std::function<void()> start, QWidget* parent) {
    auto* card = new RoundedBox(&AppTokens::accentSoft, &AppTokens::accent, 16, parent);
    card->setObjectName(QStringLiteral("seriesRecommendation"));
    auto* column = cardColumn(card);
    auto* header = new QHBoxLayout;
    header->setSpacing(Space::s8);
    auto* tile = new RoundedBox(&AppTokens::accent, [](const QObject*) { return QColor(Qt::transparent); }, 8, card);
    tile->setFixedSize(28, 28);
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->setContentsMargins(0, 0, 0, 0);
    auto* sparkle = new KitIconView(QStringLiteral("auto_awesome"), 16, &AppTokens::accent, tile);
    // Overrides the accent given to the icon just above, which would vanish against the tile's
    // accent fill.
    sparkle->setFixedColor(Qt::white);
    tileRow->addWidget(sparkle, 0, Qt::AlignCenter);
    header->addWidget(tile);
    header->addWidget(new KitText(QStringLiteral("Next Recommended"), toneStyle(&AppTokens::titleSm, MockTone::accent), card), 1);
    // Asks whether a readiness is present, not whether it is above zero, so a readiness of 0 still
    // gets its pill.
    if (r.readiness)
        header->addWidget(mock_view_parts::tonePill(QStringLiteral("Readiness %1%").arg(*r.readiness), readinessTone(*r.readiness), card));
    column->addLayout(header);
    auto* name = new KitText(r.examName, &AppTokens::titleMd, card);
    name->setMaxLines(2);
    column->addWidget(name);
    if (!r.reason.isEmpty()) column->addWidget(new KitText(r.reason, &AppTokens::body, card));
    // The label repeats the exam's name, as in "Start Algebra 2 →". start is empty after the move
    // and can't be used below this point.
    column->addWidget(new CustomButton({.onTap = std::move(start), .text = QStringLiteral("Start ") + r.examName + QStringLiteral(" →"), .height = 44,
                                        .icon = QStringLiteral("play_arrow"), .backgroundColor = &AppTokens::accent,
                                        .textColor = [](const QObject*) { return QColor(Qt::white); }},
                                       card));
    return card;
}

QWidget* crossTopics(const QList<series_list::CrossTopic>& topics, QWidget* parent) {
    QVBoxLayout* column = nullptr;
    auto* card = cardFrame(parent, &column, Space::s12);
    card->setObjectName(QStringLiteral("crossTopics"));
    auto* header = new QHBoxLayout;
    header->setSpacing(Space::s8);
    header->addWidget(new KitIconView(QStringLiteral("psychology"), 20, &AppTokens::accent, card));
    header->addWidget(new KitText(QStringLiteral("Cross-Test Topic Analysis"), &AppTokens::titleSm, card), 1);
    column->addLayout(header);
    column->addWidget(new KitText(QStringLiteral("Your accuracy on each topic across the tests in this series."), mutedStyle(&AppTokens::caption), card));
    // Shows at most the first eight topics, in the order they were passed in; with fewer, mid
    // returns what there is.
    for (const auto& t : topics.mid(0, 8)) {
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s8);
        auto* names = new QVBoxLayout;
        names->setSpacing(Space::s2);
        auto* name = new KitText(t.name, &AppTokens::body, card);
        // Holds the name to one line, so a long one can't make its row taller than the others.
        name->setSingleLine();
        names->addWidget(name);
        names->addWidget(new KitText(crossTopicPath(t), mutedStyle(&AppTokens::caption), card));
        row->addLayout(names, 1);
        // A topic without a change gets no number; its trend pill is added either way.
        if (const auto change = crossTopicChange(t)) row->addWidget(new KitText(change->text, toneStyle(&AppTokens::titleSm, change->tone), card));
        const ToneText chip = trendChip(t.trend);
        row->addWidget(mock_view_parts::tonePill(chip.text, chip.tone, card), 0, Qt::AlignVCenter);
        column->addLayout(row);
    }
    return card;
}

}  // namespace series_insight_cards
