#pragma once
#include <QObject>
#include <QPointF>
#include <functional>

class QWidget;

// Lets a text that can be selected with the mouse still answer a plain click: a press released
// within the drag distance that leaves nothing selected runs `onClick` (from the event loop, as
// it may rebuild the card the text lives on). A drag still selects, and the text keeps the press.
class PlainClickThrough : public QObject {
    Q_OBJECT
public:
    // Watches `text`; `hasSelection` tells whether the student has text selected in it.
    static void install(QWidget* text, std::function<bool()> hasSelection, std::function<void()> onClick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PlainClickThrough(QWidget* text, std::function<bool()> hasSelection, std::function<void()> onClick);
    std::function<bool()> hasSelection_;
    std::function<void()> onClick_;
    QPointF pressedAt_;
    bool pressed_ = false;
};
