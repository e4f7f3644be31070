/*
 * Lets the student tick tags for a number of bookmarks and hands the ticked ones to onApply. Three
 * lists carry the state: the known tags passed in, the tags typed here, and the ticked ones.
 * Typing and chip clicks change these lists and then call rebuildChips, which draws the chips anew
 * and switches Apply on or off. The sheet stores no tags itself; Cancel closes it without calling
 * onApply.
 */
#include "app/modules/unified_bookmarks/view/bulk_tag_sheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/fit_scroll_column.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/widgets/sheet_parts.h"

namespace {
// The chips scroll inside the sheet once they need more than this height.
constexpr int kChipsMaxHeight = 220;
}  // namespace

BulkTagSheet::BulkTagSheet(int count, QStringList knownTags, QStringList initialTags, std::function<void(const QStringList& tags)> onApply,
                           QWidget* parent)
    : QWidget(parent), count_(count), knownTags_(std::move(knownTags)) {
    setObjectName(QStringLiteral("bulkTagSheet"));
    // Repeats are dropped because toggle removes a single copy: with "a" in the list twice, one
    // click would leave it ticked.
    for (const QString& tag : initialTags)
        if (!checked_.contains(tag)) checked_ << tag;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    col->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(Space::s8);
    titleRow->addWidget(new KitIconView(QStringLiteral("label"), 20, &AppTokens::accent, this));
    auto* title = new KitText(QStringLiteral("Tag ") + QString::number(count) + QStringLiteral(" bookmark") +
                                  (count == 1 ? QString() : QStringLiteral("s")),
                              &AppTokens::titleMd, this);
    title->setObjectName(QStringLiteral("bulkTagTitle"));
    titleRow->addWidget(title, 1);
    col->addLayout(titleRow);
    col->addWidget(new KitText(QStringLiteral("Pick existing tags or type a new one. Applied tags are added to every selected bookmark."),
                               &AppTokens::caption, this));
    auto* fieldRow = new QHBoxLayout;
    newTag_ = new KitTextField(QStringLiteral("New tag (e.g. nephro, must-revise)"), this);
    newTag_->setObjectName(QStringLiteral("tagField"));
    newTag_->setLeadingIcon(QStringLiteral("add"));
    newTag_->lineEdit()->setAccessibleName(QStringLiteral("New tag"));
    newTag_->lineEdit()->setMaxLength(kMaxTagLength);
    connect(newTag_->lineEdit(), &QLineEdit::returnPressed, this, [this] { addTypedTag(); });
    fieldRow->addWidget(newTag_, 1);
    auto* add = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Add"), QString(),
                                           [this] { addTypedTag(); }, 40, this);
    add->setObjectName(QStringLiteral("addTag"));
    fieldRow->addWidget(add);
    col->addLayout(fieldRow);
    existingCaption_ = new KitText(QStringLiteral("Existing tags"), &AppTokens::titleSm, this);
    existingCaption_->setObjectName(QStringLiteral("existingTagsCaption"));
    col->addWidget(existingCaption_);
    chips_ = new FitScrollColumn(this);
    chips_->setObjectName(QStringLiteral("tagChips"));
    chips_->setMaximumHeight(kChipsMaxHeight);
    col->addWidget(chips_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Space::s12);
    auto* cancel = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Cancel"), QString(),
                                              [this] { kit_host::close(this); }, 44, this);
    cancel->setObjectName(QStringLiteral("cancelTags"));
    buttons->addWidget(cancel, 1);
    // The handler holds its own copy of onApply, since the constructor's parameter is gone by the
    // time of a click.
    apply_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Apply ") + QString::number(count), QString(),
                                        [this, onApply] {
        // Keeps an empty list from reaching onApply, whatever state the button is in.
        if (checked_.isEmpty()) return;
        // Called before the sheet closes, while checked_ is still there to be read. The tags
        // arrive in the order they were ticked, not in the sorted order of the chips.
        if (onApply) onApply(checked_);
        kit_host::close(this);
    }, 44, this);
    apply_->setObjectName(QStringLiteral("applyTags"));
    buttons->addWidget(apply_, 1);
    col->addLayout(buttons);
    // Has to come after the widgets are made, because it uses existingCaption_, chips_ and apply_.
    rebuildChips();
}

// Only the typed text is put in small letters: a known tag is compared as it stands, so typing
// "Nephro" beside a known "Nephro" makes the new tag "nephro".
void BulkTagSheet::addTypedTag() {
    // The cut comes last because small letters can take more characters than the capitals they
    // replace, so the field's own limit is not enough.
    const QString tag = newTag_->text().trimmed().toLower().left(kMaxTagLength);
    // Blank input stops here, which leaves the field and the chips as they were.
    if (tag.isEmpty()) return;
    // A known tag is only ticked, not stored a second time. Typing " Nephro " with no known tags
    // adds "nephro" and ticks it; typing it again changes neither list and just clears the field,
    // so typing never unticks.
    if (!knownTags_.contains(tag) && !addedTags_.contains(tag)) addedTags_ << tag;
    if (!checked_.contains(tag)) checked_ << tag;
    newTag_->lineEdit()->clear();
    rebuildChips();
}

void BulkTagSheet::toggle(const QString& tag) {
    // removeOne returns false for a tag that was not ticked, which then goes to the end of the
    // list. addedTags_ is left alone, so a typed tag keeps its chip after being unticked.
    if (!checked_.removeOne(tag)) checked_ << tag;
    rebuildChips();
}

// The union of the known and the typed tags, sorted by character codes; Apply is off while
// none is ticked.
void BulkTagSheet::rebuildChips() {
    clearLayout(chips_->column());
    QStringList all = knownTags_ + addedTags_;
    // Typed tags are checked against both lists before they are stored, so repeats can only come
    // from the known tags; each tag gets one chip.
    all.removeDuplicates();
    // Capitals sort before small letters, so "Zoster" stands ahead of "anaemia".
    std::sort(all.begin(), all.end());
    // With no tags at all the caption would head nothing, so it is hidden and the hint box below
    // takes its place.
    existingCaption_->setVisible(!all.isEmpty());
    if (all.isEmpty()) {
        auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 10, chips_->body());
        box->setObjectName(QStringLiteral("noTagsBox"));
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        auto* none = new KitText(QStringLiteral("No tags yet. Type one above and tap Add."), &AppTokens::caption, box);
        none->setObjectName(QStringLiteral("noTags"));
        inner->addWidget(none);
        chips_->column()->addWidget(box);
    } else {
        auto* flow = new QWidget(chips_->body());
        auto* layout = new ChipFlowLayout(flow, Space::s6);
        for (const QString& tag : all) {
            auto* chip = new ChoiceChip(ChoiceChip::Kind::filter, tag, tag, flow);
            chip->setObjectName(QStringLiteral("tag_") + tag);
            chip->setSelected(checked_.contains(tag));
            // A ticked tag carries a check mark.
            if (checked_.contains(tag)) chip->setIcon(QStringLiteral("check"));
            // `tag` is captured by value because the list it comes from is local to this call and
            // gone when the chip is clicked.
            connect(chip, &QAbstractButton::clicked, this, [this, tag] { toggle(tag); });
            layout->addWidget(chip);
        }
        chips_->column()->addWidget(flow);
    }
    // addTypedTag and toggle both end in this method, so the button follows every change they make
    // to the ticked tags.
    apply_->setActive(!checked_.isEmpty());
}
