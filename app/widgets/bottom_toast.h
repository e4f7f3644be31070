#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

class QVariantAnimation;

// The view a toast places over the window: a rounded box in the caller's colour with the
// message in white, 80 % of the window wide at a 10 % start inset, rising from below the bottom
// edge to 7.5 % of the window height (higher where the window keeps a bar at its bottom: see
// ToastFloor) and fading in, and sinking again before it is removed.
// It lets every click through to the screen beneath.
class APP_EXPORT BottomToastOverlayContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 500;

    BottomToastOverlayContainer(QString message, QColor background, QWidget* window);

    QString message() const { return message_; }
    QColor background() const { return background_; }
    // The slide value v: −0.5 (hidden below the edge) … 1.0 (fully shown).
    double slideValue() const;
    // Opacity of the box: v when v ≥ 0, else 0.
    double boxOpacity() const;
    // Where the box is drawn for the current v and window size.
    QRectF boxRect() const;
    bool leaving() const { return leaving_; }
    QVariantAnimation* animation() const { return animation_; }
    // How long the toast stays over the window, from its arrival to its removal.
    qint64 lifetimeMs() const { return lifetimeMs_; }
    void setLifetimeMs(qint64 ms) { lifetimeMs_ = ms; }

    // Runs the slide backwards (the last half second of the toast's life).
    void leave();
    // Takes the toast off the window (announces `removed` once).
    void remove();
    ~BottomToastOverlayContainer() override;

signals:
    // The toast is gone: removed on schedule, or torn down with its window.
    void removed();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double boxHeight(double width) const;
    QString message_;
    QColor background_;
    QPointer<QWidget> window_;
    QVariantAnimation* animation_;
    bool leaving_ = false;
    bool removedAnnounced_ = false;
    qint64 lifetimeMs_ = 0;
};

// The app-wide short message: one call shows one toast for three seconds in the caller's
// colour (danger for errors, accent for information, warning, success). Toasts are never
// queued or merged: a newer one covers an older one at the same spot, and each leaves on its
// own schedule. Timers run on the app clock.
class APP_EXPORT BottomToast {
public:
    static constexpr qint64 kLifetimeMs = 3000;
    static constexpr qint64 kLeaveAtMs = 2500;
    // A message the student has to read to know what to do next (a session that cannot be
    // opened here, and where to go instead) stays twice as long: a sentence or two does not
    // get read in the two and a half seconds a short toast is fully shown.
    static constexpr qint64 kReadMs = 6000;

    // Shows the toast over the window of `context`; resolves once it has been removed (at once
    // when there is no window). Callers usually do not wait for it.
    static QCoro::Task<void> showBottomToastOverlay(QColor background, QWidget* context, QString message);

    // The same floating box for `durationMs` (the kit's short snack bars: "Bookmark saved at …").
    static QCoro::Task<void> showSnackBar(QWidget* context, QString message, QColor background, qint64 durationMs);

    // The toasts currently over the window of `context`, oldest first.
    static QList<BottomToastOverlayContainer*> visibleToasts(const QWidget* context);
    // Takes every toast off the window of `context` at once (a notice that replaces what is
    // on screen, so that two messages never stand over each other).
    static void hideAll(const QWidget* context);
};
