#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>

#include "app/services/engagement/desktop_shortcuts.h"
#include "app/services/handoff/device_presence.h"

class KitSwitch;
class QVBoxLayout;

// The settings card of the handoff: the "Continue across devices" switch and, once the
// platform has listed them, the user's devices with their platform and when they were last
// seen. The list is asked for once, when the card is built; turning the switch does not ask again.
class APP_EXPORT HandoffSettingsSection : public QWidget {
    Q_OBJECT
public:
    explicit HandoffSettingsSection(DevicePresence* presence, QWidget* parent = nullptr);

    bool enabled() const { return enabled_; }
    bool loaded() const { return loaded_; }
    const QList<HandoffDeviceRow>& devices() const { return devices_; }
    KitSwitch* toggle() const { return switch_; }
    // One device's row (icon, name, "THIS DEVICE" badge, platform and last seen), also used by
    // the page that lists the logged-in devices.
    static QWidget* deviceRow(const HandoffDeviceRow& row, QWidget* parent);
    // The line under the switch, naming the devices a student of this desktop carries: a Mac's
    // student reads of their iPhone, iPad and Mac, a PC's of their phone, tablet and this PC.
    static QString devicesLine(KeyPlatform platform = currentKeyPlatform());

signals:
    void devicesLoaded();

private:
    QCoro::Task<void> load();
    QCoro::Task<void> setSwitch(bool on);
    void rebuildDevices();

    QPointer<DevicePresence> presence_;
    bool enabled_ = true;
    bool loaded_ = false;
    QList<HandoffDeviceRow> devices_;
    KitSwitch* switch_;
    QWidget* deviceBlock_;
    QVBoxLayout* deviceList_;
};
