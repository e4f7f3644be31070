#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

// The lecture player's keys: Space plays or pauses, Left and Right step 10 s back and forward.
// They reach the video while the player holds the keys (after a click on one of its controls,
// with the controls hidden again) or while the pointer rests on it (the side panel holding the
// keys since a click there), before any control on the way takes them. What keeps its own keys:
// a text field, a control the student reached by Tab (Space presses it, as everywhere), and a
// sheet or dialog open over the player.
class PlayerKeys : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> playPause;
        std::function<void(int seconds)> seek;
    };
    // `screen` is the player's page, `player` the part of it that shows the lecture (its picture
    // and the controls around it).
    PlayerKeys(QWidget* screen, QWidget* player, Actions actions);

    // Whether the player takes `key` now, with the keys held by `focus` (null when no widget of
    // the window holds them).
    bool takes(const QKeyEvent* key, QWidget* focus) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> screen_;
    QPointer<QWidget> player_;
    Actions actions_;
};
