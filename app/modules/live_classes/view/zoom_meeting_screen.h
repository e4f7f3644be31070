#pragma once
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>

#include "app/modules/live_classes/store/zoom_meeting_config.h"

class KitText;
class ZoomMeetingPage;
class ZoomMeetingSession;
namespace sheet_parts { class CtaButton; }

// A live class inside the program: the shipped meeting page fills the window (which goes full
// screen and stays awake meanwhile), with a Leave pill over it, a card when the page cannot
// connect (Retry, or the meeting app), and a confirmation before leaving a class under way.
// Back actions never close it directly: they pass through that confirmation.
class ZoomMeetingScreen : public QWidget {
    Q_OBJECT
public:
    // What a test may replace: the web view's maker and the load watchdog's time.
    struct Options {
        std::function<QWidget*(const QVariantMap&, QWidget*)> viewFactory;
        int watchdogMs = 25'000;
    };

    explicit ZoomMeetingScreen(QVariantMap arguments, QWidget* parent = nullptr) : ZoomMeetingScreen(std::move(arguments), Options{}, parent) {}
    ZoomMeetingScreen(QVariantMap arguments, Options options, QWidget* parent = nullptr);
    ~ZoomMeetingScreen() override;

    ZoomMeetingSession* session() const { return session_; }
    ZoomMeetingPage* page() const { return page_; }
    const ZoomMeetingConfig& config() const { return config_; }
    QWidget* connectionCard() const { return card_; }
    QWidget* leavingOverlay() const { return leaving_; }

    // The Leave button, Escape and every close request come here.
    void requestLeave();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Back keys stop here (the navigator would pop the class without asking).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildChrome();
    QWidget* buildCard();
    QWidget* buildLeavingOverlay();
    void refresh();
    void placeOverlays();
    QCoro::Task<void> boot();
    QCoro::Task<void> confirmLeave();
    QCoro::Task<void> fallbackToZoomApp();
    void closeScreen();
    void onPageEvent(const QByteArray& argument);
    void setWindowMode(bool meeting);

    ZoomMeetingConfig config_;
    ZoomMeetingSession* session_;
    ZoomMeetingPage* page_;
    QPointer<QWidget> web_;
    QWidget* stage_ = nullptr;
    sheet_parts::CtaButton* leaveButton_ = nullptr;
    QWidget* card_ = nullptr;
    KitText* cardText_ = nullptr;
    QWidget* leaving_ = nullptr;
    bool started_ = false;
    bool confirming_ = false;
    bool closing_ = false;
};
