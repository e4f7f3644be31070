#pragma once
// What the window shows after the monkey's hand is done that a student would call a blank page:
// the "Coming soon" page of a row that should have one, a page that shows nothing once its loads
// are over, or a window that draws one colour only.
//
// The page judged is the one on top when it is judged: a page that was still loading when the
// probe began may be covered meanwhile by one its load opened (a chat a prompt started), and a
// page hidden under another is not a blank page.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class Navigator;

namespace monkey_walk {

class BlankProbe {
public:
    // `navigator` answers the window's page stack now (the window may replace it).
    BlankProbe(QWidget* window, std::function<Navigator*()> navigator);

    // What is blank, or an empty text when the window shows something. A page that still loads
    // is given `loadingMs` to finish first.
    QString blankness(int loadingMs = 3000) const;

    // The window shows one colour only: nothing was drawn.
    static bool drawsNothing(QWidget* window);

private:
    QPointer<QWidget> window_;
    std::function<Navigator*()> navigator_;
};

}  // namespace monkey_walk
