#pragma once
#include <QWidget>

#include "app/widgets/kit_color.h"

// A stadium-shaped label of the result strip: an optional icon, then one line of text in the
// overline style, cut with an ellipsis at 260 pixels.
class ReviewPill : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 260;
    ReviewPill(QString text, QString icon, ColorRole fill, ColorRole ink, int weight, QWidget* parent = nullptr);
    QString text() const { return text_; }
    QColor inkColor() const { return ink_(this); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font() const;
    QString text_, icon_;
    ColorRole fill_, ink_;
    int weight_;
};
