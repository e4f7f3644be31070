#pragma once
#include "app/core/app_export.h"
#include <QObject>

class Navigator;
class QKeyEvent;
class QWidget;

// Alt+Left, the desktop's back key, does on a navigator's page whatever Escape does there: pop
// it, ask its leave question, close what it has open; the mouse's back button is Alt+Left
// (`MouseBackButton`). Pages take Escape in many ways (their own handler, a list that lets it
// pass up to the navigator), while the arrow keys are eaten on the way by the rows, buttons and
// scroll areas that hold the focus, so the chord is turned into Escape where it lands, before any
// of them sees it. A page inside a nested navigator is that navigator's; keys in a sheet or
// dialog are left to the overlay; a page that gives the chord a meaning of its own (the home asks
// for a second press before it closes the window wherever it stands, where Escape only puts away
// what is open) gets the chord itself. The system Back key is not turned: the exams give it a
// meaning of their own (a step to the previous question). A back key that reaches the window
// itself, no control of it holding the keys, goes to the innermost page on show with the keys,
// once, as if the student had clicked the page first.
class APP_EXPORT BackKeys : public QObject {
    Q_OBJECT
public:
    explicit BackKeys(Navigator* navigator);

    // Alt+Left, with no other modifier.
    static bool isBackChord(const QKeyEvent* key);
    // Any key that asks to go back or put away what is on top: Escape, the system Back key or
    // Alt+Left.
    static bool isBackKey(const QKeyEvent* key);
    // The desktop's own back keys, the system Back key and Alt+Left (and with it the mouse's
    // back button): only these ask to leave the program from its first page. Escape puts away
    // what is open and never ends the program.
    static bool isSystemBack(const QKeyEvent* key);
    // `page` (or a part of a page) handles Alt+Left itself: the chord goes to it, not Escape.
    static void keepOwnChord(QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // `widget` sits on one of this navigator's pages, not inside a navigator nested in it.
    bool owns(const QWidget* widget) const;
    // The page on show a back key that reached `target` belongs to: `target` is this navigator's
    // window with no control of it holding the keys, and this navigator the innermost on show,
    // with no sheet or dialog open. Null otherwise.
    QWidget* strayKeyPage(const QWidget* target) const;
    // Gives the keys to `page` and the key (Alt+Left as Escape, as anywhere on a page) with them,
    // once: when the page leaves it, it climbs back to the window and stops there.
    void handStray(QWidget* page, const QKeyEvent* key);
    // The nearest widget from `widget` up to the navigator that keeps the chord, or null.
    QWidget* chordKeeper(QWidget* widget) const;

    Navigator* navigator_;
    bool resending_ = false;  // the chord or its Escape on its way: not turned again
};
