/*
 * Shows the switch for continuing across devices and, under it, the list of the user's devices.
 * The constructor builds the whole card with the device block hidden, then starts load(), which
 * reads the stored setting, waits for the list and fills the block. A click on the switch goes
 * through setSwitch(), which stores the choice and puts the switch back if that fails. enabled_
 * holds the last setting read or successfully stored, and both coroutines check that the card
 * still exists after waiting.
 */
#include "app/widgets/handoff_settings_section.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/handoff_banner.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

// A Mac gets a fixed sentence; any other platform has its name put in for %1, before "PC".
QString HandoffSettingsSection::devicesLine(KeyPlatform platform) {
    if (platform == KeyPlatform::mac) return QStringLiteral("When on, your iPhone, iPad and Mac can pick up each other's sessions.");
    return QStringLiteral("When on, your phone, tablet and %1 PC can pick up each other's sessions.").arg(platformName(platform));
}

// presence may be null: the card is then built in full, but no devices are listed and a click
// stores nothing.
HandoffSettingsSection::HandoffSettingsSection(DevicePresence* presence, QWidget* parent) : QWidget(parent), presence_(presence) {
    setObjectName(QStringLiteral("HandoffSettingsSection"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, this);
    outer->addWidget(card);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(12);

    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(new sheet_parts::IconBadge(QStringLiteral("devices"), &AppTokens::accent, &AppTokens::accentSoft, 40, 22, 12, card), 0,
                    Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(sheet_parts::text(QStringLiteral("Continue across devices"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c)); }, card));
    texts->addWidget(sheet_parts::text(devicesLine(),
                                       &AppTokens::caption, card));
    head->addLayout(texts, 1);
    switch_ = new KitSwitch(card);
    switch_->setObjectName(QStringLiteral("HandoffSwitch"));
    switch_->setAccessibleName(QStringLiteral("Continue across devices"));
    // Matches the initial value of enabled_ until load() reads the stored setting.
    switch_->setChecked(true);
    head->addWidget(switch_, 0, Qt::AlignVCenter);
    col->addLayout(head);
    // clicked comes from the user only, not from setChecked(), so load() and the way back after a
    // failure can set the switch without storing anything again.
    connect(switch_, &QAbstractButton::clicked, this, [this](bool on) { startTask(QStringLiteral("handoff switch"), setSwitch(on)); });

    deviceBlock_ = new QWidget(card);
    deviceBlock_->setObjectName(QStringLiteral("HandoffDevices"));
    auto* block = new QVBoxLayout(deviceBlock_);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(8);
    auto* divider = new RoundedBox(&AppTokens::border, {}, 0, deviceBlock_);
    divider->setFixedHeight(1);
    block->addWidget(divider);
    block->addWidget(sheet_parts::text(QStringLiteral("YOUR DEVICES"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::overline(c), 800).withColor(AppTokens::muted(c)); },
                                       deviceBlock_));
    deviceList_ = new QVBoxLayout;
    deviceList_->setSpacing(10);
    block->addLayout(deviceList_);
    // Heading and divider stay out of sight until rebuildDevices() has at least one device to
    // show.
    deviceBlock_->hide();
    col->addWidget(deviceBlock_);

    // Has to come last: load() may run at once up to its first wait, and it uses the switch, the
    // block and the list layout made above.
    startTask(QStringLiteral("HandoffSettingsSection.load"), load());
}

// Sets the switch from the stored value before waiting for the list, so a slow answer does not
// hold the switch back.
QCoro::Task<void> HandoffSettingsSection::load() {
    QPointer<HandoffSettingsSection> self(this);
    // With nothing to ask, the card counts as loaded with an empty list; devicesLoaded is not
    // emitted on this path.
    if (!presence_) {
        loaded_ = true;
        co_return;
    }
    enabled_ = presence_->storedEnabled();
    switch_->setChecked(enabled_);
    auto list = presence_->listDevices();
    const std::optional<QList<HandoffDeviceRow>> rows = co_await std::move(list);
    if (!self) co_return;  // the settings screen closed meanwhile
    // No value means the list could not be had: devices_ stays as it was, empty on this first
    // load, and the card still counts as loaded.
    if (rows) devices_ = *rows;
    loaded_ = true;
    rebuildDevices();
    emit devicesLoaded();
}

// Example of a failure: the setting is on, the student clicks it off and setEnabled throws.
// enabled_ is still true, so the switch goes back to on.
QCoro::Task<void> HandoffSettingsSection::setSwitch(bool on) {
    QPointer<HandoffSettingsSection> self(this);
    if (!presence_) co_return;
    try {
        auto change = presence_->setEnabled(on);
        co_await std::move(change);
    } catch (const std::exception&) {
        // The switch shows what is stored.
        if (self) switch_->setChecked(enabled_);
        co_return;
    }
    // Changed only after the store has succeeded, because the failure path above relies on
    // enabled_ being the old value.
    if (self) enabled_ = on;
}

// Replaces the rows with those of devices_. The old ones can be deleted at once because this is
// called from load(), not from a click inside a row.
void HandoffSettingsSection::rebuildDevices() {
    clearLayout(deviceList_, DroppedWidgets::deleteNow);
    for (const HandoffDeviceRow& row : devices_) deviceList_->addWidget(deviceRow(row, deviceBlock_));
    deviceBlock_->setVisible(loaded_ && !devices_.isEmpty());
}

// Uses no state of the card, so it can build a row under any parent. The caller adds the returned
// row to its own layout.
QWidget* HandoffSettingsSection::deviceRow(const HandoffDeviceRow& device, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("HandoffDeviceRow"));
    const QString name = device.name.isEmpty() ? QStringLiteral("Unknown device") : device.name;
    const QString detail = device.platformLabel() + QStringLiteral(" · last seen ") +
                           HandoffDeviceRow::agoLabel(device.lastSeen, Clock::now());
    // Name, platform and last-seen time are joined, so a screen reader can read the row as one
    // item.
    row->setAccessibleName(name + QStringLiteral(", ") + detail);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // A device without a type is passed on as an empty string, which deviceIcon() answers with the
    // phone.
    auto* icon = new KitIconView(HandoffBanner::deviceIcon(device.type.value_or(QString())), 20, &AppTokens::ink2, row);
    icon->setFixedSize(22, 22);
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    auto* title = sheet_parts::text(name, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 600); }, row);
    title->setSingleLine();
    title->setObjectName(QStringLiteral("HandoffDeviceName"));
    line->addWidget(title, 0);
    if (device.isCurrent) {
        auto* badge = new RoundedBox(&AppTokens::accentSoft, {}, 6, row);
        badge->setObjectName(QStringLiteral("ThisDeviceBadge"));
        auto* b = new QHBoxLayout(badge);
        b->setContentsMargins(6, 1, 6, 1);
        b->addWidget(sheet_parts::text(QStringLiteral("THIS DEVICE"),
                                       [](const QObject* c) { return sheet_parts::weighted(AppTokens::overline(c), 800).withColor(AppTokens::accent(c)); }, badge));
        line->addWidget(badge, 0, Qt::AlignVCenter);
    }
    // Takes the spare width, so the badge stays right beside the name instead of drifting to the
    // far edge.
    line->addStretch();
    texts->addLayout(line);
    auto* sub = sheet_parts::text(detail, &AppTokens::caption, row);
    sub->setObjectName(QStringLiteral("HandoffDeviceDetail"));
    texts->addWidget(sub);
    layout->addLayout(texts, 1);
    return row;
}
