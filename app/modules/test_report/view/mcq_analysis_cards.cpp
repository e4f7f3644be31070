#include "app/modules/test_report/view/mcq_analysis_cards.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/widgets/report_cards/segment_bar.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_asset_image.h"

using namespace mcq_analysis_figures;

namespace mcq_analysis_cards {

namespace {

// No purple among the semantic tokens: the third effort part takes the violet of the avatar
// palette, which follows the theme like the others.
QColor violet(const QObject* c) { return AppTokens::avatar(4, c); }

KitIconView::ColorFor tokenOf(Tone tone) {
    switch (tone) {
        case Tone::success: return &AppTokens::success;
        case Tone::warning: return &AppTokens::warning;
        case Tone::danger: return &AppTokens::danger;
        case Tone::accent: return &AppTokens::accent;
        case Tone::purple: return &violet;
        case Tone::muted: break;
    }
    return &AppTokens::muted;
}

ColorRole roleOf(Tone tone) { return tokenOf(tone); }

// An icon in white on a filled tile.
KitIconView* whiteIcon(const QString& name, double size, QWidget* parent) {
    auto* icon = new KitIconView(name, size, &AppTokens::surface, parent);
    icon->setFixedColor(Qt::white);
    return icon;
}

KitText::StyleFor toned(KitText::StyleFor base, ColorRole color) {
    return [base, color](const QObject* c) { return base(c).withColor(color(c)); };
}
KitText::StyleFor muted(KitText::StyleFor base) { return toned(std::move(base), &AppTokens::muted); }
KitText::StyleFor bold() { return &AppTokens::titleSm; }

KitText* text(const QString& value, KitText::StyleFor style, QWidget* parent, const char* name = nullptr) {
    auto* t = new KitText(value, std::move(style), parent);
    if (name) t->setObjectName(QLatin1String(name));
    return t;
}

QHBoxLayout* rowLayout(int spacing) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

QVBoxLayout* columnOf(QWidget* w, int spacing, QMargins margins = {}) {
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(margins);
    col->setSpacing(spacing);
    return col;
}

// A thin rounded bar filled to `fraction` (0..1) in `color` on a tint of `track`.
class FillBar : public QWidget {
public:
    FillBar(double fraction, ColorRole color, ColorRole track, int height, QWidget* parent)
        : QWidget(parent), fraction_(std::clamp(fraction, 0.0, 1.0)), color_(std::move(color)), track_(std::move(track)) {
        setFixedHeight(height);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(QString::number(qRound(fraction_ * 100)) + QStringLiteral("%"));
    }
    double fraction() const { return fraction_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF box(rect());
        const double r = box.height() / 2;
        p.setBrush(kit_color::at(track_(this), 0.18));
        p.drawRoundedRect(box, r, r);
        if (fraction_ <= 0) return;
        p.setBrush(color_(this));
        p.drawRoundedRect(QRectF(box.left(), box.top(), box.width() * fraction_, box.height()), r, r);
    }

private:
    double fraction_;
    ColorRole color_, track_;
};

// The card frame: icon tile, bold title, then the children.
SectionCard* section(const QString& icon, const QString& title, const char* name, QWidget* parent) {
    auto* card = new SectionCard(icon, title, QString(), parent);
    card->setObjectName(QLatin1String(name));
    return card;
}

// The pictures of the detail tiles, shipped with the app.
const QString kUpTrend = QStringLiteral("assets/image/up_trend.svg");
const QString kDownTrend = QStringLiteral("assets/image/down_trend.svg");
const QString kBadge = QStringLiteral("assets/image/badge.svg");
const QString kAccuracy = QStringLiteral("assets/image/accu_p.svg");
const QString kClock = QStringLiteral("assets/image/clock.svg");

// A small bordered tile: the label over the value, the picture (an asset path) at the right end.
QWidget* detailTile(const QString& label, const QString& icon, const QString& value, QWidget* parent) {
    auto* tile = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, parent);
    tile->setObjectName(QStringLiteral("detailTile"));
    tile->setAccessibleName(label + QStringLiteral(": ") + value);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    auto* col = new QVBoxLayout;
    col->setSpacing(Space::s2);
    col->addWidget(text(label, muted(&AppTokens::caption), tile));
    col->addWidget(text(value, bold(), tile, "tileValue"));
    row->addLayout(col, 1);
    SmartAssetImage::Props image;
    image.assetPath = icon;
    image.width = 28;
    image.height = 28;
    image.fit = BoxFit::contain;
    auto* picture = new SmartAssetImage(image, tile);
    picture->setObjectName(QStringLiteral("tileImage"));
    picture->setAccessibleName(icon);
    row->addWidget(picture, 0, Qt::AlignVCenter);
    return tile;
}

QWidget* tiles(const QList<QWidget*>& items, QWidget* parent, int spacing = Space::s12) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    for (QWidget* w : items) {
        w->setParent(holder);
        row->addWidget(w, 1);
    }
    return holder;
}

QWidget* segmented(const QList<QPair<qint64, ColorRole>>& parts, QWidget* parent) {
    auto* bar = new SegmentBar(8, &AppTokens::muted, parent);
    bar->setObjectName(QStringLiteral("segmentBar"));
    QList<SegmentBar::Segment> segments;
    for (const auto& [count, role] : parts) segments << SegmentBar::Segment{double(count), role(parent)};
    bar->setSegments(segments);
    return bar;
}

QWidget* summaryStat(const QString& label, const QString& value, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setAccessibleName(label + QStringLiteral(": ") + value);
    auto* col = columnOf(w, Space::s2);
    auto* v = text(value, &AppTokens::titleMd, w, "statValue");
    v->setAlignment(Qt::AlignCenter);
    col->addWidget(v);
    auto* l = text(label, muted(&AppTokens::caption), w);
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(l);
    return w;
}

