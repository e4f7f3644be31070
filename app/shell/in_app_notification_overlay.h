#pragma once
#include <QRectF>
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "app/widgets/kit_color.h"

class InAppNotificationCard;

// A notification that arrives while the app is in use, shown as a card floating at the top of
// the window above every screen: it slides in, stays 4 s (6 s with a picture or an action) and
// slides out; a tap opens its deep link. One card at a time: a newer one replaces the shown one
// at once, and nothing is queued. During an exam every notification is dropped.
class APP_EXPORT InAppNotificationOverlay : public QObject {
    Q_OBJECT
public:
    struct Notification {
        QString title, body, type;
        QString deepLink, imageUrl, actionLabel;
        std::function<void()> onTap;  // the caller's (reports the click); may be empty
    };
    struct Dependencies {
        std::function<bool()> examMode;                  // true while an exam runs
        std::function<QWidget*()> navigatorView;         // the app navigator's view, or null
        std::function<void(const QUrl&)> openDeepLink;   // the deep-link router
    };
    // The icon and accent of a notification type.
    struct Look {
        QString icon;
        ColorRole accent;
    };

    static constexpr int kSlideMs = 300;

    explicit InAppNotificationOverlay(Dependencies deps, QObject* parent = nullptr);

    // Shows the card over the navigator's window (or over `context`'s when the navigator has none
    // yet); returns at once.
    void show(Notification notification, QWidget* context = nullptr);
    // The card shown now, or null.
    InAppNotificationCard* current() const { return current_; }

    static Look lookOf(const QString& type);
    // "actionLabel" when given, else "Open" with a deep link, else nothing.
    static QString actionLabelFor(const Notification& n);
    static int displayMsFor(const Notification& n);

private:
    friend class InAppNotificationCard;
    void dispatch(InAppNotificationCard* card);
    void removed(InAppNotificationCard* card);

    Dependencies deps_;
    QPointer<InAppNotificationCard> current_;
};

// The floating card itself (one per notification).
class APP_EXPORT InAppNotificationCard : public QWidget {
    Q_OBJECT
public:
    InAppNotificationCard(InAppNotificationOverlay* owner, InAppNotificationOverlay::Notification n, QWidget* window);

    const InAppNotificationOverlay::Notification& notification() const { return n_; }
    int displayMs() const { return displayMs_; }
    bool closed() const { return closed_; }
    // Slides out, then removes itself (the close button and an upward swipe).
    void leave();
    // Removes at once, without the exit slide.
    void removeNow();
    // The card's tap and its action button.
    void activate();
    // The panel inside the widget, which reaches past it by the shadow's spill (tests).
    QRectF panelRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void place();
    void animateTo(double end, std::function<void()> done);
    int shadowMargin() const;

    QPointer<InAppNotificationOverlay> owner_;
    InAppNotificationOverlay::Notification n_;
    QPointer<QWidget> window_;
    int displayMs_ = 4000;
    double progress_ = 0;  // 0: one card height above its place, transparent; 1: in place
    bool closed_ = false;
    bool leaving_ = false;
    QPoint pressAt_;
    qint64 pressMs_ = 0;
    bool dragging_ = false;
    QImage picture_;
    bool pictureFailed_ = false;
    QWidget* imageBox_ = nullptr;
};
