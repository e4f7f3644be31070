#pragma once
#include <QCoroTask>
#include <QPointer>
#include <functional>

#include "app/models/zoom_live_model.h"
#include "app/widgets/tappable.h"

class KitText;
class QTimer;
namespace sheet_parts { class CtaButton; }

// How a card shows its class: running now, coming, or finished with a recording.
enum class LiveClassCardMode { live, upcoming, recording };

// One class in a live-class list: topic with a status pill, the start and length, a short
// description and one action bar (join, remind / add to calendar, or watch). A click outside
// the buttons opens the class's detail.
class LiveClassCard : public Tappable {
    Q_OBJECT
public:
    LiveClassCard(ZoomLiveModel meeting, LiveClassCardMode mode, std::function<void()> onWatch = {}, QWidget* parent = nullptr);

    const ZoomLiveModel& meeting() const { return meeting_; }
    LiveClassCardMode mode() const { return mode_; }
    // The status pill's text as shown now ("LIVE", "IN 45 MIN", "RECORDED" …).
    QString pillText() const;
    bool reminded() const { return reminded_; }
    bool joining() const { return joining_; }
    sheet_parts::CtaButton* primaryButton() const { return primary_; }
    sheet_parts::CtaButton* calendarButton() const { return calendar_; }

    // The card's actions, as its buttons run them.
    QCoro::Task<void> toggleReminder();
    QCoro::Task<void> addToCalendar();
    QCoro::Task<void> handleJoin();
    // The "Zoom required" dialog over `context`: "Cancel", or "Install Zoom" to the store page.
    static void offerZoomInstall(QWidget* context);

protected:
    bool tappable() const override;
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void refresh();
    QString meetingKey() const;
    QWidget* makePill();
    QWidget* makeActionBar();

    ZoomLiveModel meeting_;
    LiveClassCardMode mode_;
    std::function<void()> onWatch_;
    bool reminded_ = false;
    bool joining_ = false;
    KitText* pill_ = nullptr;
    sheet_parts::CtaButton* primary_ = nullptr;
    sheet_parts::CtaButton* calendar_ = nullptr;
    QTimer* ticker_ = nullptr;
};
