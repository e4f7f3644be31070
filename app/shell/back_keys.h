#pragma once
#include "app/core/app_export.h"
#include <QObject>

class Navigator;
class QKeyEvent;

// The desktop's other back keys, Alt+Left and the system Back key, do on a navigator's page
// whatever Escape does there: pop it, ask its leave question, close what it has open. Pages
// take Escape in many ways (their own handler, a list that lets it pass up to the navigator),
// while the arrow keys are eaten on the way by the lists and scroll areas that hold the focus,
// so the chord is turned into Escape where it lands, before any of them sees it. A page inside
// a nested navigator is that navigator's; keys in a sheet or dialog are left to the overlay, and
// on the bottom page, with nowhere to go back to, the chord stays that page's own.
class APP_EXPORT BackKeys : public QObject {
    Q_OBJECT
public:
    explicit BackKeys(Navigator* navigator);

    // Alt+Left (no other modifier) or the system Back key.
    static bool isBackChord(const QKeyEvent* key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // `widget` sits on one of this navigator's pages, not inside a navigator nested in it.
    bool owns(const QWidget* widget) const;

    Navigator* navigator_;
};
