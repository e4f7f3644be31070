#pragma once
#include <QWidget>

// A blank page with no content, painted in the scaffold colour of its theme.
class EmptyPage : public QWidget {
    Q_OBJECT
public:
    explicit EmptyPage(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
