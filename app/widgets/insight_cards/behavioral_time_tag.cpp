/*
 * Turns two answering times and a right-or-wrong flag into a tinted card with a verdict, advice
 * and two time bars. make() rejects times that are absent or not above 0, classify() picks the
 * verdict, and the constructor derives the rest from it: tones from softOf(), borderOf() and
 * accentOf(), wording from look(). Colours travel as functions of a widget rather than as fixed
 * values. The constructor checks nothing itself, so the division that scales the bars rests on
 * make()'s check.
 */
#include "app/widgets/insight_cards/behavioral_time_tag.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/insight_cards/insight_bar.h"
#include "app/widgets/insight_cards/insight_format.h"
#include "app/widgets/kit_text.h"

namespace {
namespace behavioral_time_tag_detail {

// The switch names every verdict and has no default, so a compiler that warns about unhandled
// enumerators can point here when one is added. onPace leaves the switch for the neutral fill at
// the end; look() and accentOf() are built the same way.
ColorRole softOf(TimeVerdict v) {
    switch (v) {
    case TimeVerdict::confident: return [](const QObject* c) { return AppTokens::successSoft(c); };
    case TimeVerdict::rushed: return [](const QObject* c) { return AppTokens::warningSoft(c); };
    case TimeVerdict::slowRetrieval: return [](const QObject* c) { return AppTokens::accentSoft(c); };
    case TimeVerdict::knowledgeGap: return [](const QObject* c) { return AppTokens::dangerSoft(c); };
    case TimeVerdict::onPace: break;
    }
    return [](const QObject* c) { return AppTokens::surface2(c); };
}

ColorRole borderOf(TimeVerdict v) {
    if (v == TimeVerdict::onPace) return [](const QObject* c) { return AppTokens::border(c); };
    ColorRole accent = BehavioralTimeTag::accentOf(v);
    // The accent is captured by value because the local variable is gone by the time the returned
    // function is called.
    return [accent](const QObject* c) { return kit_color::at(accent(c), 0.35); };
}

// "You" [=======   ] 42s
QHBoxLayout* timeRow(const QString& label, qint64 ms, double fraction, ColorRole fill, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* name = new KitText(label, [](const QObject* c) { return insight_style::caption(c, 700, AppTokens::muted(c)); }, parent);
    // The fixed widths here and on the time leave the bar the same room in both rows, so the two
    // bars line up and their lengths can be compared.
    name->setFixedWidth(30);
    row->addWidget(name);
    auto* bar = new InsightBar(fraction, [](const QObject* c) { return AppTokens::surface(c); }, std::move(fill), 8, 4, parent);
    bar->setObjectName(label + QStringLiteral("Bar"));
    row->addWidget(bar, 1);
    auto* time = new KitText(insight_format::duration(ms), [](const QObject* c) { return insight_style::caption(c, 700, AppTokens::ink(c)); }, parent);
    time->setObjectName(label + QStringLiteral("Time"));
    time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    time->setFixedWidth(52);
    row->addWidget(time);
    return row;
}

}  // namespace behavioral_time_tag_detail
}  // namespace

// With an average of 50000 ms the slow limit is 62500: 42000 is fast, 50000 to 62500 is on pace,
// and 62501 is slow. Both comparisons are strict, so a time equal to the average or to the limit
// is on pace, where `correct` plays no part. Rounding goes half up for these positive times: an
// average of 50 gives 62.5 and so a limit of 63.
TimeVerdict BehavioralTimeTag::classify(qint64 y, qint64 a, bool correct) {
    if (y < a) return correct ? TimeVerdict::confident : TimeVerdict::rushed;
    const qint64 slow = qint64(std::round(double(a) * 1.25));
    if (y > slow) return correct ? TimeVerdict::slowRetrieval : TimeVerdict::knowledgeGap;
    return TimeVerdict::onPace;
}

