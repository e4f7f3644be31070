/*
 * Turns a summary of recent wrong answers on a topic into a warning-coloured card. The factory
 * lets through only summaries flagged as a pattern, and the constructor stacks a heading, a
 * sentence with the counts, up to three recent questions and a boxed drill tip. The wording comes
 * from static helpers that depend only on their arguments, the current time included. Rows are
 * appended to the body as they are built, so the order of the calls is the order on screen.
 */
#include "app/widgets/insight_cards/wrong_pattern_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/widgets/insight_cards/insight_chip.h"
#include "app/widgets/insight_cards/insight_format.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

// A missing topic and an empty one are treated alike, here and in the other two texts that name
// it, so no sentence is left with a hole where the topic belongs.
QString WrongPatternCard::title(const question_insights::WrongPatterns& p) {
    const QString t = p.topic.value_or(QString());
    return t.isEmpty() ? QStringLiteral("Pattern Detected") : QStringLiteral("Pattern Detected on ") + t;
}

// The sentence is put together in pieces so that the topic can drop out with its space. One miss,
// no topic and a window of 7 days give "You've missed 1 question in the last 7 days."
QString WrongPatternCard::bodyText(const question_insights::WrongPatterns& p) {
    const QString t = p.topic.value_or(QString());
    QString text = QStringLiteral("You've missed %1 ").arg(p.wrongCountOnTopic);
    // The topic is appended after the count has been filled in, and later placeholders are filled
    // in their own literals, so a percent sign in a topic name is never taken for a placeholder.
    if (!t.isEmpty()) text += t + QLatin1Char(' ');
    text += QStringLiteral("question") + (p.wrongCountOnTopic == 1 ? QString() : QStringLiteral("s"));
    text += QStringLiteral(" in the last %1 days.").arg(p.windowDays);
    // One or two misses on the same subtopic are not mentioned; the extra sentence starts at
    // three.
    if (p.wrongCountOnSubtopic >= 3) text += QStringLiteral(" %1 on the same subtopic.").arg(p.wrongCountOnSubtopic);
    return text;
}

QString WrongPatternCard::drillTip(const question_insights::WrongPatterns& p) {
    const QString t = p.topic.value_or(QString());
    return t.isEmpty() ? QStringLiteral("Drill 10 MCQs on this topic to break the pattern.") : QStringLiteral("Drill 10 MCQs on %1 to break the pattern.").arg(t);
}

// Shorter than the mastery card's wording because it shares a line with the ID chip. Three days
// give "3d ago" and seven give the date. A time later than now counts as today.
QString WrongPatternCard::timeLabel(const std::optional<QDateTime>& when, const QDateTime& now) {
    if (!when) return {};
    const qint64 k = insight_format::daysBetween(*when, now);
    if (k < 1) return QStringLiteral("today");
    if (k == 1) return QStringLiteral("1d ago");
    if (k < 7) return QStringLiteral("%1d ago").arg(k);
    return insight_format::shortDate(*when);
}

// Nothing is cut here: 99 characters pass unchanged, and 100 come back as 101 with the ellipsis.
// The limit on visible lines is set on the text widget in addRecent.
QString WrongPatternCard::previewText(const QString& preview) { return preview.size() >= 100 ? preview + QStringLiteral("…") : preview; }

// The decision rests on hasPattern alone; the counts are not checked against it. The result is
// null when there is nothing to show, so callers must test it.
WrongPatternCard* WrongPatternCard::make(const std::optional<question_insights::WrongPatterns>& patterns, QWidget* parent) {
    if (!patterns || !patterns->hasPattern) return nullptr;
    return new WrongPatternCard(*patterns, parent);
}

