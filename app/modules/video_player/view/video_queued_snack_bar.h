#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

class KitText;

// The note that a download was queued: a dark bar along the bottom of the window (16 px in from
// the sides and the bottom edge) with a cloud icon, the message in bold white on at most two
// lines, "Manage" and a close button. It does not time out: it stays until "Manage" or the close
// button is pressed, or another bar of the window replaces it.
//   ╭──────────────────────────────────────────────╮
//   │ ☁  "Heart sounds" queued for offline  Manage ✕│
//   ╰──────────────────────────────────────────────╯
class VideoQueuedSnackBar : public QWidget {
    Q_OBJECT
public:
    // Shows the bar over the window of `context` in place of the one already there; `manage`
    // runs after the bar is gone.
    static VideoQueuedSnackBar* show(QWidget* context, const QString& message, std::function<void()> manage);
    // Takes away the window's bar, if any (a newer message replaces it).
    static void hideCurrent(const QWidget* context);
    // The bar over the window of `context`, if any.
    static VideoQueuedSnackBar* current(const QWidget* context);

    QString message() const;
    // The amber of "Manage", in the shade that reads on the bar's ink in the theme of `context`.
    static QColor actionColour(const QObject* context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // `textScale`: the size in force where it was asked for (the window holds no text size).
    VideoQueuedSnackBar(QWidget* window, const QString& message, std::function<void()> manage, double textScale = 1.0);
    void place();

    QPointer<QWidget> window_;
    KitText* text_ = nullptr;
};
