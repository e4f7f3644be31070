/*
 * Builds the digest's cards from finished records and reports presses through callbacks; it loads
 * nothing and keeps no digest. The header marks the window that equals the current number of days
 * and reports a picked one. dayCard passes its callback on to blockRow for each block, and a
 * pressed topic row sends its topic back through it. The widgets show the values they were built
 * with, so a new digest or window needs new ones.
 */
#include "app/modules/unified_bookmarks/view/exam_digest_views.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "app/helpers/wording.h"

namespace exam_digest_views {

namespace {
// The digest's own colours in both themes: the header's blue wash and the confidence scan's teal.
const QColor kDigestBlue(0xFF0048D0);
// The header's fill runs from the blue above to this one, which goes to setFillEnd.
const QColor kDigestBlueEnd(0xFF497BDC);
// Used at three strengths in blockRow: 10 % for the panel, 50 % for its border and in full for the
// icon and title.
const QColor kConfidenceTeal(0xFF14A38B);

// The colour is captured by value, so the text does not follow the theme. White on the blue header
// has to stay white in both.
KitText* digestText(const QString& text, double size, int weight, const QColor& colour, QWidget* parent) {
    return new KitText(text, [size, weight, colour](const QObject* c) { return AppTokens::base(c, weight, size, colour); }, parent);
}

// One window of the header: white with blue text while in force, translucent white otherwise.
class DigestWindowChip : public Tappable {
public:
    DigestWindowChip(int days, bool current, std::function<void(int)> onPick, QWidget* parent)
        : Tappable(parent), days_(days), current_(current), onPick_(std::move(onPick)) {
        setObjectName(QStringLiteral("window_%1").arg(days));
        // The chip paints just "7d", so the accessible name is built from the number and the word
        // "day".
        setAccessibleName(Wording::count(days, QStringLiteral("day")));
        // The current window differs on screen by colour alone; this description tells the same to
        // assistive tools, and is empty for the other chips.
        setAccessibleDescription(current ? QStringLiteral("selected") : QString());
        setProperty("current", current);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(44, 28);
    }

protected:
    // A press on the current window is reported as well. ExamWeekDigestScreen answers it by
    // loading that window again.
    void tap() override {
        if (onPick_) onPick_(days_);
    }
    // A pill: white (or white at 20 %) under "7d".
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The widget of 44 by 28 leaves a box of 42 by 26, and half its height, 13, as the radius
        // turns the short sides into half circles.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(Qt::NoPen);
        // Hovering lifts the white from 20 % to 30 % on the other chips; the current one is solid
        // white already and does not react.
        p.setBrush(current_ ? QColor(Qt::white) : kit_color::at(Qt::white, hovered() ? 0.30 : 0.20));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        p.setFont(AppTokens::base(this, 700, 12).font);
        p.setPen(current_ ? kDigestBlue : QColor(Qt::white));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1d").arg(days_));
        // Drawn last so that the fill does not cover it, and in the text's colour: blue would be
        // hard to see on the header, white on the white chip.
        paintInnerFocusRing(p, box, box.height() / 2, 2, current_ ? kDigestBlue : QColor(Qt::white));
    }

private:
    int days_;
    bool current_;
    std::function<void(int)> onPick_;
};
}  // namespace

QString blockCounts(const DigestBlock& block) {
    // Collecting the parts before joining puts the separator just between those present: notes 0,
    // videos 2 and mcqs 5 give "🎥 2 · 📋 5", with no dot in front.
    QStringList parts;
    if (block.notes > 0) parts << QStringLiteral("📝 ") + QString::number(block.notes);
    if (block.videos > 0) parts << QStringLiteral("🎥 ") + QString::number(block.videos);
    if (block.mcqs > 0) parts << QStringLiteral("📋 ") + QString::number(block.mcqs);
    return parts.join(QStringLiteral(" · "));
}