WrongPatternCard::WrongPatternCard(const question_insights::WrongPatterns& p, QWidget* parent)
    : InsightCardFrame([](const QObject* c) { return AppTokens::warningSoft(c); }, [](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.45); },
                       parent) {
    setObjectName(QStringLiteral("WrongPatternCard"));
    setAccessibleName(title(p));
    QWidget* box = body()->parentWidget();
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    // The token function itself is passed as the colour role, so the icon can ask for its colour
    // when it needs it.
    header->addWidget(new KitIconView(QStringLiteral("warning"), 18, &AppTokens::warning, box));
    auto* heading = new KitText(title(p), [](const QObject* c) {
        TextStyle s = AppTokens::titleSm(c);
        s.font.setWeight(QFont::ExtraBold);
        s.color = AppTokens::warning(c);
        return s;
    }, box);
    heading->setObjectName(QStringLiteral("PatternTitle"));
    // The stretch gives the heading the rest of the line beside the icon.
    header->addWidget(heading, 1);
    body()->addLayout(header);
    body()->addSpacing(4);
    auto* text = new KitText(bodyText(p), [](const QObject* c) { return insight_style::caption(c, 600, AppTokens::ink(c), 1.45); }, box);
    text->setObjectName(QStringLiteral("PatternBody"));
    body()->addWidget(text);
    if (!p.recentWrongQuestions.isEmpty()) {
        body()->addSpacing(8);
        // Read once for the whole list, so that rows built around midnight are all measured
        // against the same moment.
        const QDateTime now = Clock::now();
        // Takes the first three in the order the summary gives them, without sorting. The template
        // argument is spelled out because the literal 3 is an int and size() is a qsizetype, which
        // std::min could not reconcile by itself.
        for (int i = 0; i < std::min<qsizetype>(3, p.recentWrongQuestions.size()); ++i) {
            addRecent(p.recentWrongQuestions[i], now);
            body()->addSpacing(4);
        }
    } else {
        // Every recent row leaves a gap of 4 after it. Without rows this line supplies the same
        // gap, so the tip never touches the sentence above.
        body()->addSpacing(4);
    }
    // The tip's icon and text are children of this box rather than of the card's body, since its
    // own layout places them.
    auto* tip = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 8, box);
    tip->setObjectName(QStringLiteral("DrillTip"));
    auto* tipRow = new QHBoxLayout(tip);
    tipRow->setContentsMargins(10, 8, 10, 8);
    tipRow->setSpacing(8);
    tipRow->addWidget(new KitIconView(QStringLiteral("lightbulb"), 16, &AppTokens::accent, tip), 0, Qt::AlignTop);
    tipRow->addWidget(new KitText(drillTip(p), [](const QObject* c) { return insight_style::caption(c, 700, AppTokens::accent(c)); }, tip), 1);
    body()->addWidget(tip);
}

// ✕ [ID] 3d ago
//   the question's preview, two lines at most
void WrongPatternCard::addRecent(const question_insights::RecentWrong& r, const QDateTime& now) {
    // The row is a widget of its own with zero margins, so its left edge lines up with the other
    // body content.
    QWidget* box = body()->parentWidget();
    auto* row = new QWidget(box);
    row->setObjectName(QStringLiteral("RecentWrong"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->addWidget(new KitIconView(QStringLiteral("close"), 14, &AppTokens::danger, row), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    // Without an ID the chip is left out and the time label moves to the start of the line.
    if (!r.mcqDisplayId.isEmpty())
        top->addWidget(new InsightChip(r.mcqDisplayId, {[](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::ink2(c); },
                                                        [](const QObject* c) { return AppTokens::border(c); }, 11, 700, 4, 5, 1, 0.8},
                                       row));
    // A question without an attempt time gets an empty label here, since timeLabel returns an
    // empty string for it.
    top->addWidget(new KitText(timeLabel(r.attemptedAt, now), [](const QObject* c) { return AppTokens::base(c, 500, 10, AppTokens::muted(c), 1.4); }, row));
    top->addStretch(1);
    col->addLayout(top);
    if (!r.questionPreview.isEmpty()) {
        auto* preview = new KitText(previewText(r.questionPreview), [](const QObject* c) { return insight_style::caption(c, 500, AppTokens::ink(c), 1.35); }, row);
        // Bounds the row's height, so three long previews cannot push the drill tip far down.
        preview->setMaxLines(2);
        col->addWidget(preview);
    }
    // The column takes all the width beside the icon, which gives the preview room to wrap.
    line->addLayout(col, 1);
    body()->addWidget(row);
}
