#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QWidget;

// The keyboard's focus across the application, watched from one filter on the application:
// why the last widget got the focus (controls draw their ring only for a focus the keyboard
// moved), and where Tab stops. A scroll area (the plain container; a list or a text field is a
// control of its own) that holds controls is no stop: it has nothing to draw a ring on, so Tab
// goes on to its controls, which scroll into view as they get the focus, and the area still
// scrolls by the keys they leave to it. The control holding the keys is kept in sight through
// the moves the filter sees (FocusInView).
class APP_EXPORT KeyboardFocus : public QObject {
    Q_OBJECT
public:
    // The filter, installed on the application the first time it is asked for.
    static KeyboardFocus* instance();

    // Why the widget that got the focus last got it.
    Qt::FocusReason lastReason() const { return last_; }
    // The widget that had the focus before the one that got it last (while that one handles its
    // focus-in: where the keys came from).
    QWidget* previous() const { return previous_; }
    // Whether a focus with this reason came from the keyboard (Tab, Backtab or a shortcut).
    static bool byKeyboard(Qt::FocusReason reason);
    // Whether the student's last press was a key rather than a mouse button or a touch: a
    // control that replaces the one pressed hands the focus on with its ring only then.
    bool lastPressByKeys() const { return keys_; }
    // Whether a key is down now (pressed and not yet released; its repeats keep it down).
    bool keyHeld() const { return held_; }
    // The first control inside `root` that Tab stops on, in Tab order; null when none.
    static QWidget* firstStopIn(QWidget* root);
    // Marks `control` as the main control of the page it is on: a page given the keys as a whole
    // (shown, or uncovered by a dialog) hands them to it rather than to its first Tab stop, as a
    // page that is there to be typed into puts them in its field.
    static void markMainControl(QWidget* control);
    // The main control inside `root` that shows and takes the keys now; null when none.
    static QWidget* mainControlIn(QWidget* root);
    // Hands the focus to `widget` as a keyboard move does, its ring shown: for a control that
    // takes over where the keys act (the button a completed entry hands on to).
    static void moveTo(QWidget* widget);
    // Lets Enter and Return press `button` as Space does: Qt's plain buttons take Space only, and
    // a desktop user presses a focused button with either.
    static void pressOnEnter(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyboardFocus(QObject* parent) : QObject(parent) {}
    // Moves a focus that Tab or Backtab gave to a scroll area with controls on to the next stop.
    void passOverScrollArea(QWidget* area, Qt::FocusReason reason);

    Qt::FocusReason last_ = Qt::OtherFocusReason;
    QPointer<QWidget> current_;
    QPointer<QWidget> previous_;
    bool keys_ = false;
    bool held_ = false;
    int passing_ = 0;  // nested moves over scroll areas (one per area passed)
};
