/*
 * Builds the progress card for one topic from a snapshot of accuracy, target and attempt counts.
 * The factory decides whether there is a card, and the constructor then lays it out once from top
 * to bottom, taking its sentences from the static text helpers. One colour role, chosen from
 * accuracy and target, is shared by the headline, the bar and the gap sentence, so the three
 * agree. Colours are passed as functions of the widget rather than as fixed values.
 */
#include "app/widgets/insight_cards/topic_mastery_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/widgets/insight_cards/insight_chip.h"
#include "app/widgets/insight_cards/insight_format.h"
#include "app/widgets/kit_text.h"
#include "app/helpers/wording.h"

namespace {
namespace topic_mastery_card_detail {

// The 14-unit bar with the target marker reaching 2 units above and below it:
//      |
//  [===|=====------]
//      |
class MasteryBar : public QWidget {
public:
    // Both percentages must already lie in 0..100. The fill is drawn from accuracy_ without
    // another check, so the card's constructor clamps before it creates the bar.
    MasteryBar(double accuracy, double target, ColorRole state, QWidget* parent)
        : QWidget(parent), accuracy_(accuracy), target_(target), state_(std::move(state)) {
        // 18 is the 14-unit bar plus the marker's 2 units above and 2 below. The drawing below
        // uses the same numbers, so they have to change together.
        setFixedHeight(18);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setObjectName(QStringLiteral("MasteryBar"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF bar(0, 2, width(), 14);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(bar, 3, 3);
        // The role is resolved at paint time against this widget, so a repaint uses whatever
        // colour the role gives then.
        p.setBrush(state_(this));
        // At a width of 300 and an accuracy of 45 the fill is 135 wide. It is drawn over the
        // full-width track, so the track shows only to its right.
        p.drawRoundedRect(QRectF(0, 2, width() * accuracy_ / 100.0, 14), 3, 3);
        // The marker is 2 wide, and the upper bound keeps it inside the widget. At a width of 300
        // a target of 70 puts it at 210, while a target of 100 gives 298 instead of 300, where it
        // would fall outside.
        const double x = std::clamp(width() * target_ / 100.0, 0.0, double(width()) - 2);
        // Drawn last and over the full height, so the marker stays visible on top of the fill.
        p.fillRect(QRectF(x, 0, 2, 18), AppTokens::ink(this));
    }

private:
    double accuracy_;
    double target_;
    ColorRole state_;
};

}  // namespace topic_mastery_card_detail
}  // namespace

// With a target of 75, an accuracy of 75 is success, 60 is still warning because the lower bound
// is inclusive, and 59.9 is danger. With a target of 15 or less, t - 15 is not above 0, so the
// clamped accuracy always reaches at least warning. Clamping also makes a target of 120 reachable,
// since it counts as 100.
ColorRole TopicMasteryCard::stateColour(double accuracy, double target) {
    const double a = std::clamp(accuracy, 0.0, 100.0), t = std::clamp(target, 0.0, 100.0);
    if (a >= t) return [](const QObject* c) { return AppTokens::success(c); };
    if (a >= t - 15) return [](const QObject* c) { return AppTokens::warning(c); };
    return [](const QObject* c) { return AppTokens::danger(c); };
}

// Days 2 to 6 are counted in words, and from day 7 on the date itself is shown. A moment later
// than now gives zero or fewer days and reads as today.
QString TopicMasteryCard::relativeDate(const QDateTime& when, const QDateTime& now) {
    const qint64 days = insight_format::daysBetween(when, now);
    if (days <= 0) return QStringLiteral("today");
    if (days == 1) return QStringLiteral("1 day ago");
    if (days < 7) return QStringLiteral("%1 ago").arg(Wording::count(days, QStringLiteral("day")));
    return insight_format::shortDate(when);
}

QString TopicMasteryCard::attemptsLine(qint64 n) { return insight_format::counted(n, QStringLiteral("attempt")) + QStringLiteral(" across practice + mock"); }

// An accuracy of 72 over 18 questions reads "Practice 72% (18)". A missing accuracy leaves its
// chip out, while a present accuracy of 0 still gets one. The constructor recognises the practice
// chip by its first word, so rewording it here means changing the test there.
QStringList TopicMasteryCard::chipTexts(const question_insights::TopicMasterySnapshot& s) {
    QStringList out;
    if (s.mcqAccuracyPct) out << QStringLiteral("Practice %1% (%2)").arg(insight_format::whole(*s.mcqAccuracyPct)).arg(s.mcqTotal);
    if (s.mockAccuracyPct) out << QStringLiteral("Mock %1% (%2)").arg(insight_format::whole(*s.mockAccuracyPct)).arg(s.mockTotal);
    return out;
}

QString TopicMasteryCard::gapLine(double gap) {
    // Written as a negated comparison so that NaN, which compares false with everything, also
    // gives no sentence.
    if (!(gap > 0)) return {};
    return insight_format::whole(gap) + QStringLiteral("% gap to target — keep practising this topic to close it.");
}

// Returns null when there is no snapshot, so the caller has to check before adding the card to a
// layout.
TopicMasteryCard* TopicMasteryCard::make(const std::optional<question_insights::TopicMasterySnapshot>& snapshot, QWidget* parent) {
    if (!snapshot) return nullptr;
    return new TopicMasteryCard(*snapshot, parent);
}

TopicMasteryCard::TopicMasteryCard(const question_insights::TopicMasterySnapshot& s, QWidget* parent) : InsightCardFrame(parent) {
    setObjectName(QStringLiteral("TopicMasteryCard"));
    // The widget that carries the body layout. It is the parent of the texts, the bar and the
    // chips, and so owns them.
    QWidget* box = body()->parentWidget();
    // The raw values can go in here because stateColour clamps them itself.
    const ColorRole state = stateColour(s.accuracyPct, double(s.targetPct));
    auto* headline = new KitText(insight_format::whole(s.accuracyPct) + QLatin1Char('%'), [state](const QObject* c) { return AppTokens::base(c, 800, 16, state(c)); }, box);
    headline->setObjectName(QStringLiteral("MasteryHeadline"));
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(new KitText(QStringLiteral("📈"), [](const QObject* c) { return insight_style::sized(c, 16, 500, AppTokens::ink(c)); }, box));
    auto* title = new KitText(QStringLiteral("Your ") + s.topic + QStringLiteral(" Progress"), [](const QObject* c) { return AppTokens::base(c, 700, 14, AppTokens::ink(c)); }, box);
    title->setObjectName(QStringLiteral("MasteryTitle"));
    // The title takes the spare width, which pushes the percentage to the right edge.
    header->addWidget(title, 1);
    header->addWidget(headline);
    body()->addLayout(header);
    setAccessibleName(title->text());
    body()->addSpacing(2);
    auto* attempts = new KitText(attemptsLine(s.attemptedTotal), [](const QObject* c) { return AppTokens::caption(c); }, box);
    attempts->setObjectName(QStringLiteral("MasteryAttempts"));
    body()->addWidget(attempts);
    body()->addSpacing(8);
    // Only the bar needs the clamped pair. The headline and the target label print the snapshot's
    // own numbers.
    const double a = std::clamp(s.accuracyPct, 0.0, 100.0), t = std::clamp(double(s.targetPct), 0.0, 100.0);
    body()->addWidget(new topic_mastery_card_detail::MasteryBar(a, t, state, box));
    auto* scale = new QHBoxLayout;
    auto scaleText = [box](const QString& text) { return new KitText(text, [](const QObject* c) { return AppTokens::base(c, 500, 10, AppTokens::muted(c), 1.4); }, box); };
    scale->addWidget(scaleText(QStringLiteral("0%")));
    // Equal stretches on both sides keep the target label between the two ends of the scale
    // whatever the target is. The marker on the bar shows the exact position.
    scale->addStretch(1);
    KitText* target = scaleText(QStringLiteral("Target %1%").arg(s.targetPct));
    target->setObjectName(QStringLiteral("MasteryTarget"));
    scale->addWidget(target);
    scale->addStretch(1);
    scale->addWidget(scaleText(QStringLiteral("100%")));
    body()->addLayout(scale);
    const QStringList chips = chipTexts(s);
    // The gap above belongs to the chips, so a topic with neither accuracy leaves no empty band.
    if (!chips.isEmpty()) {
        body()->addSpacing(8);
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        for (const QString& text : chips) {
            const bool practice = text.startsWith(QLatin1String("Practice"));
            // Each lambda has its own type, so both are wrapped in ColorRole to give the
            // conditional a single result type. The chip's three colour functions below all derive
            // from this one role.
            ColorRole colour = practice ? ColorRole([](const QObject* c) { return AppTokens::accent(c); }) : ColorRole([](const QObject* c) { return AppTokens::muted(c); });
            row->addWidget(new InsightChip(text, {[colour](const QObject* c) { return kit_color::at(colour(c), 0.12); }, colour,
                                                  [colour](const QObject* c) { return kit_color::at(colour(c), 0.35); }, 11, 700, 99, 9, 3},
                                           box));
        }
        // Keeps the chips together at the left instead of spreading them across the card.
        row->addStretch(1);
        body()->addLayout(row);
    }
    if (s.lastPracticedAt) {
        body()->addSpacing(6);
        // The wording is fixed when the card is built. A card left open past midnight keeps its
        // text until a new one is made.
        auto* last = new KitText(QStringLiteral("Last practiced ") + relativeDate(*s.lastPracticedAt, Clock::now()), [](const QObject* c) {
            TextStyle st = AppTokens::caption(c);
            st.font.setItalic(true);
            return st;
        }, box);
        last->setObjectName(QStringLiteral("MasteryLastPracticed"));
        body()->addWidget(last);
    }
    // The gap comes from the snapshot and is not recomputed from the target and accuracy shown
    // above.
    const QString gap = gapLine(s.gapToTarget);
    if (!gap.isEmpty()) {
        body()->addSpacing(6);
        auto* g = new KitText(gap, [state](const QObject* c) { return insight_style::caption(c, 700, state(c)); }, box);
        g->setObjectName(QStringLiteral("MasteryGap"));
        body()->addWidget(g);
    }
}
