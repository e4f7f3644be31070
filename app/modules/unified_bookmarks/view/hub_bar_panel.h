#pragma once
#include <QWidget>

// A bar at the foot of the bookmarks hub: the surface colour under a 1-pixel border line on top.
class HubBarPanel : public QWidget {
    Q_OBJECT
public:
    explicit HubBarPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
