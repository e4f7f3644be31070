#pragma once
#include <QWidget>

// A 1-pixel line in the border token across the width, inset `indent` at both ends: the divider
// between rows and sections.
class BorderLine : public QWidget {
public:
    explicit BorderLine(QWidget* parent, int indent = 0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int indent_;
};
