#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QDeadlineTimer>
#include <QPointer>

#include "app/widgets/focus_return.h"

class QWidget;

// Where the keys land when the navigator shows a page. A page that takes the keys itself (one
// with a focus policy of its own: an exam, a reader, the home) keeps them; any other page hands
// them to its first control, passing over the way back (Back or Close at the top, which an
// Enter meant for the page would otherwise press), or its list, so that the first Tab or Enter
// acts on the page. A page whose controls come with its content (after a load) hands them on
// when they come, and again when a reload or a switch of its parts takes away the control that
// had them, for as long as the page shows and nothing else has taken the keys meanwhile. Keys
// the student (or the page) put on a control stay there; when a rebuild of the page takes that
// control away they go on to its twin in the new content (the same row, the header of the card
// that was unfolded), and only without one to the page itself.
class APP_EXPORT PageFocus : public QObject {
    Q_OBJECT
public:
    // Focuses `page` (shown at the top) and hands its keys on as above; `ring`: the control they
    // are handed to shows its focus ring (the page was opened, or shown again, by a key).
    static void settle(QWidget* page, bool ring = false);
    // The control of `page` that takes its keys when it shows (its main control, else its first
    // control); null when it has none yet, or when the page keeps its keys itself.
    static QWidget* firstControlOf(QWidget* page);
    // The control of `page` that had the keys last while it was watched (the keys may have
    // gone with it, in a rebuild the page is still in): empty when there is none.
    static FocusReturn heldIn(QWidget* page);
    // The keys of `page`, shown again, belong on `opener`'s control, which is not there yet (the
    // page is reloading its content): they go to it when its twin comes, if that is soon and
    // they are still where the page itself put them.
    static void awaitOpener(QWidget* page, const FocusReturn& opener);
    // Marks a page that takes the keys itself (it asked for them with a focus policy).
    static void markTakesKeys(QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PageFocus(QWidget* page);
    // Hands the keys on when the page still has them itself, or nothing has; true when it is
    // done watching.
    bool tryHandOn();
    // Focuses `target` as this watcher's own move (not the student's).
    void give(QWidget* target);

    QPointer<QWidget> page_;
    QPointer<QWidget> wayBack_;  // the keys wait here while the page has no other control yet
    QPointer<QWidget> handed_;   // the control the keys were handed to
    bool pending_ = false;
    bool handing_ = false;       // the keys are being handed on by this watcher
    bool takenElsewhere_ = false;
    bool ring_ = false;  // a control the keys are handed to shows its ring
    QPointer<QWidget> lastHidden_;  // a hidden control that held the keys at the last look
    FocusReturn held_;               // the control of the page that had the keys last
    bool awaitingTwin_ = false;      // the keys wait on the page for the twin of that control
    FocusReturn opener_;             // the control a page over this one was opened from
    QDeadlineTimer openerDeadline_;  // how long its twin is waited for
};
