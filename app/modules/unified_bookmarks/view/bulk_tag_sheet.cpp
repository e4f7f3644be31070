#include "app/modules/unified_bookmarks/view/bulk_tag_sheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/widgets/status_strip.h"

BulkTagSheet::BulkTagSheet(QStringList knownTags, std::function<void(const QString& tags)> onApply, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("bulkTagSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    col->addWidget(new KitText(QStringLiteral("Tag selected bookmarks"), &AppTokens::titleMd, this));
    field_ = new KitTextField(QStringLiteral("Tags, comma separated"), this);
    field_->setObjectName(QStringLiteral("tagField"));
    field_->lineEdit()->setAccessibleName(QStringLiteral("Tags"));
    if (!knownTags.isEmpty()) {
        auto* row = new QHBoxLayout;
        for (const QString& tag : knownTags.mid(0, 8)) {
            auto* chip = new ChoiceChip(ChoiceChip::Kind::filter, tag, tag, this);
            chip->setAccessibleName(QStringLiteral("Add tag ") + tag);
            connect(chip, &QAbstractButton::clicked, this, [this, tag] {
                const QString now = field_->text().trimmed();
                field_->lineEdit()->setText(now.isEmpty() ? tag : now + QStringLiteral(", ") + tag);
            });
            row->addWidget(chip);
        }
        row->addStretch(1);
        col->addLayout(row);
    }
    col->addWidget(field_);
    auto* apply = new PillButton(QStringLiteral("Apply tags"), &AppTokens::accent, this);
    apply->setObjectName(QStringLiteral("applyTags"));
    apply->setAccessibleName(QStringLiteral("Apply tags"));
    const auto run = [this, onApply] {
        if (onApply) onApply(field_->text());
        kit_host::close(this);
    };
    connect(apply, &QAbstractButton::clicked, this, run);
    connect(field_->lineEdit(), &QLineEdit::returnPressed, this, run);
    col->addWidget(apply, 0, Qt::AlignRight);
}
