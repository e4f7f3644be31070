#include "app/modules/unified_bookmarks/view/bulk_tag_sheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/widgets/sheet_parts.h"

BulkTagSheet::BulkTagSheet(int count, QStringList knownTags, QStringList initialTags, std::function<void(const QStringList& tags)> onApply,
                           QWidget* parent)
    : QWidget(parent), knownTags_(std::move(knownTags)), checked_(initialTags.begin(), initialTags.end()) {
    setObjectName(QStringLiteral("bulkTagSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    auto* title = new KitText(QStringLiteral("Tag ") + QString::number(count) + QStringLiteral(" bookmark") +
                                  (count == 1 ? QString() : QStringLiteral("s")),
                              &AppTokens::titleMd, this);
    title->setObjectName(QStringLiteral("bulkTagTitle"));
    col->addWidget(title);
    col->addWidget(new KitText(QStringLiteral("Pick existing tags or type a new one. Applied tags are added to every selected bookmark."),
                               &AppTokens::caption, this));
    auto* fieldRow = new QHBoxLayout;
    newTag_ = new KitTextField(QStringLiteral("New tag (e.g. nephro, must-revise)"), this);
    newTag_->setObjectName(QStringLiteral("tagField"));
    newTag_->lineEdit()->setAccessibleName(QStringLiteral("New tag"));
    connect(newTag_->lineEdit(), &QLineEdit::returnPressed, this, [this] { addTypedTag(); });
    fieldRow->addWidget(newTag_, 1);
    auto* add = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Add"), QStringLiteral("add"),
                                           [this] { addTypedTag(); }, 40, this);
    add->setObjectName(QStringLiteral("addTag"));
    fieldRow->addWidget(add);
    col->addLayout(fieldRow);
    col->addWidget(new KitText(QStringLiteral("Existing tags"), &AppTokens::titleSm, this));
    chips_ = new QWidget(this);
    chipsColumn_ = new QVBoxLayout(chips_);
    chipsColumn_->setContentsMargins(0, 0, 0, 0);
    col->addWidget(chips_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(),
                                              [this] { kit_host::close(this); }, 40, this);
    cancel->setObjectName(QStringLiteral("cancelTags"));
    buttons->addWidget(cancel);
    apply_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QString(), QString(), [this, onApply] {
        QStringList tags(checked_.begin(), checked_.end());
        tags.sort();
        if (onApply) onApply(tags);
        kit_host::close(this);
    }, 40, this);
    apply_->setObjectName(QStringLiteral("applyTags"));
    buttons->addWidget(apply_);
    col->addLayout(buttons);
    rebuildChips();
}

void BulkTagSheet::addTypedTag() {
    const QString tag = newTag_->text().trimmed();
    if (tag.isEmpty()) return;
    if (!knownTags_.contains(tag) && !addedTags_.contains(tag)) addedTags_ << tag;
    checked_.insert(tag);
    newTag_->lineEdit()->clear();
    rebuildChips();
}

void BulkTagSheet::toggle(const QString& tag) {
    if (!checked_.remove(tag)) checked_.insert(tag);
    rebuildChips();
}

// The sorted union of the known and the typed tags; Apply counts the ticked ones and is off
// while none is ticked.
void BulkTagSheet::rebuildChips() {
    clearLayout(chipsColumn_);
    QStringList all = knownTags_ + addedTags_;
    all.removeDuplicates();
    all.sort();
    if (all.isEmpty()) {
        auto* none = new KitText(QStringLiteral("No tags yet. Type one above and tap Add."), &AppTokens::caption, chips_);
        none->setObjectName(QStringLiteral("noTags"));
        chipsColumn_->addWidget(none);
    } else {
        auto* flow = new QWidget(chips_);
        auto* layout = new ChipFlowLayout(flow, Space::s6);
        for (const QString& tag : all) {
            auto* chip = new ChoiceChip(ChoiceChip::Kind::filter, tag, tag, flow);
            chip->setObjectName(QStringLiteral("tag_") + tag);
            chip->setSelected(checked_.contains(tag));
            connect(chip, &QAbstractButton::clicked, this, [this, tag] { toggle(tag); });
            layout->addWidget(chip);
        }
        chipsColumn_->addWidget(flow);
    }
    apply_->setLabel(QStringLiteral("Apply ") + QString::number(checked_.size()));
    apply_->setActive(!checked_.isEmpty());
}