QWidget* vline(QWidget* parent) {
    auto* line = new RoundedBox(&AppTokens::border, {}, 0, parent);
    line->setFixedWidth(1);
    return line;
}

QWidget* tintedNote(Tone tone, const QString& icon, const QString& message, const char* name, QWidget* parent) {
    auto* box = new TintBox(roleOf(tone), 0.10, 0.30, 10, parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(message);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(icon, 18, tokenOf(tone), box), 0, Qt::AlignTop);
    auto* t = text(message, &AppTokens::body, box, "noteText");
    row->addWidget(t, 1);
    return box;
}

QWidget* pill(const QString& value, Tone tone, QWidget* parent) {
    return new TintPill(value, roleOf(tone)(parent), parent);
}

CustomButton* outlined(const QString& label, std::function<void()> onTap, QWidget* parent) {
    CustomButton::Props props;
    props.text = label;
    props.height = 32;
    props.outlined = true;
    props.borderColor = &AppTokens::accent;
    props.textColor = &AppTokens::accent;
    props.onTap = std::move(onTap);
    auto* b = new CustomButton(props, parent);
    b->setAccessibleName(label);
    return b;
}

QString secs(qint64 s) { return QString::number(s) + QStringLiteral("s"); }

// ---- 26.103 cards -----------------------------------------------------------------------------

QWidget* peerLine(const mcq_analysis_blocks::PeerComparison& p, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, parent);
    box->setObjectName(QStringLiteral("peerLine"));
    auto* col = columnOf(box, Space::s8, QMargins(Space::s12, Space::s8, Space::s12, Space::s8));
    const ColorRole tone = roleOf(peerTone(p));
    auto* first = rowLayout(Space::s8);
    auto* circle = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.15); }, {}, 13, box);
    circle->setObjectName(QStringLiteral("peerIcon"));
    circle->setFixedSize(26, 26);
    auto* circleRow = new QHBoxLayout(circle);
    circleRow->setContentsMargins(0, 0, 0, 0);
    circleRow->addWidget(new KitIconView(QStringLiteral("groups"), 16, &AppTokens::accent, circle), 0, Qt::AlignCenter);
    first->addWidget(circle);
    auto* caption = text(QStringLiteral("Peer rank: "), muted(&AppTokens::caption), box);
    caption->setToolTip(peerTooltip(p));
    first->addWidget(caption);
    first->addWidget(text(QStringLiteral("P") + QString::number(p.percentile), toned(bold(), tone), box, "peerPercentile"));
    first->addWidget(text(QStringLiteral("  · vs ") + QString::number(p.peerCount) + QStringLiteral(" peers"), muted(&AppTokens::caption), box), 1);
    col->addLayout(first);
    const auto line = [&](const QString& label, double pct, ColorRole color, KitText::StyleFor figure, const char* name) {
        auto* row = rowLayout(Space::s8);
        auto* l = text(label, muted(&AppTokens::caption), box);
        l->setFixedWidth(44);
        row->addWidget(l);
        auto* bar = new FillBar(fill(pct, 100), color, &AppTokens::muted, 6, box);
        row->addWidget(bar, 1);
        row->addWidget(text(wholePercent(pct) + QStringLiteral("%"), std::move(figure), box, name));
        col->addLayout(row);
    };
    line(QStringLiteral("You"), p.yourScorePct, &AppTokens::accent, &AppTokens::caption, "peerYou");
    line(QStringLiteral("Peers"), p.peerAveragePct, &AppTokens::muted, muted(&AppTokens::caption), "peerAverage");
    box->setAccessibleName(peerTooltip(p));
    return box;
}

QWidget* summaryCard(const McqAnalysis& a, QWidget* parent) {
    auto* card = new TintBox(&AppTokens::accent, 0.14, 0.30, 16, parent);
    card->setFade(0.03);
    card->setObjectName(QStringLiteral("summaryCard"));
    card->setAccessibleName(QStringLiteral("How you did"));
    auto* col = columnOf(card, Space::s12, QMargins(Space::s16, Space::s16, Space::s16, Space::s16));
    auto* header = rowLayout(Space::s12);
    auto* tile = new RoundedBox(&AppTokens::accent, {}, 8, card);
    tile->setFixedSize(32, 32);
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->setContentsMargins(0, 0, 0, 0);
    tileRow->addWidget(whiteIcon(QStringLiteral("insights"), 18, tile), 0, Qt::AlignCenter);
    header->addWidget(tile);
    header->addWidget(text(QStringLiteral("How you did"), toned(&AppTokens::titleSm, &AppTokens::accent), card), 1);
    col->addLayout(header);
    auto* stats = rowLayout(Space::s8);
    stats->addWidget(summaryStat(QStringLiteral("Correct"),
                                 QString::number(a.correctAnswers) + QStringLiteral(" / ") + QString::number(a.totalQuestions), card), 1);
    stats->addWidget(vline(card));
    stats->addWidget(summaryStat(QStringLiteral("Accuracy"), a.accuracyPercentage + QStringLiteral("%"), card), 1);
    stats->addWidget(vline(card));
    stats->addWidget(summaryStat(QStringLiteral("Time"), prettyTime(a.totalTime), card), 1);
    col->addLayout(stats);
    auto* progress = new FillBar(scoreProgress(a.correctAnswers, a.totalQuestions), &AppTokens::accent, &AppTokens::accent, 6, card);
    progress->setObjectName(QStringLiteral("scoreProgress"));
    col->addWidget(progress);
    if (a.peerComparison) col->addWidget(peerLine(*a.peerComparison, card));
    return card;
}

