#include "app/modules/recall/view/flashcard_face.h"

#include <QHash>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/modules/recall/view/recall_tap_card.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/smart_content.h"

namespace flashcard_face {

QString badgeFor(const QString& cardType) {
    static const QHash<QString, QString> t{{"trap_buster", "⚠️ Trap buster"}, {"table_recall", "📊 Table recall"}, {"versus", "🆚 Versus"},
                                           {"vignette", "🩺 Vignette"},       {"clinical_pearl", "💎 Clinical pearl"}, {"one_liner", "⚡ Quick recall"},
                                           {"image_label", "🖼 Image label"}};
    return t.value(cardType);
}

namespace {
QString tableText(const Flashcard& card) {
    QStringList lines;
    if (!card.headers.isEmpty()) lines << card.headers.join(QStringLiteral(" · "));
    if (card.rows && card.rows->is_array())
        for (const Json& row : *card.rows) {
            QStringList cells;
            for (const Json& cell : json_kit::asArray(row.is_object() ? json_kit::valueAt(row, "cells") : row)) cells << json_kit::textForm(cell);
            const QString label = row.is_object() ? json_kit::textForm(json_kit::valueAt(row, "label")) : QString();
            lines << (label.isEmpty() ? QString() : label + QStringLiteral(": ")) + cells.join(QStringLiteral(" · "));
        }
    return lines.join(QLatin1Char('\n'));
}
}  // namespace

void fill(RecallTapCard* card, const Flashcard& f, bool revealed) {
    clearLayout(card->column());
    QVBoxLayout* col = card->column();
    card->setFill(revealed ? ColorRole(&AppTokens::successSoft) : ColorRole(&AppTokens::surface));
    const QString badge = badgeFor(f.cardType);
    col->addWidget(recall_parts::overline(badge.isEmpty() ? (revealed ? QStringLiteral("ANSWER") : QStringLiteral("QUESTION")) : badge, card));
    auto* front = recall_parts::content(f.front.isEmpty() ? QStringLiteral("(no prompt)") : f.front, 15, card);
    front->setObjectName(QStringLiteral("flashcardFront"));
    col->addWidget(front);
    if (revealed) {
        if (!f.imageUrl.isEmpty()) {
            MorventaImage::Props props;
            props.url = f.imageUrl;
            props.fit = BoxFit::contain;
            props.height = 180;
            col->addWidget(new MorventaImage(props, card));
        }
        const QString back = f.cardType == QLatin1String("table_recall") && f.back.isEmpty() ? tableText(f) : f.back;
        auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 10, card);
        auto* bl = new QVBoxLayout(box);
        bl->setContentsMargins(12, 10, 12, 10);
        auto* text = recall_parts::content(back.isEmpty() ? QStringLiteral("?") : back, 15, box);
        text->setObjectName(QStringLiteral("flashcardBack"));
        bl->addWidget(text);
        col->addWidget(box);
        QStringList from;
        if (!f.mcqDisplayId.isEmpty()) from << f.mcqDisplayId;
        if (!f.topic.isEmpty()) from << f.topic;
        if (!from.isEmpty()) col->addWidget(recall_parts::caption(QStringLiteral("From ") + from.join(QStringLiteral(" · ")), card));
    }
    col->addStretch(1);
    if (!revealed) {
        auto* hint = recall_parts::caption(QStringLiteral("Tap to reveal"), card, true);
        hint->setAlignment(Qt::AlignHCenter);
        col->addWidget(hint);
    }
}

}  // namespace flashcard_face