// daysToExam serves twice, as the number in the heading and as the key for the current chip.
QWidget* header(int daysToExam, qint64 totalBookmarks, const QStringList& topics, std::function<void(int)> onPickDays, QWidget* parent) {
    auto* card = new RoundedBox(kit_color::fixed(kDigestBlue), kit_color::fixed(Qt::transparent), 16, parent);
    card->setFillEnd(kit_color::fixed(kDigestBlueEnd));
    card->setObjectName(QStringLiteral("digestHeader"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s4);
    col->addWidget(digestText(QStringLiteral("Personalised revision plan"), 12, 600, kit_color::at(Qt::white, 0.9), card));
    auto* days = digestText(QStringLiteral("%1 days to exam").arg(daysToExam), 22, 800, Qt::white, card);
    days->setObjectName(QStringLiteral("digestDays"));
    col->addWidget(days);
    // The topics' names are not shown here; the list gives nothing but its size. The first arg
    // call fills %1 and the second %2, so their order matters.
    auto* summary = digestText(QStringLiteral("From %1 bookmarks across %2 topics").arg(totalBookmarks).arg(topics.size()), 13, 500, Qt::white, card);
    summary->setObjectName(QStringLiteral("digestSummary"));
    col->addWidget(summary);
    col->addSpacing(Space::s8);
    auto* window = new QHBoxLayout;
    window->setSpacing(Space::s6);
    window->addWidget(digestText(QStringLiteral("Window:"), 12, 600, Qt::white, card));
    // A number outside kWindows, such as 5 from a route, marks no chip while the heading still
    // reads "5 days to exam". Each chip takes its own copy of the callback, so it must not be
    // moved inside the loop.
    for (int d : kWindows) window->addWidget(new DigestWindowChip(d, d == daysToExam, onPickDays, card));
    // Takes up the spare width, which keeps the label and chips together at the left.
    window->addStretch(1);
    col->addLayout(window);
    return card;
}

QWidget* dayCard(const DigestDay& day, std::function<void(const QString&)> onOpenTopic, QWidget* parent) {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, parent);
    card->setObjectName(QStringLiteral("dayCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s8);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(Space::s8);
    auto* number = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.12); }, kit_color::fixed(Qt::transparent), 8, card);
    number->setFixedSize(32, 32);
    auto* numberRow = new QHBoxLayout(number);
    // A layout's default margins would eat into the fixed 32 by 32 square and leave too little
    // room for the number.
    numberRow->setContentsMargins(0, 0, 0, 0);
    auto* n = new KitText(QString::number(day.day), [](const QObject* c) { return AppTokens::base(c, 800, 14, AppTokens::accent(c)); }, number);
    n->setObjectName(QStringLiteral("dayNumber"));
    n->setAlignment(Qt::AlignCenter);
    numberRow->addWidget(n);
    heading->addWidget(number);
    auto* label = new KitText(day.label, &AppTokens::titleSm, card);
    label->setObjectName(QStringLiteral("dayLabel"));
    heading->addWidget(label, 1);
    col->addLayout(heading);
    // Blocks appear in the order of the record. A day without blocks keeps its heading and nothing
    // below it.
    for (const DigestBlock& block : day.blocks) col->addWidget(blockRow(block, onOpenTopic, card));
    return card;
}

// One kind is special: "confidence_scan" returns early with a panel that ignores onOpenTopic. Any
// other kind, an unknown or empty one included, becomes a topic row that can be pressed.
QWidget* blockRow(const DigestBlock& block, std::function<void(const QString&)> onOpenTopic, QWidget* parent) {
    if (block.kind == QLatin1String("confidence_scan")) {
        // A note on a teal tint: nothing to open.
        auto* panel = new RoundedBox(kit_color::fixed(kit_color::at(kConfidenceTeal, 0.10)), kit_color::fixed(kit_color::at(kConfidenceTeal, 0.5)), 10, parent);
        panel->setObjectName(QStringLiteral("confidenceScan"));
        auto* col = new QVBoxLayout(panel);
        col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        col->setSpacing(Space::s2);
        auto* top = new QHBoxLayout;
        top->setSpacing(Space::s6);
        auto* icon = new KitIconView(QStringLiteral("psychology"), 16, &AppTokens::ink, panel);
        icon->setFixedColor(kConfidenceTeal);
        top->addWidget(icon);
        auto* title = digestText(block.title, 13, 700, kConfidenceTeal, panel);
        title->setObjectName(QStringLiteral("blockTitle"));
        top->addWidget(title, 1);
        col->addLayout(top);
        auto* description = new KitText(block.description, &AppTokens::caption, panel);
        description->setObjectName(QStringLiteral("blockDescription"));
        col->addWidget(description);
        return panel;
    }
    // The press may come long after the caller's block is gone, so the lambda keeps a copy of the
    // topic instead of the reference.
    const QString topic = block.topic;
    auto* row = new HoverTapArea([onOpenTopic, topic] {
        if (onOpenTopic) onOpenTopic(topic);
    }, 10, 0.06, parent);
    row->setObjectName(QStringLiteral("topicBlock"));
    row->setAccessibleName(block.title);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    line->setSpacing(Space::s12);
    line->addWidget(new sheet_parts::IconBadge(QStringLiteral("topic"), &AppTokens::accent,
                                               [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.12); }, 36, 18, 8, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    auto* title = new KitText(block.title, [](const QObject* c) { return AppTokens::base(c, 700, 14); }, row);
    title->setObjectName(QStringLiteral("blockTitle"));
    texts->addWidget(title);
    // With all three counts at 0 the label is still added, with an empty text.
    auto* counts = new KitText(blockCounts(block), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, row);
    counts->setObjectName(QStringLiteral("blockCounts"));
    texts->addWidget(counts);
    line->addLayout(texts, 1);
    // Has to be added before the loop below, which finds just the widgets that exist by then; one
    // added later would not be made transparent to the mouse.
    line->addWidget(new KitIconView(QStringLiteral("chevron_right"), 18, &AppTokens::muted, row));
    // A press anywhere on the row is the row's.
    for (QWidget* child : row->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

}  // namespace exam_digest_views
