/*
 * Picks the wrong options that drew the most students and draws each as a ranked line, with the
 * option's text below when there is one. make() runs mistakes() first and builds a card only if
 * something was kept, so the constructor gets one or two entries, already filtered, sorted and
 * cut. Keys are put in upper case before they are compared, except for the lookup in the
 * distribution, which needs the key as received.
 */
#include "app/widgets/insight_cards/common_mistakes_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/widgets/insight_cards/insight_chip.h"
#include "app/widgets/insight_cards/insight_format.h"
#include "app/widgets/kit_text.h"

// A text of 80 stays whole, while one of 81 becomes 78 plus the ellipsis, 79 in all. Lengths are
// in QString's UTF-16 units.
QString CommonMistakesCard::cutOptionText(const QString& text) { return text.size() > 80 ? text.left(78) + QStringLiteral("…") : text; }

// With C correct and shares of A 10, B 30, C 45, D 15 and E 4, C is skipped as correct and E as
// too small; A, B and D are sorted to B, D, A and the result is B, D.
QList<CommonMistakesCard::Mistake> CommonMistakesCard::mistakes(const question_insights::QuestionInsights& insights,
                                                                const QHash<QString, QString>& optionTexts,
                                                                const std::optional<QString>& selected) {
    const QString c = insights.correctOption.value_or(QString()).toUpper();
    const QString s = selected.value_or(QString()).toUpper();
    QList<Mistake> out;
    // In the server's order, so that the stable sort below leaves equal shares as it listed them.
    for (const QString& received : insights.distributionOrder) {
        const double share = insights.distribution.value(received);
        const QString key = received.toUpper();
        // Written as a negated >= so that a share that is not a number is dropped as well; `share
        // < 5` would let it through to the sort, whose comparison needs ordered values.
        if (key == c || !(share >= 5)) continue;
        Mistake m;
        m.key = key;
        m.share = share;
        // The test for an empty selection keeps an unanswered question from matching an empty key.
        m.yours = !s.isEmpty() && s == key;
        const QString text = optionTexts.value(key).trimmed();
        // An absent or blank text leaves optionText empty, which makes addMistake() leave out the
        // second line.
        if (!text.isEmpty()) m.optionText = cutOptionText(text);
        out.append(m);
    }
    std::stable_sort(out.begin(), out.end(), [](const Mistake& a, const Mistake& b) { return a.share > b.share; });
    // The cut has to follow the sort, or it would keep the first two listed instead of the two
    // largest.
    if (out.size() > 2) out.resize(2);
    return out;
}

CommonMistakesCard* CommonMistakesCard::make(const std::optional<question_insights::QuestionInsights>& insights,
                                             const QHash<QString, QString>& optionTexts, const std::optional<QString>& selected, QWidget* parent) {
    if (!insights || insights->totalAttempts == 0) return nullptr;
    const QList<Mistake> kept = mistakes(*insights, optionTexts, selected);
    if (kept.isEmpty()) return nullptr;
    return new CommonMistakesCard(kept, parent);
}

CommonMistakesCard::CommonMistakesCard(const QList<Mistake>& mistakes, QWidget* parent) : InsightCardFrame(parent) {
    setObjectName(QStringLiteral("CommonMistakesCard"));
    addHeader(QStringLiteral("🎭"), QStringLiteral("Common Mistakes"), nullptr, true);
    for (int i = 0; i < mistakes.size(); ++i) {
        body()->addSpacing(8);
        // The list is already in descending order, so the position gives the rank and M1 is the
        // most chosen.
        addMistake(i + 1, mistakes[i]);
    }
}

// M1 [YOU · B] 30% of students chose this
//    option text, italic
void CommonMistakesCard::addMistake(int rank, const Mistake& m) {
    QWidget* box = body()->parentWidget();
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(new KitText(QStringLiteral("M%1").arg(rank), [](const QObject* c) { return insight_style::caption(c, 800, AppTokens::muted(c)); }, box));
    // A copy for the style function below to capture, since `m` is only a reference to an entry of
    // the caller's list.
    const bool yours = m.yours;
    InsightChip::Style chip;
    chip.fontSize = 10;
    chip.weight = 800;
    chip.radius = 6;
    if (yours) {
        chip.fill = [](const QObject* c) { return kit_color::at(AppTokens::danger(c), 0.16); };
        chip.outline = [](const QObject* c) { return AppTokens::danger(c); };
        chip.text = [](const QObject* c) { return AppTokens::danger(c); };
    } else {
        chip.fill = [](const QObject* c) { return AppTokens::surface2(c); };
        chip.outline = [](const QObject* c) { return AppTokens::border(c); };
        chip.text = [](const QObject* c) { return AppTokens::ink(c); };
    }
    auto* key = new InsightChip(yours ? QStringLiteral("YOU · ") + m.key : m.key, chip, box);
    key->setObjectName(QStringLiteral("MistakeKey"));
    line->addWidget(key);
    auto* share = new KitText(insight_format::whole(m.share) + QStringLiteral("% of students chose this"), [yours](const QObject* c) {
        return AppTokens::base(c, 700, 13, yours ? AppTokens::danger(c) : AppTokens::ink(c));
    }, box);
    share->setObjectName(QStringLiteral("MistakeShare"));
    line->addWidget(share, 1);
    body()->addLayout(line);
    if (m.optionText.isEmpty()) return;
    auto* text = new KitText(m.optionText, [](const QObject* c) {
        TextStyle s = AppTokens::base(c, 500, 12, AppTokens::muted(c), 1.4);
        s.font.setItalic(true);
        return s;
    }, box);
    text->setObjectName(QStringLiteral("MistakeOptionText"));
    body()->addSpacing(4);
    body()->addWidget(text);
}
