#pragma once
#include <QObject>
#include <QTimer>
#include <optional>

#include "app/models/json_kit.h"

// The state of one in-app meeting, apart from the page and the widgets: whether a boot was sent,
// whether the class was joined, the connection card's error, the leaving overlay and the load
// watchdog. The screen runs the scripts and dialogs the session asks for.
class ZoomMeetingSession : public QObject {
    Q_OBJECT
public:
    static constexpr int kWatchdogMs = 25'000;
    explicit ZoomMeetingSession(int watchdogMs = kWatchdogMs, QObject* parent = nullptr);

    bool booting() const { return booting_; }
    bool leaving() const { return leaving_; }
    bool joined() const { return joined_; }
    bool closed() const { return closed_; }
    // The page hung up by itself (its own Leave) while the class was joined: the meeting is no
    // longer on the page, so staying means joining again.
    bool pageLeft() const { return pageLeft_; }
    const std::optional<QString>& error() const { return error_; }
    // The connection card shows while there is an error and the class was not joined.
    bool showsCard() const { return error_.has_value() && !joined_; }

    // The screen opened: the watchdog starts (once; it is never restarted).
    void open();
    // True (and booting from now on) when a boot may be sent: the page exists and no boot is
    // under way.
    bool beginBoot(bool pageReady);
    // The boot script threw.
    void bootFailed(const QString& reason);
    // One "zoomEvent" call: its argument as the page sent it.
    void onPageEvent(const Json& argument);
    // Retry on the card: clears the error and the boot flag, then asks for a boot.
    void retry();
    void setLeaving(bool on);
    // The student stays after the page hung up: the class is joined again (the page is not
    // reloaded), so the screen never stays on a page without its meeting.
    void rejoin();
    // The screen closed: nothing changes any more.
    void close();

signals:
    void changed();
    void bootRequested();
    void fallbackRequested();
    // The page asked to close (it left): the screen treats it as a back action.
    void closeRequested();

private:
    void setError(std::optional<QString> error);
    void timedOut();

    QTimer watchdog_;
    bool booting_ = false;
    bool leaving_ = false;
    bool joined_ = false;
    bool closed_ = false;
    bool pageLeft_ = false;
    std::optional<QString> error_;
};
