#pragma once
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "app/models/zoom_live_model.h"
#include "app/services/platform/platform_http.h"

// The live classes of the whole app: the classes running now and the scheduled ones, each with
// its loading flag and last error. One store lives for the process, so a screen that opens later
// shows the last known lists at once while its own fetch runs. No failure reaches a caller.
class MeetingStore : public QObject {
    Q_OBJECT
public:
    explicit MeetingStore(PlatformHttp http = PlatformHttp(), QObject* parent = nullptr);

    // Classes that are live now, in reply order.
    const QList<ZoomLiveModel>& meetings() const { return meetings_; }
    // Scheduled classes, in reply order.
    const QList<ZoomLiveModel>& meetingUpcoming() const { return meetingUpcoming_; }
    bool loadingLive() const { return loadingLive_; }
    bool loadingUpcoming() const { return loadingUpcoming_; }
    const std::optional<QString>& lastErrorLive() const { return lastErrorLive_; }
    const std::optional<QString>& lastErrorUpcoming() const { return lastErrorUpcoming_; }

    // Forgets both lists (sign-out); replies still on their way are dropped.
    void clearAll();

    // Reloads the live list.
    QCoro::Task<void> fetchMeetings();
    // Reloads the scheduled list.
    QCoro::Task<void> fetchUpComingMeeting();
    // Replaces the live list only when the set of live class ids has changed.
    QCoro::Task<void> pollNowLive();

    // The six members one per line, for logs (no passcodes: classes are counted, not printed).
    QString toText() const;

signals:
    void meetingsChanged();
    void meetingUpcomingChanged();
    void loadingLiveChanged();
    void loadingUpcomingChanged();
    void lastErrorLiveChanged();
    void lastErrorUpcomingChanged();

private:
    // One list with its flag, error and the number of its newest request.
    struct Slot {
        QList<ZoomLiveModel>* list;
        bool* loading;
        std::optional<QString>* error;
        int* newest;
        void (MeetingStore::*listChanged)();
        void (MeetingStore::*loadingChanged)();
        void (MeetingStore::*errorChanged)();
    };
    QCoro::Task<void> fetch(Slot slot, QString path, QString logWord);
    void setLoading(const Slot& slot, bool on);
    void setError(const Slot& slot, std::optional<QString> error);
    void setList(const Slot& slot, QList<ZoomLiveModel> list);
    Slot liveSlot();
    Slot upcomingSlot();

    PlatformHttp http_;
    QList<ZoomLiveModel> meetings_;
    QList<ZoomLiveModel> meetingUpcoming_;
    bool loadingLive_ = false;
    bool loadingUpcoming_ = false;
    std::optional<QString> lastErrorLive_;
    std::optional<QString> lastErrorUpcoming_;
    int newestLive_ = 0;
    int newestUpcoming_ = 0;
    int newestPoll_ = 0;
};
