/*
 * Builds the topics tab's cards from a ready-made TopicInsightsContent; texts, figures and flags
 * come from there and nothing is computed here but layout. Each public function makes a
 * SectionCard, gives it an object name and fills its body with one row widget per entry, through
 * topicRow for the topic list and spotlightChip for the two spotlights. The spotlights return null
 * for an empty list, so a caller must test the pointer before adding it to a layout, while
 * topicInsights always returns a card. No state is kept between calls, and the widgets belong to
 * the parent passed in.
 */
#include "app/modules/exam_report/view/topic_cards.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <cmath>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/widgets/report_cards/segment_bar.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/tappable.h"

using namespace report_view_parts;

namespace topic_cards {
namespace {

// Constants for correct, wrong and skipped, while AppTokens colours are looked up for a widget.
// The value is laid out as alpha, red, green, blue, so the leading FF means fully opaque.
const QColor kGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kRed = QColor::fromRgba(0xFFF44336);
const QColor kOrange = QColor::fromRgba(0xFFFF9800);

// "Drill →" in bold accent on a faint accent pill. Drilling a topic from here is not wired yet,
// so a press tells the student so.
class DrillChip : public Tappable {
public:
    DrillChip(QString message, QWidget* parent) : Tappable(parent), message_(std::move(message)) {
        setObjectName(QStringLiteral("drillChip"));
        setAccessibleName(QStringLiteral("Drill"));
        setCursor(Qt::PointingHandCursor);
    }
    // The width is rounded up so that the fractional part of the text's advance is never cut off:
    // an advance of 37.2 with 16 of padding in all gives 54, not 53.
    QSize sizeHint() const override {
        return QSize(int(std::ceil(QFontMetricsF(font()).horizontalAdvance(kText) + 2 * Space::s8)), 22);
    }
    // Equal to the size hint, so a layout cannot squeeze the chip below its text.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void tap() override { timedToast(this, message_, 2000); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel is taken off each side to keep the smoothed edge inside the widget. At a
        // height of 22 the box is 21 high and the radius 10.5, which makes both ends full half
        // circles.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor accent = AppTokens::accent(this);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(accent, hovered() ? 0.20 : 0.12));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        p.setFont(font());
        // Text is drawn with the pen, so the NoPen set for the fill has to be replaced first or
        // nothing would show.
        p.setPen(accent);
        p.drawText(box, Qt::AlignCenter, kText);
        paintFocusRing(p, box, box.height() / 2);
    }

private:
    inline static const QString kText = QStringLiteral("Drill →");
    // Hides QWidget::font(), so sizeHint and paintEvent both use this token font. Changing only
    // one of them would make the measured width disagree with the drawn text.
    QFont font() const { return AppTokens::base(this, 700, 11).font; }
    QString message_;
};

QWidget* topicRow(const TopicInsightsContent::TopicRow& t, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 10, parent);
    box->setObjectName(QStringLiteral("topicRow"));
    // All three texts go into one arg() call, so a topic name that itself contains "%2" is not
    // substituted again.
    box->setAccessibleName(QStringLiteral("%1: %2, %3").arg(t.name, t.score, t.accuracy));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    col->setSpacing(Space::s6);
    auto* first = new QHBoxLayout;
    first->setSpacing(Space::s8);
    // The stretch of 1 gives the name the spare width and keeps score and pill at the right edge.
    first->addWidget(line(t.name, textStyle(700, 13, &AppTokens::ink), box), 1);
    first->addWidget(line(t.score, textStyle(700, 12, &AppTokens::muted), box));
    auto* pill = new TintPill(t.accuracy, t.color, TintPill::Style{11, 800, 0.12, 0.0}, box);
    pill->setObjectName(QStringLiteral("topicAccuracy"));
    first->addWidget(pill);
    col->addLayout(first);
    auto* bar = new SegmentBar(6, &AppTokens::muted, box);
    // The raw counts are passed, not percentages, in the order correct, wrong, skipped.
    bar->setSegments({{double(t.correct), kGreen}, {double(t.wrong), kRed}, {double(t.skipped), kOrange}});
    col->addWidget(bar);
    auto* third = new QHBoxLayout;
    third->addWidget(line(t.counts, textStyle(500, 11, &AppTokens::muted), box), 1);
    // Without needsDrill the counts line stands alone and no chip is created.
    if (t.needsDrill) third->addWidget(new DrillChip(t.drillMessage, box));
    col->addLayout(third);
    return box;
}

