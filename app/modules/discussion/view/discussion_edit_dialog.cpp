/*
 * Builds two dialog bodies, one for a post's text and tag and one that asks before a deletion,
 * both ending in the same Cancel and confirm row. Each reports its answer through kit_host::close
 * and changes no post itself. In the editor, tag_ holds the current choice: a tap on a chip
 * changes tag_ first, then markTags brings the chips into line with it.
 */
#include "app/modules/discussion/view/discussion_edit_dialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/view/discussion_edit_tag_chip.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace {
// Only Cancel closes owner by itself; onYes has to close it and hand over the result. The returned
// row has no parent until the caller adds it to a layout.
QHBoxLayout* buttonRow(QWidget* owner, const QString& yes, CtaButton::Kind kind, std::function<void()> onYes) {
    auto* row = new QHBoxLayout;
    auto* cancel = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [owner] { kit_host::close(owner); }, 40, owner);
    auto* ok = new CtaButton(kind, yes, QString(), std::move(onYes), 40, owner);
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    ok->setAccessibleName(yes);
    row->addStretch(1);
    row->addWidget(cancel);
    row->addWidget(ok);
    return row;
}
}  // namespace

// The order matters, since markTags pairs chip number i with entry i. The first string is the key
// Save hands back, the second the chip's label.
QList<QPair<QString, QString>> DiscussionEditDialog::tags() {
    return {{QStringLiteral("concept"), QStringLiteral("Concept")}, {QStringLiteral("option"), QStringLiteral("Option")},
            {QStringLiteral("strategy"), QStringLiteral("Strategy")}, {QStringLiteral("mnemonic"), QStringLiteral("Mnemonic")},
            {QStringLiteral("case"), QStringLiteral("Case")}, {QStringLiteral("resource"), QStringLiteral("Resource")},
            {QStringLiteral("bug_report"), QStringLiteral("Bug")}};
}

DiscussionEditDialog::DiscussionEditDialog(const QString& content, const QString& tag, QWidget* parent)
    : QWidget(parent), tag_(tag.trimmed()) {
    setObjectName(QStringLiteral("DiscussionEditDialog"));
    setMinimumWidth(420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s8);
    column->addWidget(sheet_parts::text(QStringLiteral("Edit your post"), [](const QObject* c) { return AppTokens::titleSm(c); }, this));
    field_ = new sheet_parts::NoteField(QString(), 4, 8, this);
    field_->setText(content);
    field_->editor()->setAccessibleName(QStringLiteral("Post text"));
    column->addWidget(field_);
    column->addWidget(sheet_parts::text(QStringLiteral("Tag (optional)"), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this));
    tagBox_ = new QWidget(this);
    auto* tagRow = new QHBoxLayout(tagBox_);
    tagRow->setContentsMargins(0, 0, 0, 0);
    tagRow->setSpacing(Space::s4);
    column->addWidget(tagBox_);
    // Needs tagBox_ and its layout in place. A tag_ missing from tags() marks no chip, yet Save
    // still returns it unless a tap replaces it.
    drawTags();
    column->addLayout(buttonRow(this, QStringLiteral("Save"), CtaButton::Kind::accent, [this] {
        kit_host::close(this, QVariantMap{{QStringLiteral("text"), field_->text().trimmed()}, {QStringLiteral("tag"), tag_}});
    }));
    // Focus waits for the event loop to run again; with the editor as context, the call is dropped
    // if the editor is destroyed first.
    QTimer::singleShot(0, field_->editor(), [e = field_->editor()] { e->setFocus(); });
}

void DiscussionEditDialog::drawTags() {
    // The chips are built once and only re-marked, so the change of selection can animate.
    for (const auto& [key, label] : tags())
        tagBox_->layout()->addWidget(new DiscussionEditTagChip(label, key == tag_, [this, key] {
            // With tag_ at "case", a tap on Case empties it and a tap on Bug makes it
            // "bug_report", so one tag at most is held.
            tag_ = tag_ == key ? QString() : key;
            markTags();
        }, tagBox_));
    static_cast<QHBoxLayout*>(tagBox_->layout())->addStretch(1);
}

void DiscussionEditDialog::markTags() {
    const auto all = tags();
    // Direct children come in creation order, which drawTags took from tags(). Calling raise() or
    // lower() on a chip would reorder them and mark the wrong tag.
    const auto chips = tagBox_->findChildren<DiscussionEditTagChip*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < chips.size() && i < all.size(); ++i) chips[i]->setSelected(all[i].first == tag_);
}

DiscussionDeleteConfirm::DiscussionDeleteConfirm(QString title, QString text, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiscussionDeleteConfirm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s8);
    column->addWidget(sheet_parts::text(title, [](const QObject* c) { return AppTokens::titleSm(c); }, this));
    column->addWidget(sheet_parts::text(text,
                                        [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, this));
    column->addLayout(buttonRow(this, QStringLiteral("Delete"), CtaButton::Kind::danger, [this] { kit_host::close(this, true); }));
}
