#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>

class QWidget;

// Keeps what floats over a screen (the Ask button, a player's round Previous / Next, a row of
// actions) from hiding the page under it. Each page scroll a tracked control stands over gets
// room for it in its content's margins: a narrow control at a side gets a column of its own, so
// nothing ever lies under it; a wide one gets room below the content, so whatever it covers can
// be scrolled up clear of it. The margins follow the controls and the screen as they move and
// resize, and a scroll a control leaves gets its own margins back.
class APP_EXPORT FloatingClearance : public QObject {
    Q_OBJECT
public:
    enum class Room { column, below };
    // The clear band kept between a control and the content beside or above it.
    static constexpr int kGap = 8;

    // From now on the page scrolls of `floater`'s parent leave `room` for it. `columnWidth` is
    // the width its column takes (0: its own width), for a control that widens for a moment.
    static void track(QWidget* floater, Room room, int columnWidth = 0);
    // Marks `page` as laying its scrolls centred between its sides (one inset at both, no
    // heading of a column above them): the room a control needs at one side is kept at the other
    // too, as for a scroll across the screen, so the page keeps its column where others keep it.
    static void keepCentred(QWidget* page);
    // The visible controls tracked on `screen`, `except` left out.
    static QList<QWidget*> floatersOn(const QWidget* screen, const QWidget* except = nullptr);
    // `box` (in `screen`'s coordinates) lifted above each visible control tracked on `screen`
    // that it would meet, keeping the clear band, until it meets none; with `alignRight` it also
    // takes the right edge of the control it stands over (one column at the side keeps both
    // clear). `except` is left out. The top is not bounded: callers keep their own margin.
    static QRect liftedAbove(QRect box, const QWidget* screen, const QWidget* except = nullptr, bool alignRight = false);
    // The room a page scroll's content keeps now for the controls over it (0 on each side where
    // it keeps none); its own margins are at least this.
    static QMargins reservedIn(const QWidget* content);
    // The room `view` (in `screen`'s coordinates) keeps for the controls tracked on `screen`
    // that stand over it: a side's column, or the band below (0 where it needs none).
    static QMargins roomIn(const QWidget* screen, const QRect& view);
    // Sizes the room again now, for a control moved where no event shows it.
    static void refresh(QWidget* screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FloatingClearance(QWidget* screen);
    static FloatingClearance* of(QWidget* screen);
    void add(QWidget* floater, Room room, int columnWidth);
    void update();
    QMargins needIn(const QRect& view) const;

    struct Tracked {
        QPointer<QWidget> widget;
        Room room;
        int columnWidth;
    };
    QWidget* screen_;
    QList<Tracked> tracked_;
    QSet<QObject*> watchedAreas_;  // the screen's scrolls whose moves and resizes size the room again
    bool updating_ = false;
};
