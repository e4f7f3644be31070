/*
 * Builds the two dialogs of a handoff: one asks which device keeps the session, the other tells
 * that it has moved. Neither moves a session itself: a button only passes its answer to
 * kit_host::close, as the string kKeep or kSwitch in the first dialog and as true in the second.
 * Both put the focus on a button through a focus proxy.
 */
#include "app/widgets/handoff_dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/handoff_banner.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

// The other device is known here by name and preview only. Both rows come from row(), and the two
// buttons share the line below them.
HandoffConflictDialog::HandoffConflictDialog(QString localExamName, QString deviceName, QString preview, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("HandoffConflictDialog"));
    setAccessibleName(QStringLiteral("Active sessions on two devices"));
    // Wide enough that both answers show whole, side by side.
    setMinimumWidth(420);
    setMaximumWidth(460);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(8, 8, 8, 8);
    col->setSpacing(14);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(new IconBadge(QStringLiteral("sync_alt"), &AppTokens::accent, &AppTokens::accentSoft, 36, 20, 10, this));
    head->addWidget(text(QStringLiteral("Active sessions on two devices"), [](const QObject* c) { return weighted(AppTokens::titleMd(c)); }, this), 1);
    col->addLayout(head);
    // An attempt without an exam name still gets a readable value. An empty preview in the row
    // below is handled by row() itself, which shows a dash.
    col->addWidget(row(QStringLiteral("laptop"), QStringLiteral("This device"),
                       localExamName.isEmpty() ? QStringLiteral("Local session") : localExamName));
    // No device type is passed in, so the phone icon stands for whatever the other device is;
    // HandoffTakenDialog, which does get a type, picks its icon by it.
    col->addWidget(row(QStringLiteral("smartphone"), deviceName, preview));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // The button callbacks hold a guarded pointer, which turns null if the dialog is destroyed
    // first, where a plain one would dangle.
    QPointer<HandoffConflictDialog> self(this);
    // The answer travels as a string, so whoever reads the result has to compare it with kKeep and
    // kSwitch; changing either constant changes what callers receive.
    keep_ = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Keep this device"), QString(),
                          [self] { kit_host::close(self, QString::fromLatin1(kKeep)); }, 44, this);
    keep_->setObjectName(QStringLiteral("KeepThisDeviceButton"));
    switch_ = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Switch to ") + deviceName, QString(),
                            [self] { kit_host::close(self, QString::fromLatin1(kSwitch)); }, 44, this);
    switch_->setObjectName(QStringLiteral("SwitchDeviceButton"));
    // The switch, naming the other device, has twice the room of "Keep this device", though never
    // at the cost of the keep button's own label: at the dialog's 460 that label needs a little
    // more than a third, so the switch takes what is left (a long device name is cut short with
    // an ellipsis).
    keep_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Ignored drops the button's size hint, so a long device name can neither widen the dialog nor
    // squeeze the keep button.
    switch_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // At 460 wide, 16 of margins and 10 of spacing leave 434, which 1 : 2 would split into about
    // 145 and 289. If the keep button's hint is wider, say 160, it gets 160 and the switch the
    // remaining 274.
    buttons->addWidget(keep_, 1);
    buttons->addWidget(switch_, 2);
    col->addLayout(buttons);
    setTabOrder(keep_, switch_);
    // Staying on this device is the safe default for Enter: nothing is lost by it.
    setFocusProxy(keep_);
}

// Makes one bordered box with an icon, a muted caption and a value under it. The box is a child of
// the dialog, but the caller still has to add it to a layout.
QWidget* HandoffConflictDialog::row(const QString& icon, const QString& label, const QString& value) {
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, this);
    box->setObjectName(QStringLiteral("HandoffConflictRow"));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(12);
    auto* glyph = new KitIconView(icon, 22, &AppTokens::accent, box);
    glyph->setFixedSize(24, 24);
    layout->addWidget(glyph, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* caption = text(label, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, box);
    caption->setSingleLine();
    texts->addWidget(caption);
    auto* shown = text(value.isEmpty() ? QStringLiteral("—") : value, [](const QObject* c) { return weighted(AppTokens::body(c), 600); }, box);
    // The value may be a long exam name or preview, so it gets two lines, while the caption keeps
    // to one.
    shown->setMaxLines(2);
    shown->setObjectName(QStringLiteral("HandoffConflictValue"));
    texts->addWidget(shown);
    layout->addLayout(texts, 1);
    return box;
}

// There is nothing to choose here, so the dialog has a single button. The target's name appears in
// the title, in the accessible name and in the sentence below.
HandoffTakenDialog::HandoffTakenDialog(QString targetName, QString targetType, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HandoffTakenDialog"));
    const QString title = QStringLiteral("Continued on ") + targetName;
    setAccessibleName(title);
    setMaximumWidth(380);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(8, 8, 8, 8);
    col->setSpacing(12);
    // An unknown or empty type falls back to the phone icon.
    auto* icon = new KitIconView(HandoffBanner::deviceIcon(targetType), 48, &AppTokens::accent, this);
    icon->setFixedSize(52, 52);
    col->addWidget(icon, 0, Qt::AlignHCenter);
    col->addWidget(text(title, [](const QObject* c) { return weighted(AppTokens::titleMd(c)); }, this, Qt::AlignCenter));
    col->addWidget(text(QStringLiteral("Your session moved to your ") + targetName + QStringLiteral("."),
                        [](const QObject* c) { return AppTokens::body(c); }, this, Qt::AlignCenter));
    QPointer<HandoffTakenDialog> self(this);
    // Closes with true, the only result this dialog gives.
    ok_ = new CtaButton(CtaButton::Kind::primary, QStringLiteral("OK"), QString(), [self] { kit_host::close(self, true); }, 44, this);
    ok_->setObjectName(QStringLiteral("OkButton"));
    col->addWidget(ok_);
    setFocusProxy(ok_);
}
