#pragma once
#include <QWidget>

class KitText;

// A step's number in a round accent badge. The circle is `side` across at the normal text size
// and grows with the number's line at a larger one, so the figure is never cut at its foot.
class NumberBadge : public QWidget {
    Q_OBJECT
public:
    NumberBadge(int number, int side, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int side_;
    KitText* text_;
};
