/*
 * Lists the questions related to the current one, each as a row with an id chip and a short
 * preview of its text. make() returns nothing for an empty list, so the constructor can count on
 * at least one row. The constructor puts the number of items in the header and then builds the
 * rows in the order given.
 */
#include "app/widgets/insight_cards/related_mcqs_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/insight_cards/insight_chip.h"
#include "app/widgets/kit_text.h"

QString RelatedMcqsCard::previewText(const QString& preview) {
    // Only a truly empty text gets the placeholder; one made of spaces is shown as it is.
    if (preview.isEmpty()) return QStringLiteral("(no preview)");
    // Nothing is cut here. A text of 119 UTF-16 units stays as it is, while one of 120 gains the
    // sign and becomes 121 long.
    return preview.size() >= 120 ? preview + QStringLiteral("…") : preview;
}

RelatedMcqsCard* RelatedMcqsCard::make(const QList<question_insights::RelatedMcq>& items, QWidget* parent) {
    if (items.isEmpty()) return nullptr;
    return new RelatedMcqsCard(items, parent);
}

// 🔗 Related MCQs (3)
// [ID-12] the stem's first words, two lines at most…
RelatedMcqsCard::RelatedMcqsCard(const QList<question_insights::RelatedMcq>& items, QWidget* parent) : InsightCardFrame(parent) {
    setObjectName(QStringLiteral("RelatedMcqsCard"));
    QWidget* box = body()->parentWidget();
    auto* count = new KitText(QStringLiteral("(%1)").arg(items.size()), [](const QObject* c) { return AppTokens::caption(c); }, box);
    count->setObjectName(QStringLiteral("RelatedCount"));
    // The index counts from zero, so the number goes in after the first two items of the header
    // that addHeader() returns.
    addHeader(QStringLiteral("link"), QStringLiteral("Related MCQs"))->insertWidget(2, count);
    body()->addSpacing(6);
    for (int i = 0; i < items.size(); ++i) {
        // Dividers stand between rows only: three items give two.
        if (i > 0) addDivider();
        auto* row = new QWidget(box);
        row->setObjectName(QStringLiteral("RelatedRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 2, 0, 2);
        line->setSpacing(8);
        // Without an id there is no chip at all, and the preview, which has the stretch, starts at
        // the left edge of the row.
        if (!items[i].mcqDisplayId.isEmpty())
            line->addWidget(new InsightChip(items[i].mcqDisplayId, {[](const QObject* c) { return AppTokens::accentSoft(c); },
                                                                   [](const QObject* c) { return AppTokens::accent(c); }, nullptr, 10, 700, 4, 5, 2},
                                            row),
                            0, Qt::AlignTop);
        auto* preview = new KitText(previewText(items[i].questionPreview), [](const QObject* c) { return AppTokens::base(c, 500, 12, AppTokens::ink(c), 1.4); }, row);
        preview->setObjectName(QStringLiteral("RelatedPreview"));
        // This limit works on the laid-out lines and is separate from the length test in
        // previewText(): in a narrow card a shorter preview can reach it too.
        preview->setMaxLines(2);
        line->addWidget(preview, 1);
        // The name is read back from the preview widget, so it follows the same wording,
        // placeholder included.
        row->setAccessibleName(preview->text());
        body()->addWidget(row);
    }
}
