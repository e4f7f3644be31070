#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "app/services/handoff/device_presence.h"

class QVBoxLayout;

// "devicemanagement": the devices the student is signed in on, as the platform lists them, in
// the rows the settings hub's handoff card uses; a spinner-free skeleton while it asks, an
// empty state when there are none and a retry when the list could not be read.
class DeviceManagementScreen : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, listed, empty, failed };

    explicit DeviceManagementScreen(DevicePresence* presence = nullptr, QWidget* parent = nullptr);

    State state() const { return state_; }
    const QList<HandoffDeviceRow>& devices() const { return devices_; }
    QCoro::Task<void> reload();

signals:
    void loaded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QWidget* buildList();
    QWidget* buildNotice(const QString& icon, const QString& title, const QString& message, bool retry);

    QPointer<DevicePresence> presence_;
    State state_ = State::loading;
    QList<HandoffDeviceRow> devices_;
    bool started_ = false;
    QVBoxLayout* body_ = nullptr;
    QWidget* shown_ = nullptr;
};