QWidget* generatingLabel(const QString& label) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("generatingLabel"));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    auto* ring = new KitSpinner(14, 2, nullptr, w);
    ring->setFixedColor(Qt::white);
    row->addWidget(ring, 0, Qt::AlignVCenter);
    row->addWidget(text(label, [](const QObject* c) { return AppTokens::base(c, 700, 14, QColor(Qt::white)); }, w, "generatingText"));
    w->adjustSize();
    return w;
}

QWidget* aiSummaryCard(const McqAnalysis& a, const Context& ctx, QWidget* parent) {
    auto* card = section(QStringLiteral("auto_awesome"), QStringLiteral("AI Quick Summary"), "aiSummaryCard", parent);
    const QString summary = a.aiQuickSummary.value_or(QString()).trimmed();
    if (!summary.isEmpty()) {
        // Shown as plain text (no markup is read from the server's words), with airy lines.
        auto* t = text(summary, [](const QObject* c) {
            TextStyle style = AppTokens::body(c).withColor(AppTokens::ink(c));
            style.height = 1.45;
            return style;
        }, card, "aiSummaryText");
        card->body()->addWidget(t);
        return card;
    }
    auto* row = rowLayout(Space::s12);
    row->addWidget(text(ctx.generatingSummary ? QStringLiteral("Generating your AI summary…")
                                              : QStringLiteral("Get a 2–3 sentence read on this attempt — written for you."),
                        muted(&AppTokens::body), card, "aiSummaryHint"),
                   1);
    CustomButton::Props props;
    props.text = ctx.generatingSummary ? QStringLiteral("Generating") : QStringLiteral("Generate");
    props.icon = QStringLiteral("auto_awesome");
    props.height = 36;
    // While writing: a small white ring where the sparkle was, beside the label.
    if (ctx.generatingSummary) props.child = generatingLabel(props.text);
    props.backgroundColor = &AppTokens::accent;
    props.textColor = kit_color::fixed(Qt::white);
    props.onTap = ctx.generateSummary;
    auto* button = new CustomButton(props, card);
    button->setObjectName(QStringLiteral("generateButton"));
    button->setAccessibleName(props.text);
    button->setEnabled(!ctx.generatingSummary);
    row->addWidget(button);
    card->body()->addLayout(row);
    return card;
}

QWidget* reviewRow(const QuestionReviewItem& item, QWidget* parent) {
    const ReviewStatus status = reviewStatus(item);
    auto* tile = new RoundedBox(&AppTokens::surface, &AppTokens::border, 10, parent);
    tile->setObjectName(QStringLiteral("reviewRow"));
    tile->setAccessibleName(QStringLiteral("Q%1 %2").arg(item.sequence).arg(status.word));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    auto* number = text(QStringLiteral("Q") + QString::number(item.sequence), bold(), tile);
    number->setFixedWidth(40);
    row->addWidget(number);
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    auto* topic = text(item.topicName.isEmpty() ? QStringLiteral("Untagged") : item.topicName, &AppTokens::body, tile, "reviewTopic");
    topic->setSingleLine();
    col->addWidget(topic);
    if (!item.mcqDisplayId.isEmpty()) col->addWidget(text(item.mcqDisplayId, muted(&AppTokens::caption), tile));
    row->addLayout(col, 1);
    if (item.isGuessed) row->addWidget(new KitIconView(QStringLiteral("help_outline"), 16, &AppTokens::muted, tile));
    if (item.timeSeconds > 0) row->addWidget(text(secs(item.timeSeconds), muted(&AppTokens::caption), tile, "reviewTime"));
    auto* statusPill = pill(status.word, status.tone, tile);
    statusPill->setObjectName(QStringLiteral("reviewStatus"));
    row->addWidget(statusPill);
    return tile;
}

QWidget* legendDot(const QString& label, ColorRole color, QWidget* parent, KitText::StyleFor labelStyle = muted(&AppTokens::caption)) {
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s4);
    auto* dot = new RoundedBox(color, {}, 4, w);
    dot->setFixedSize(8, 8);
    row->addWidget(dot);
    row->addWidget(text(label, std::move(labelStyle), w));
    w->setAccessibleName(label);
    return w;
}

QWidget* reviewCard(const McqAnalysis& a, const Context& ctx, QWidget* parent) {
    auto* card = section(QStringLiteral("checklist"), QStringLiteral("Question Review"), "reviewCard", parent);
    const int n = int(a.questionReview.size());
    auto* header = rowLayout(Space::s12);
    header->addWidget(text(QString::number(n) + QStringLiteral(" questions"), muted(&AppTokens::caption), card), 1);
    header->addWidget(legendDot(QStringLiteral("Correct"), &AppTokens::success, card));
    header->addWidget(legendDot(QStringLiteral("Wrong"), &AppTokens::danger, card));
    header->addWidget(legendDot(QStringLiteral("Skip"), &AppTokens::warning, card));
    card->body()->addLayout(header);
    const int shown = reviewRowsShown(n, ctx.reviewBatch, ctx.reviewExpanded);
    for (int i = 0; i < shown; ++i) card->body()->addWidget(reviewRow(a.questionReview[i], card));
    const QString toggle = reviewToggleLabel(n, ctx.reviewBatch, ctx.reviewExpanded);
    if (!toggle.isEmpty()) {
        CustomButton::Props props;
        props.text = toggle;
        props.height = 32;
        props.textColor = &AppTokens::accent;
        props.onTap = ctx.toggleReview;
        auto* button = new CustomButton(props, card);
        button->setObjectName(QStringLiteral("reviewToggle"));
        button->setAccessibleName(toggle);
        card->body()->addWidget(button, 0, Qt::AlignHCenter);
    }
    return card;
}

QWidget* centredFigure(const QString& label, qint64 value, QWidget* parent, const char* name) {
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(text(label, muted(&AppTokens::body), w));
    row->addWidget(text(QString::number(value), bold(), w, name));
    row->addStretch(1);
    return w;
}

