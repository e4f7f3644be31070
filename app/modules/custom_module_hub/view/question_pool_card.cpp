/*
 * Draws a foldable card with practice figures for a question pool. The constructor derives
 * coverage, progress and accuracy from the raw counts once, then builds a tappable head that is
 * present in both states. Folded, the head also carries a short accuracy line; unfolded, four
 * equal columns of figures follow below it. The card keeps no state: a tap only calls the owner's
 * callback, and the owner has to build a new card with the flag changed.
 */
#include "app/modules/custom_module_hub/view/question_pool_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_hub/store/module_config_labels.h"
#include "app/modules/custom_module_hub/view/hub_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

namespace {

// The accessible name joins label and value, for example "Correct: 12", so the two texts are
// announced as one figure. An empty colour role falls back to ink, which is why callers may pass
// {}.
QWidget* poolStat(const QString& value, const QString& label, ColorRole color, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setAccessibleName(label + QStringLiteral(": ") + value);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s2);
    auto* v = styledText(value, &AppTokens::titleMd, box, 800, color ? color : ColorRole(&AppTokens::ink));
    v->setAlignment(Qt::AlignCenter);
    col->addWidget(v);
    auto* l = styledText(label, &AppTokens::caption, box, 0, &AppTokens::muted);
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(l);
    return box;
}

// A fixed width of one pixel keeps the divider from taking any of the space the stretched columns
// share.
QWidget* poolRule(QWidget* parent) {
    auto* rule = new RoundedBox(&AppTokens::border, {}, 0, parent);
    rule->setFixedWidth(1);
    return rule;
}

}  // namespace

QuestionPoolCard::QuestionPoolCard(Props props, QWidget* parent) : QWidget(parent) {
    using namespace hub_parts;
    using module_config_labels::PoolFigures;
    setObjectName(QStringLiteral("questionPoolCard"));
    // Accuracy is optional in these figures, so each use below tests it before reading the value.
    const PoolFigures f = PoolFigures::of(props.total, props.practised, props.correct, props.wrong);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(Space::s8);
    // The spoken label names what a tap will do, not the present state: a folded card says "show
    // details".
    auto* head = new TapPanel(props.collapsed ? QStringLiteral("Question pool, show details") : QStringLiteral("Question pool, hide details"),
                              props.onToggle, this);
    head->setObjectName(QStringLiteral("poolHead"));
    auto* top = new QHBoxLayout;
    top->addWidget(styledText(QStringLiteral("QUESTION POOL"), &AppTokens::caption, head, 800, &AppTokens::muted));
    // Coverage below 1 shows no badge, so the head never reads "0% covered".
    if (f.coverage >= 1) {
        QWidget* covered = pill(QStringLiteral("%1% covered").arg(f.coverage), &AppTokens::accent, head);
        covered->setObjectName(QStringLiteral("poolCoverage"));
        top->addWidget(covered);
    }
    top->addStretch();
    top->addWidget(new KitIconView(props.collapsed ? QStringLiteral("expand_more") : QStringLiteral("expand_less"), 20, &AppTokens::ink2, head));
    head->column()->addLayout(top);
    auto* count = styledText(QStringLiteral("%1 / %2 Qs practised").arg(props.practised).arg(props.total), &AppTokens::titleLg, head, 800);
    count->setObjectName(QStringLiteral("poolCount"));
    head->column()->addWidget(count);
    head->column()->addWidget(new ThinBar(f.progress, head));
    // The summary line stands in for the hidden figures, so it appears only when folded, and only
    // once something has been practised.
    if (props.collapsed && props.practised > 0) {
        auto* line = new QHBoxLayout;
        line->setSpacing(Space::s12);
        if (f.accuracy)
            line->addWidget(styledText(QStringLiteral("%1% accuracy").arg(*f.accuracy), &AppTokens::caption, head, 700,
                                       toneColor(module_config_labels::accuracyBand(*f.accuracy))));
        // Zero counts are left out: 3 correct and 0 wrong shows the tick with 3 and no cross.
        if (props.correct > 0) line->addWidget(styledText(QStringLiteral("\u2713 %1").arg(props.correct), &AppTokens::caption, head, 700,
                                                          &AppTokens::success));
        if (props.wrong > 0) line->addWidget(styledText(QStringLiteral("\u2717 %1").arg(props.wrong), &AppTokens::caption, head, 700,
                                                        &AppTokens::danger));
        line->addStretch();
        head->column()->addLayout(line);
    }
    head->seal();
    outer->addWidget(head);
    // The folded card ends here; the figures are not created at all rather than created and
    // hidden.
    if (props.collapsed) return;
    auto* stats = new QWidget(this);
    stats->setObjectName(QStringLiteral("poolStats"));
    auto* row = new QHBoxLayout(stats);
    row->setContentsMargins(Space::s8, 0, Space::s8, 0);
    // Each figure has stretch 1 and the dividers have none, so the four columns get equal shares
    // whatever the length of their numbers.
    row->addWidget(poolStat(QString::number(props.total), QStringLiteral("Total Qs"), {}, stats), 1);
    row->addWidget(poolRule(stats));
    row->addWidget(poolStat(QString::number(props.practised), QStringLiteral("Practised"), {}, stats), 1);
    row->addWidget(poolRule(stats));
    // The colour depends on questions practised, not on the result: 0 correct out of 5 practised
    // is still drawn in the success colour, while an untouched pool stays in ink.
    row->addWidget(poolStat(QString::number(props.correct), QStringLiteral("Correct"),
                            props.practised >= 1 ? ColorRole(&AppTokens::success) : ColorRole(&AppTokens::ink), stats), 1);
    row->addWidget(poolRule(stats));
    // Without an accuracy value the column shows a dash in ink rather than 0%, which would read as
    // every answer being wrong. With one, the colour follows the same band as the folded line.
    row->addWidget(poolStat(f.accuracy ? QStringLiteral("%1%").arg(*f.accuracy) : QStringLiteral("\u2014"), QStringLiteral("Accuracy"),
                            f.accuracy ? toneColor(module_config_labels::accuracyBand(*f.accuracy)) : ColorRole(&AppTokens::ink), stats), 1);
    outer->addWidget(stats);
}