BehavioralTimeTag::Look BehavioralTimeTag::look(TimeVerdict v) {
    switch (v) {
    case TimeVerdict::confident: return {QStringLiteral("⚡"), QStringLiteral("Confident"), QStringLiteral("Fast AND correct — you locked this in.")};
    case TimeVerdict::rushed:
        return {QStringLiteral("🏃"), QStringLiteral("Rushed"), QStringLiteral("You knew this concept but moved too fast and slipped.")};
    case TimeVerdict::slowRetrieval:
        return {QStringLiteral("🐢"), QStringLiteral("Slow retrieval"), QStringLiteral("You knew it but it took time. Drill this topic to tighten recall.")};
    case TimeVerdict::knowledgeGap:
        return {QStringLiteral("❌"), QStringLiteral("Knowledge gap"),
                QStringLiteral("Took time AND missed — review the underlying concept before retaking.")};
    case TimeVerdict::onPace: break;
    }
    // This wording covers the whole span from the average up to the slow limit, not just an equal
    // time.
    return {QStringLiteral("⏱"), QStringLiteral("On pace"), QStringLiteral("Your time matches the cohort average.")};
}

ColorRole BehavioralTimeTag::accentOf(TimeVerdict v) {
    switch (v) {
    case TimeVerdict::confident: return [](const QObject* c) { return AppTokens::success(c); };
    case TimeVerdict::rushed: return [](const QObject* c) { return AppTokens::warning(c); };
    case TimeVerdict::slowRetrieval: return [](const QObject* c) { return AppTokens::accent(c); };
    case TimeVerdict::knowledgeGap: return [](const QObject* c) { return AppTokens::danger(c); };
    case TimeVerdict::onPace: break;
    }
    return [](const QObject* c) { return AppTokens::muted(c); };
}

BehavioralTimeTag* BehavioralTimeTag::make(std::optional<qint64> yourMs, std::optional<qint64> averageMs, bool correct, QWidget* parent) {
    // The presence tests come before the dereferences. Requiring both times to be above 0 also
    // keeps the divisor in the constructor above 0.
    if (!yourMs || *yourMs <= 0 || !averageMs || *averageMs <= 0) return nullptr;
    return new BehavioralTimeTag(*yourMs, *averageMs, classify(*yourMs, *averageMs, correct), parent);
}

// The box in the verdict's tone:  ⚡  Confident / advice / You [====] 42s / Avg [===] 50s
BehavioralTimeTag::BehavioralTimeTag(qint64 y, qint64 a, TimeVerdict verdict, QWidget* parent)
    : InsightCardFrame(behavioral_time_tag_detail::softOf(verdict), behavioral_time_tag_detail::borderOf(verdict), parent), verdict_(verdict) {
    using namespace behavioral_time_tag_detail;
    setObjectName(QStringLiteral("BehavioralTimeTag"));
    const Look l = look(verdict);
    setAccessibleName(l.title);
    // The body is a layout, so the texts and bars take the widget it belongs to as their parent.
    QWidget* box = body()->parentWidget();
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    body()->addLayout(row);
    row->addWidget(new KitText(l.emoji, [](const QObject* c) { return insight_style::sized(c, 26, 500, AppTokens::ink(c)); }, box), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    const ColorRole accent = accentOf(verdict);
    auto* title = new KitText(l.title, [accent](const QObject* c) {
        TextStyle s = AppTokens::titleSm(c);
        s.font.setWeight(QFont::ExtraBold);
        s.color = accent(c);
        return s;
    }, box);
    title->setObjectName(QStringLiteral("VerdictTitle"));
    col->addWidget(title);
    col->addSpacing(2);
    auto* advice = new KitText(l.advice, [](const QObject* c) { return AppTokens::caption(c); }, box);
    advice->setObjectName(QStringLiteral("VerdictAdvice"));
    col->addWidget(advice);
    col->addSpacing(8);
    // The longer time fills its bar and the other is drawn in proportion: 42 s against 50 s gives
    // 0.84 and 1. Equal times fill both.
    const double m = double(std::max(y, a));
    col->addLayout(timeRow(QStringLiteral("You"), y, double(y) / m, accent, box));
    col->addSpacing(4);
    col->addLayout(timeRow(QStringLiteral("Avg"), a, double(a) / m, [](const QObject* c) { return AppTokens::muted(c); }, box));
    row->addLayout(col, 1);
}