QWidget* overviewCard(const McqAnalysis& a, QWidget* parent) {
    auto* card = section(QStringLiteral("leaderboard"), QStringLiteral("Zorozezava"), "overviewCard", parent);
    card->body()->addWidget(segmented({{a.correctAnswers, &AppTokens::success}, {a.skippedAnswers, &AppTokens::warning},
                                       {a.incorrectAnswers, &AppTokens::danger}},
                                      card));
    card->body()->addWidget(centredFigure(QStringLiteral("Total Questions  "), a.totalQuestions, card, "totalQuestions"));
    // The labelled stat entries: a dot in the meaning's colour, the label in ink.
    const KitText::StyleFor stat = toned(&AppTokens::caption, &AppTokens::ink);
    auto* legend = rowLayout(Space::s12);
    legend->addStretch(1);
    legend->addWidget(legendDot(QStringLiteral("Correct (%1)").arg(a.correctAnswers), &AppTokens::success, card, stat));
    legend->addStretch(1);
    legend->addWidget(legendDot(QStringLiteral("Skipped (%1)").arg(a.skippedAnswers), &AppTokens::warning, card, stat));
    legend->addStretch(1);
    legend->addWidget(legendDot(QStringLiteral("Incorrect (%1)").arg(a.incorrectAnswers), &AppTokens::danger, card, stat));
    legend->addStretch(1);
    card->body()->addLayout(legend);
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Accuracy"), kAccuracy, a.accuracyPercentage + QStringLiteral("%"), card),
                                   detailTile(QStringLiteral("Time Taken"), kClock, prettyTime(a.totalTime), card)},
                                  card));
    return card;
}

QWidget* guessCard(const McqAnalysis& a, QWidget* parent) {
    auto* card = section(QStringLiteral("help_outline"), QStringLiteral("Guess Analytics"), "guessCard", parent);
    card->body()->addWidget(segmented({{a.correctGuessCount, &AppTokens::success}, {a.wrongGuessCount, &AppTokens::danger}}, card));
    card->body()->addWidget(centredFigure(QStringLiteral("Guessed Answers  "), a.guessedAnswersCount, card, "guessedAnswers"));
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Correct Answer"), kUpTrend, QString::number(a.correctGuessCount), card),
                                   detailTile(QStringLiteral("Incorrect Answer"), kDownTrend, QString::number(a.wrongGuessCount), card)},
                                  card));
    return card;
}

QWidget* evolveCard(const McqAnalysis& a, QWidget* parent) {
    auto* card = section(QStringLiteral("swap_horiz"), QStringLiteral("Answer Evolve"), "evolveCard", parent);
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Incorrect to Correct"), kDownTrend, QString::number(a.incorrectCorrect), card),
                                   detailTile(QStringLiteral("Correct to Incorrect"), kUpTrend, QString::number(a.correctIncorrect), card)},
                                  card));
    return card;
}

// ---- insight cards ----------------------------------------------------------------------------

QWidget* topicRow(const TopicBreakdownRow& t, QWidget* parent) {
    const ColorRole tone = roleOf(topicTone(t));
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("topicRow"));
    auto* col = columnOf(w, Space::s4);
    auto* first = rowLayout(Space::s8);
    auto* name = text(t.topicName, bold(), w);
    name->setMaxLines(2);
    first->addWidget(name, 1);
    auto* p = new TintPill(t.notAttempted ? QStringLiteral("Not attempted") : wholePercent(t.accuracyPct) + QStringLiteral("%"), tone(w), w);
    p->setObjectName(QStringLiteral("topicAccuracy"));
    first->addWidget(p);
    col->addLayout(first);
    auto* bar = new FillBar(topicFill(t), tone, tone, 5, w);
    bar->setObjectName(QStringLiteral("topicBar"));
    col->addWidget(bar);
    auto* third = rowLayout(Space::s12);
    third->addWidget(text(QStringLiteral("✓ ") + QString::number(t.correct), toned(&AppTokens::caption, &AppTokens::success), w));
    third->addWidget(text(QStringLiteral("✗ ") + QString::number(t.incorrect), toned(&AppTokens::caption, &AppTokens::danger), w));
    third->addWidget(text(QStringLiteral("— ") + QString::number(t.skipped), toned(&AppTokens::caption, &AppTokens::warning), w));
    third->addStretch(1);
    if (t.avgTimeSeconds > 0) third->addWidget(text(QStringLiteral("avg ") + secs(t.avgTimeSeconds), muted(&AppTokens::caption), w));
    col->addLayout(third);
    w->setAccessibleName(t.topicName);
    return w;
}

QWidget* topicCard(const McqAnalysis& a, QWidget* parent) {
    auto* card = section(QStringLiteral("category"), QStringLiteral("Topic Breakdown"), "topicCard", parent);
    if (a.topicBreakdown.isEmpty()) {
        card->body()->addWidget(text(QStringLiteral("Topic tags missing on this set. Tagged questions will show a per-topic accuracy split here."),
                                     muted(&AppTokens::body), card, "noTopics"));
        return card;
    }
    for (const auto& t : a.topicBreakdown) card->body()->addWidget(topicRow(t, card));
    if (!a.weakTopicsTop.isEmpty())
        card->body()->addWidget(tintedNote(Tone::warning, QStringLiteral("warning"), weakestText(a.weakTopicsTop), "weakest", card));
    return card;
}