// One row for both spotlights: the single colour passed in drives the tint, the glyph and the
// figure, so a caller changes all three together.
QWidget* spotlightChip(const TopicInsightsContent::SpotlightRow& r, const QColor& color, const QString& icon, QWidget* parent) {
    auto* box = new TintBox(kit_color::fixed(color), 0.06, 0.25, 10, parent);
    box->setObjectName(QStringLiteral("spotlightRow"));
    box->setAccessibleName(r.name + QStringLiteral(": ") + r.figure);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    // No token colour is given here because setFixedColor supplies the colour on the next line.
    auto* glyph = new KitIconView(icon, 18, nullptr, box);
    glyph->setFixedColor(color);
    row->addWidget(glyph);
    row->addWidget(line(r.name, textStyle(700, 13, &AppTokens::ink), box), 1);
    row->addWidget(line(r.figure, fixedStyle(700, 12, color), box));
    return box;
}

}  // namespace

QWidget* topicInsights(const TopicInsightsContent& c, QWidget* parent) {
    auto* card = new SectionCard(QStringLiteral("donut_large"), QStringLiteral("Topicwise Insights"), c.topicsSubtitle, parent);
    card->setObjectName(QStringLiteral("topicInsightsCard"));
    if (c.topics.isEmpty())
        card->body()->addWidget(new KitText(QStringLiteral("No topic-tagged questions in this attempt."), textStyle(500, 13, &AppTokens::muted), card));
    // Does nothing for an empty list, so the card holds either the notice or the rows, never both.
    for (const auto& t : c.topics) card->body()->addWidget(topicRow(t, card));
    return card;
}

QWidget* strengthSpotlight(const TopicInsightsContent& c, QWidget* parent) {
    // Tested before anything is allocated, so no half-built card is left on the parent.
    if (c.strengths.isEmpty()) return nullptr;
    auto* card = new SectionCard(QStringLiteral("workspace_premium"), QStringLiteral("Strength Spotlight"), QStringLiteral("Your foundations"), parent);
    card->setObjectName(QStringLiteral("strengthCard"));
    for (const auto& r : c.strengths) card->body()->addWidget(spotlightChip(r, kGreen, QStringLiteral("check_circle"), card));
    return card;
}

QWidget* weaknessSpotlight(const TopicInsightsContent& c, QWidget* parent) {
    if (c.weaknesses.isEmpty()) return nullptr;
    auto* card = new SectionCard(QStringLiteral("warning_amber"), QStringLiteral("Weakness Spotlight"), c.weaknessSubtitle, parent);
    card->setObjectName(QStringLiteral("weaknessCard"));
    for (const auto& r : c.weaknesses) card->body()->addWidget(spotlightChip(r, kRed, QStringLiteral("cancel"), card));
    // The fill is given as a function of the object, so the accent is looked up for that object
    // and not frozen into a colour here. The tip box follows the rows whenever the card exists.
    auto* tip = new RoundedBox([](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.08); }, {}, 10, card);
    auto* row = new QHBoxLayout(tip);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    // Top alignment keeps the icon beside the first line when the tip is taller than the icon.
    row->addWidget(new KitIconView(QStringLiteral("tips_and_updates"), 18, &AppTokens::accent, tip), 0, Qt::AlignTop);
    auto* text = new KitText(c.weaknessTip, textStyle(500, 12.5, &AppTokens::ink), tip);
    text->setObjectName(QStringLiteral("weaknessTip"));
    row->addWidget(text, 1);
    card->body()->addWidget(tip);
    return card;
}

}  // namespace topic_cards
