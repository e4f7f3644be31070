#pragma once
#include <QWidget>

// A child of the home page kept at most a given width and centred in whatever width it is
// given, `sides` from the page's edges inside that width.
class HomeWidthLimit : public QWidget {
    Q_OBJECT
public:
    HomeWidthLimit(QWidget* child, int sides, QWidget* parent = nullptr);
    // The page's content width for the window: the child takes it less the sides.
    void setMaxWidth(int width);
    QWidget* child() const { return child_; }

private:
    QWidget* child_;
    int sides_;
};