QWidget* errorBookCard(const mcq_analysis_blocks::ErrorBookUpdate& u, QWidget* parent) {
    auto* card = section(QStringLiteral("menu_book"), QStringLiteral("Error Book Update"), "errorBookCard", parent);
    if (!errorBookLogged(u)) {
        card->body()->addWidget(text(QStringLiteral("No wrong or guessed questions to log. Clean attempt — keep that pace!"), muted(&AppTokens::body),
                                     card, "cleanAttempt"));
        return card;
    }
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Added now"), kUpTrend, QString::number(u.addedNow), card),
                                   detailTile(QStringLiteral("In this set"), kBadge, QString::number(u.totalInThisSet), card)},
                                  card));
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Wrong"), kDownTrend, QString::number(u.wrongInAttempt), card),
                                   detailTile(QStringLiteral("Guessed"), kDownTrend, QString::number(u.guessedInAttempt), card)},
                                  card));
    card->body()->addWidget(tintedNote(Tone::accent, QStringLiteral("menu_book"), errorBookNote(u), "errorBookNote", card));
    return card;
}

QWidget* nextStepsCard(const McqAnalysis& a, const Context& ctx, QWidget* parent) {
    auto* card = section(QStringLiteral("lightbulb"), QStringLiteral("What to do next"), "nextStepsCard", parent);
    for (const NextStep& step : a.whatToDoNext) {
        auto* w = new QWidget(card);
        w->setObjectName(QStringLiteral("nextStep"));
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(Space::s12);
        auto* badge = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.15); }, {}, 14, w);
        badge->setFixedSize(28, 28);
        auto* badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(0, 0, 0, 0);
        auto* number = text(QString::number(step.priority), toned(&AppTokens::caption, &AppTokens::accent), badge);
        number->setAlignment(Qt::AlignCenter);
        badgeRow->addWidget(number);
        row->addWidget(badge, 0, Qt::AlignTop);
        auto* col = new QVBoxLayout;
        col->setSpacing(Space::s2);
        col->addWidget(text(step.title, bold(), w));
        if (!step.body.isEmpty()) col->addWidget(text(step.body, muted(&AppTokens::caption), w));
        row->addLayout(col, 1);
        if (!step.cta.isEmpty()) {
            const QString notice = nextStepNotice(step);
            auto* b = outlined(step.cta, [n = ctx.notice, notice] { if (n) n(notice); }, w);
            b->setObjectName(QStringLiteral("nextStepButton"));
            row->addWidget(b, 0, Qt::AlignVCenter);
        }
        w->setAccessibleName(step.title);
        card->body()->addWidget(w);
    }
    return card;
}

QWidget* tagChip(const mcq_analysis_blocks::TimeBehaviorTag& tag, QWidget* parent) {
    const ColorRole tone = roleOf(timeTagTone(tag.key));
    auto* box = new TintBox(tone, 0.10, 0.30, 10, parent);
    box->setObjectName(QStringLiteral("timeTag"));
    box->setAccessibleName(tag.label);
    auto* col = columnOf(box, Space::s4, QMargins(Space::s8, Space::s8, Space::s8, Space::s8));
    auto* row = rowLayout(Space::s8);
    row->addWidget(text(tag.label, toned(bold(), tone), box));
    row->addWidget(new TintPill(QString::number(tag.count), tone(box), box));
    row->addStretch(1);
    col->addLayout(row);
    if (!tag.hint.isEmpty()) {
        auto* hint = text(tag.hint, muted(&AppTokens::caption), box);
        hint->setMaximumWidth(240);
        col->addWidget(hint);
    }
    return box;
}

// Chips side by side, wrapping to a new line when the card's width runs out, 8 apart both ways.
QWidget* chipFlow(const QList<QWidget*>& chips, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("chipFlow"));
    auto* flow = new ChipFlowLayout(holder, Space::s8);
    for (QWidget* chip : chips) {
        chip->setParent(holder);
        flow->addWidget(chip);
    }
    return holder;
}

QWidget* timeCard(const mcq_analysis_blocks::TimeAnalysis& t, QWidget* parent) {
    auto* card = section(QStringLiteral("schedule"), QStringLiteral("Time Analysis"), "timeCard", parent);
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Avg correct"), kClock, secs(t.avgCorrectSeconds), card),
                                   detailTile(QStringLiteral("Avg wrong"), kClock, secs(t.avgWrongSeconds), card)},
                                  card));
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Fastest correct"), kUpTrend, secs(t.fastestCorrectSeconds), card),
                                   detailTile(QStringLiteral("Slowest wrong"), kDownTrend, secs(t.slowestWrongSeconds), card)},
                                  card));
    if (!t.tags.isEmpty()) {
        QList<QWidget*> chips;
        for (const auto& tag : t.tags) chips << tagChip(tag, card);
        card->body()->addWidget(chipFlow(chips, card));
    }
    return card;
}

QWidget* skipCard(const mcq_analysis_blocks::SkipAnalysis& s, QWidget* parent) {
    auto* card = section(QStringLiteral("skip_next"), QStringLiteral("Skip Analysis"), "skipCard", parent);
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Total skipped"), kDownTrend, QString::number(s.totalSkipped), card),
                                   detailTile(QStringLiteral("Skips at end"), kClock, QString::number(s.tailSkipRun), card)},
                                  card));
    card->body()->addWidget(text(QStringLiteral("Skips at end = questions you skipped in a row before submitting. High values usually mean you "
                                                "ran short on time on the last stretch."),
                                 muted(&AppTokens::caption), card));
    if (s.ranOutOfTime)
        card->body()->addWidget(tintedNote(Tone::warning, QStringLiteral("timer_off"),
                                           QStringLiteral("Likely ran out of time — ") + QString::number(s.tailSkipRun) +
                                               QStringLiteral(" consecutive skips at the end. Reserve last 5 min for a sweep."),
                                           "ranOutOfTime", card));
    if (!s.byTopic.isEmpty()) {
        card->body()->addWidget(text(QStringLiteral("Skipped by topic"), bold(), card));
        for (const auto& row : s.byTopic) {
            auto* line = rowLayout(Space::s8);
            auto* name = text(row.topicName, &AppTokens::body, card);
            name->setSingleLine();
            line->addWidget(name, 1);
            line->addWidget(pill(QString::number(row.count), Tone::warning, card));
            card->body()->addLayout(line);
        }
    }
    return card;
}

