#pragma once
#include <QWidget>

// The section-wise mock's badge in its app bar, "Strict Mock" with a lock-clock icon, in the
// warning colour on its soft tint: a section that has ended cannot be opened again.
class StrictMockBadge : public QWidget {
    Q_OBJECT
public:
    explicit StrictMockBadge(QWidget* parent = nullptr);

protected:
    //  ( 🔒 Strict Mock )   a pill of the warning tint, icon and label in the warning colour
    void paintEvent(QPaintEvent* event) override;
};
