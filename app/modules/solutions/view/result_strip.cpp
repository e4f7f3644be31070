/*
 * Turns one reviewed question into a row of pills that wraps to the width. The constructor does
 * all the work: it adds the result first, then a pill for each further fact the question has, and
 * finally builds the accessible description from the finished list. Wording and tones mostly come
 * from review_card_rules, while icons are picked here. The strip does not follow later changes to
 * the question.
 */
#include "app/modules/solutions/view/result_strip.h"

#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/solutions/store/review_card_rules.h"
#include "app/modules/solutions/view/review_pill.h"
#include "app/modules/solutions/view/review_tone_colors.h"
#include "app/widgets/mcq_question_pallet.h"

namespace {
namespace result_strip_detail {

using review_card_rules::Tone;

// Wraps a tone as a colour role. The colour is looked up when the pill asks for it, not when the
// strip is built, so it follows the theme at paint time.
ColorRole strongRole(Tone tone) {
    return [tone](const QObject* c) { return review_tone_colors::strong(c, tone); };
}
ColorRole softRole(Tone tone) {
    return [tone](const QObject* c) { return review_tone_colors::soft(c, tone); };
}

}  // namespace result_strip_detail
}  // namespace

using namespace result_strip_detail;

ResultStrip::ResultStrip(const SolutionQuestion& q, QWidget* parent)
    : RoundedBox(&AppTokens::surface, &AppTokens::border, 12, parent) {
    setObjectName(QStringLiteral("ResultStrip"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(12, 10, 12, 10);
    auto* flow = new mcq_pallet::FlowBox(10, 8, this);
    col->addWidget(flow);
    // The order of the calls to this helper is the order of the pills on screen, in pills() and in
    // the accessible description. It captures by reference, so it must not outlive the
    // constructor.
    auto add = [&](const QString& text, const QString& icon, ColorRole fill, ColorRole ink, int weight) {
        auto* pill = new ReviewPill(text, icon, std::move(fill), std::move(ink), weight, flow);
        flow->add(pill);
        pills_ << pill;
    };
    const ColorRole surface2 = &AppTokens::surface2, ink2 = &AppTokens::ink2;

    static const QHash<AttemptStatus, QString> resultIcons{{AttemptStatus::correct, QStringLiteral("check_circle")},
                                                           {AttemptStatus::incorrect, QStringLiteral("cancel")},
                                                           {AttemptStatus::skipped, QStringLiteral("pause_circle")}};
    // Any status other than correct or incorrect takes the muted tone, not just skipped.
    const Tone resultTone = q.status == AttemptStatus::correct     ? Tone::success
                            : q.status == AttemptStatus::incorrect ? Tone::danger
                                                                   : Tone::muted;
    add(review_card_rules::resultText(q.status), resultIcons.value(q.status), softRole(resultTone), strongRole(resultTone), 800);
    // The stopwatch is drawn as the pill's icon: the text fonts have no emoji.
    if (q.timeSpentMs)
        add(review_card_rules::timeText(q).remove(QStringLiteral("⏱ ")), QStringLiteral("timer"), surface2,
            strongRole(review_card_rules::timeTone(q)), 600);
    // No tag, no pill. A tag added to the rules without an entry in this map would get an empty
    // icon name, which ReviewPill draws as text alone.
    if (const auto tag = review_card_rules::behaviourTag(q)) {
        static const QHash<int, QString> tagIcons{{int(review_card_rules::BehaviourTag::mastered), QStringLiteral("bolt")},
                                                  {int(review_card_rules::BehaviourTag::risky), QStringLiteral("flash_on")},
                                                  {int(review_card_rules::BehaviourTag::slowButCorrect), QStringLiteral("psychology")},
                                                  {int(review_card_rules::BehaviourTag::needsConcept), QStringLiteral("menu_book")}};
        const Tone tone = review_card_rules::behaviourTone(*tag);
        add(review_card_rules::behaviourText(*tag), tagIcons.value(int(*tag)), softRole(tone), strongRole(tone), 800);
    }
    // The book is shown only when it is named and is not an internal tag. A reference extends the
    // book's name, as in "Book · 12", and is never shown without it.
    const QString source = q.sourceTextbook.value_or(QString());
    if (!source.isEmpty() && !review_card_rules::isInternalSourceTag(source)) {
        const QString reference = q.sourceReference.value_or(QString());
        add(reference.isEmpty() ? source : source + QStringLiteral(" · ") + reference, QStringLiteral("menu_book"), surface2, ink2, 600);
    }
    if (const QString topic = q.topicName.value_or(QString()); !topic.isEmpty())
        add(topic, QStringLiteral("label"), softRole(Tone::accent), strongRole(Tone::accent), 800);
    if (const QString sub = q.subtopicName.value_or(QString()); !sub.isEmpty())
        add(sub, QStringLiteral("bookmarks"), surface2, ink2, 600);
    // The tone is derived from the difficulty text itself, so the wording and the tone rule must
    // stay in step.
    if (const QString difficulty = review_card_rules::difficultyText(q); !difficulty.isEmpty())
        add(difficulty, QStringLiteral("signal_cellular_alt"), surface2, strongRole(review_card_rules::difficultyTone(difficulty)), 800);
    if (!q.mcqDisplayId.isEmpty()) add(q.mcqDisplayId, QStringLiteral("tag"), surface2, ink2, 600);
    // Zero and negative estimates are left out. The value is widened to 64 bits before it is
    // turned into milliseconds, so 90 seconds becomes 90000 and a large value does not overflow an
    // int.
    if (q.estimatedTimeSeconds && *q.estimatedTimeSeconds > 0)
        add(QStringLiteral("Ideal ") + review_card_rules::formatTime(qint64(*q.estimatedTimeSeconds) * 1000),
            QStringLiteral("outlined_flag"), surface2, ink2, 600);
    setAccessibleName(QStringLiteral("Result"));
    // Has to come after the last pill is added, because the description is a one-time copy of
    // their texts.
    setAccessibleDescription(pillTexts().join(QStringLiteral(", ")));
}

// These are the full texts, even for a pill that is cut with an ellipsis on screen.
QStringList ResultStrip::pillTexts() const {
    QStringList texts;
    for (const ReviewPill* pill : pills_) texts << pill->text();
    return texts;
}