// Bottom-aligned bars, one per recent attempt, with the score under each.
QWidget* recentBars(const QList<mcq_analysis_blocks::ModuleProgressRecent>& recent, QWidget* parent) {
    auto* strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("recentBars"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const auto& r : recent) {
        auto* cell = new QWidget(strip);
        auto* col = columnOf(cell, Space::s2, QMargins(4, 0, 4, 0));
        col->addStretch(1);
        auto* bar = new RoundedBox(&AppTokens::accent, {}, 3, cell);
        bar->setObjectName(QStringLiteral("recentBar"));
        bar->setFixedHeight(int(std::lround(recentBarHeight(r.scorePct))));
        bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        col->addWidget(bar);
        auto* score = text(wholePercent(r.scorePct), muted(&AppTokens::caption), cell);
        score->setAlignment(Qt::AlignCenter);
        col->addWidget(score);
        row->addWidget(cell, 1);
    }
    strip->setFixedHeight(56 + 18);
    return strip;
}

QWidget* moduleCard(const mcq_analysis_blocks::ModuleProgress& m, QWidget* parent) {
    auto* card = section(QStringLiteral("trending_up"), QStringLiteral("Module Progress"), "moduleCard", parent);
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Attempts"), kBadge, QString::number(m.attemptCount), card),
                                   detailTile(QStringLiteral("Best"), kUpTrend, wholePercent(m.bestScorePct) + QStringLiteral("%"), card),
                                   detailTile(QStringLiteral("This rank"), kAccuracy, QStringLiteral("#") + QString::number(m.thisRankAmongMine), card)},
                                  card));
    if (!m.recentAttempts.isEmpty()) {
        card->body()->addWidget(text(QStringLiteral("Recent attempts (oldest → newest)"), bold(), card));
        card->body()->addWidget(recentBars(m.recentAttempts, card));
    }
    if (m.improving) {
        auto* row = rowLayout(Space::s8);
        row->addWidget(new KitIconView(QStringLiteral("trending_up"), 18, &AppTokens::success, card));
        row->addWidget(text(QStringLiteral("Trending up across recent attempts"), toned(&AppTokens::body, &AppTokens::success), card, "improving"), 1);
        card->body()->addLayout(row);
    }
    return card;
}

// A circle with a ring in the grade's colour.
class GradeRing : public QWidget {
public:
    GradeRing(QString grade, qint64 score, ColorRole tone, QWidget* parent) : QWidget(parent), tone_(std::move(tone)) {
        setFixedSize(64, 64);
        auto* col = columnOf(this, 0);
        col->addStretch(1);
        auto* g = text(grade, toned([](const QObject* c) { return AppTokens::base(c, 800, 22); }, tone_), this, "grade");
        g->setAlignment(Qt::AlignCenter);
        col->addWidget(g);
        auto* s = text(QString::number(score), muted(&AppTokens::caption), this, "effortScore");
        s->setAlignment(Qt::AlignCenter);
        col->addWidget(s);
        col->addStretch(1);
        setAccessibleName(QStringLiteral("Grade ") + grade);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(tone_(this), 2));
        p.setBrush(kit_color::at(tone_(this), 0.10));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    ColorRole tone_;
};

QWidget* effortCard(const mcq_analysis_blocks::EffortScore& e, QWidget* parent) {
    auto* card = section(QStringLiteral("emoji_events"), QStringLiteral("Effort Score"), "effortCard", parent);
    auto* row = rowLayout(Space::s16);
    row->addWidget(new GradeRing(e.grade, e.score, roleOf(gradeTone(e.grade)), card), 0, Qt::AlignTop);
    auto* bars = new QVBoxLayout;
    bars->setSpacing(6);
    const auto bar = [&](const QString& label, qint64 value, Tone tone) {
        auto* line = rowLayout(Space::s8);
        line->addWidget(text(label, muted(&AppTokens::caption), card), 1);
        line->addWidget(text(QString::number(value), &AppTokens::caption, card));
        bars->addLayout(line);
        bars->addWidget(new FillBar(fill(double(value), 100), roleOf(tone), roleOf(tone), 4, card));
    };
    bar(QStringLiteral("Accuracy (60%)"), e.components.accuracy, Tone::success);
    bar(QStringLiteral("Completion (30%)"), e.components.completion, Tone::accent);
    bar(QStringLiteral("Consistency (10%)"), e.components.consistency, Tone::purple);
    row->addLayout(bars, 1);
    card->body()->addLayout(row);
    return card;
}

QWidget* markingTile(const mcq_analysis_blocks::NegativeMarkingScheme& scheme, Tone tone, QWidget* parent) {
    auto* box = new TintBox(roleOf(tone), 0.10, 0.30, 10, parent);
    box->setObjectName(QStringLiteral("markingTile"));
    box->setAccessibleName(scheme.label + QStringLiteral(": ") + markingScoreText(scheme.score));
    auto* col = columnOf(box, Space::s2, QMargins(Space::s8, Space::s8, Space::s8, Space::s8));
    auto* score = text(markingScoreText(scheme.score), toned([](const QObject* c) { return AppTokens::base(c, 800, 20); }, roleOf(tone)), box,
                       "markingScore");
    score->setAlignment(Qt::AlignCenter);
    col->addWidget(score);
    auto* label = text(scheme.label, muted(&AppTokens::caption), box);
    label->setAlignment(Qt::AlignCenter);
    label->setMaxLines(2);
    col->addWidget(label);
    return box;
}

QWidget* markingCard(const mcq_analysis_blocks::NegativeMarkingImpact& n, QWidget* parent) {
    auto* card = section(QStringLiteral("rule"), QStringLiteral("Negative Marking Impact"), "markingCard", parent);
    card->body()->addWidget(tiles({markingTile(n.noNegative, Tone::success, card), markingTile(n.neetStyle, Tone::warning, card),
                                   markingTile(n.strict, Tone::danger, card)},
                                  card, Space::s8));
    if (!n.message.isEmpty()) {
        auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 10, card);
        auto* col = columnOf(box, 0, QMargins(Space::s12, Space::s8, Space::s12, Space::s8));
        col->addWidget(text(n.message, &AppTokens::body, box, "markingMessage"));
        card->body()->addWidget(box);
    }
    return card;
}

QWidget* confidenceCard(const mcq_analysis_blocks::ConfidenceCalibration& c, QWidget* parent) {
    auto* card = section(QStringLiteral("tune"), QStringLiteral("Confidence Calibration"), "confidenceCard", parent);
    card->body()->setSpacing(6);
    auto* header = rowLayout(Space::s8);
    auto* verdict = pill(c.verdict, verdictTone(c.verdict), card);
    verdict->setObjectName(QStringLiteral("verdict"));
    header->addWidget(verdict);
    header->addWidget(text(QString::number(c.sampleCount) + QStringLiteral(" rated"), muted(&AppTokens::caption), card), 1);
    card->body()->addLayout(header);
    for (const auto& b : c.buckets) {
        auto* row = rowLayout(Space::s8);
        auto* range = text(b.range, muted(&AppTokens::caption), card);
        range->setFixedWidth(64);
        row->addWidget(range);
        auto* bar = new FillBar(fill(b.accuracyPct, 100), &AppTokens::accent, &AppTokens::muted, 6, card);
        bar->setObjectName(QStringLiteral("bucketBar"));
        row->addWidget(bar, 1);
        auto* figure = text(wholePercent(b.accuracyPct) + QStringLiteral("% · ") + QString::number(b.count) + QStringLiteral("q"),
                            &AppTokens::caption, card, "bucketFigure");
        figure->setFixedWidth(70);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(figure);
        card->body()->addLayout(row);
    }
    return card;
}

QWidget* whatIfCard(const mcq_analysis_blocks::WhatIfSimulator& w, QWidget* parent) {
    auto* card = section(QStringLiteral("compare_arrows"), QStringLiteral("What-If Simulator"), "whatIfCard", parent);
    card->body()->setSpacing(6);
    for (const auto& s : w.scenarios) {
        auto* tile = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 10, card);
        tile->setObjectName(QStringLiteral("scenario"));
        tile->setAccessibleName(s.label);
        auto* col = columnOf(tile, Space::s2, QMargins(Space::s12, Space::s8, Space::s12, Space::s8));
        auto* row = rowLayout(Space::s8);
        row->addWidget(text(s.label, bold(), tile), 1);
        if (const auto chip = whatIfChip(s)) {
            auto* p = pill(chip->text, chip->tone, tile);
            p->setObjectName(QStringLiteral("scenarioChip"));
            row->addWidget(p);
        }
        col->addLayout(row);
        if (!s.hint.isEmpty()) col->addWidget(text(s.hint, muted(&AppTokens::caption), tile));
        card->body()->addWidget(tile);
    }
    return card;
}

QWidget* concernCard(const mcq_analysis_blocks::QuestionOfConcern& q, QWidget* parent) {
    auto* card = section(QStringLiteral("warning"), QStringLiteral("Question of Concern"), "concernCard", parent);
    auto* box = new TintBox(&AppTokens::danger, 0.08, 0.30, 10, card);
    auto* col = columnOf(box, Space::s8, QMargins(Space::s12, Space::s8, Space::s12, Space::s8));
    auto* first = rowLayout(Space::s8);
    first->addWidget(new KitIconView(QStringLiteral("warning"), 18, &AppTokens::danger, box));
    QString head = QStringLiteral("Q") + QString::number(q.sequence);
    if (!q.mcqDisplayId.isEmpty()) head += QStringLiteral(" · ") + q.mcqDisplayId;
    first->addWidget(text(head, bold(), box, "concernHead"));
    if (!q.topicName.isEmpty()) {
        auto* topic = text(QStringLiteral("· ") + q.topicName, muted(&AppTokens::caption), box);
        topic->setSingleLine();
        first->addWidget(topic, 1);
    } else {
        first->addStretch(1);
    }
    col->addLayout(first);
    if (!q.reason.isEmpty()) col->addWidget(text(q.reason, &AppTokens::body, box));
    auto* last = rowLayout(Space::s4);
    last->addWidget(text(QStringLiteral("Your answer: "), muted(&AppTokens::caption), box));
    last->addWidget(text(q.selectedOption.isEmpty() ? QStringLiteral("—") : q.selectedOption, toned(bold(), &AppTokens::danger), box, "yourAnswer"));
    last->addSpacing(Space::s12);
    last->addWidget(text(QStringLiteral("Correct: "), muted(&AppTokens::caption), box));
    last->addWidget(text(q.correctOption, toned(bold(), &AppTokens::success), box, "correctAnswer"));
    last->addStretch(1);
    if (q.timeSeconds > 0) last->addWidget(text(secs(q.timeSeconds), muted(&AppTokens::caption), box));
    col->addLayout(last);
    card->body()->addWidget(box);
    return card;
}

QWidget* strengthCard(const McqAnalysis& a, QWidget* parent) {
    auto* card = section(QStringLiteral("workspace_premium"), QStringLiteral("Strength Recap"), "strengthCard", parent);
    card->body()->setSpacing(6);
    for (const auto& s : a.strengthRecap) {
        auto* box = new TintBox(&AppTokens::success, 0.08, 0.25, 10, card);
        box->setObjectName(QStringLiteral("strengthRow"));
        box->setAccessibleName(s.topicName);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        row->setSpacing(Space::s8);
        row->addWidget(new KitIconView(QStringLiteral("workspace_premium"), 18, &AppTokens::success, box));
        row->addWidget(text(s.topicName, bold(), box), 1);
        row->addWidget(text(QStringLiteral("%1/%2 · %3%").arg(s.correct).arg(s.attempted).arg(wholePercent(s.accuracyPct)),
                            toned(bold(), &AppTokens::success), box, "strengthFigure"));
        card->body()->addWidget(box);
    }
    return card;
}

QWidget* streaksCard(const mcq_analysis_blocks::Streaks& s, QWidget* parent) {
    auto* card = section(QStringLiteral("local_fire_department"), QStringLiteral("Streaks"), "streaksCard", parent);
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Longest correct"), kUpTrend, QString::number(s.longestCorrect), card),
                                   detailTile(QStringLiteral("Longest wrong"), kDownTrend, QString::number(s.longestWrong), card)},
                                  card));
    if (!s.message.isEmpty()) card->body()->addWidget(text(s.message, muted(&AppTokens::body), card, "streakMessage"));
    return card;
}

QWidget* flashcardCard(const mcq_analysis_blocks::FlashcardOffer& f, QWidget* parent) {
    auto* box = new TintBox(&AppTokens::accent, 0.16, 0.35, 16, parent);
    box->setFade(0.04);
    box->setObjectName(QStringLiteral("flashcardCard"));
    box->setAccessibleName(f.title);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    row->setSpacing(Space::s12);
    auto* square = new RoundedBox(&AppTokens::accent, {}, 10, box);
    square->setFixedSize(40, 40);
    auto* squareRow = new QHBoxLayout(square);
    squareRow->setContentsMargins(0, 0, 0, 0);
    squareRow->addWidget(whiteIcon(QStringLiteral("style"), 20, square), 0, Qt::AlignCenter);
    row->addWidget(square, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(Space::s2);
    auto* titleRow = rowLayout(Space::s8);
    titleRow->addWidget(text(f.title, bold(), box, "flashcardTitle"));
    if (f.comingSoon) titleRow->addWidget(pill(QStringLiteral("Soon"), Tone::accent, box));
    titleRow->addStretch(1);
    col->addLayout(titleRow);
    if (!f.body.isEmpty()) col->addWidget(text(f.body, muted(&AppTokens::caption), box));
    row->addLayout(col, 1);
    return box;
}

// An option to practise again: its icon, its label in bold and its count in a pill; a press only
// says the option is on its way.
QWidget* reAttemptChip(const ReAttemptOption& o, const Context& ctx, QWidget* parent) {
    const QString notice = reAttemptNotice(o);
    auto* chip = new HoverTapArea([n = ctx.notice, notice] { if (n) n(notice); }, 10, 0.08, parent);
    chip->setObjectName(QStringLiteral("reAttemptChip"));
    chip->setAccessibleName(o.label);
    chip->setCursor(Qt::PointingHandCursor);
    auto* outer = new QHBoxLayout(chip);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new TintBox(&AppTokens::accent, 0.04, 0.35, 10, chip);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s8, Space::s8);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(reAttemptIcon(o.key), 18, &AppTokens::accent, box));
    row->addWidget(text(o.label, bold(), box, "reAttemptLabel"));
    auto* count = pill(QString::number(o.count), Tone::accent, box);
    count->setObjectName(QStringLiteral("reAttemptCount"));
    row->addWidget(count);
    outer->addWidget(box);
    return chip;
}

QWidget* reAttemptCard(const McqAnalysis& a, const Context& ctx, QWidget* parent) {
    auto* card = section(QStringLiteral("refresh"), QStringLiteral("Re-Attempt"), "reAttemptCard", parent);
    QList<QWidget*> chips;
    for (const auto& o : a.reAttemptOptions) chips << reAttemptChip(o, ctx, card);
    card->body()->addWidget(chipFlow(chips, card));
    return card;
}

}  // namespace

QWidget* build(Card card, const McqAnalysis& a, const Context& ctx, QWidget* parent) {
    switch (card) {
        case Card::summary: return summaryCard(a, parent);
        case Card::aiSummary: return aiSummaryCard(a, ctx, parent);
        case Card::topicBreakdown: return topicCard(a, parent);
        case Card::errorBook: return errorBookCard(*a.errorBookUpdate, parent);
        case Card::nextSteps: return nextStepsCard(a, ctx, parent);
        case Card::timeAnalysis: return timeCard(*a.timeAnalysis, parent);
        case Card::skipAnalysis: return skipCard(*a.skipAnalysis, parent);
        case Card::moduleProgress: return moduleCard(*a.moduleProgress, parent);
        case Card::effortScore: return effortCard(*a.effortScore, parent);
        case Card::negativeMarking: return markingCard(*a.negativeMarkingImpact, parent);
        case Card::confidence: return confidenceCard(*a.confidenceCalibration, parent);
        case Card::whatIf: return whatIfCard(*a.whatIfSimulator, parent);
        case Card::questionOfConcern: return concernCard(*a.questionOfConcern, parent);
        case Card::strengthRecap: return strengthCard(a, parent);
        case Card::streaks: return streaksCard(*a.streaks, parent);
        case Card::flashcards: return flashcardCard(*a.flashcardOffer, parent);
        case Card::reAttempt: return reAttemptCard(a, ctx, parent);
        case Card::questionReview: return reviewCard(a, ctx, parent);
        case Card::overview: return overviewCard(a, parent);
        case Card::guesses: return guessCard(a, parent);
        case Card::answerEvolve: return evolveCard(a, parent);
    }
    return nullptr;
}

}  // namespace mcq_analysis_cards
