#pragma once
#include "app/core/app_export.h"
#include <QScrollArea>

class QVBoxLayout;

// A column that scrolls only when its host gives it less height than its content needs. It
// asks for its content's own height (a dialog or a sheet sized from it shows everything when
// there is room) and takes less without squeezing anything: the content keeps its height and
// scrolls inside, by wheel, trackpad and keys, and a control that takes the keyboard focus
// below or above the view is scrolled into sight.
class APP_EXPORT FitScrollColumn : public QScrollArea {
    Q_OBJECT
public:
    explicit FitScrollColumn(QWidget* parent = nullptr);

    // The column the content goes into, and the widget that holds it.
    QVBoxLayout* column() const { return column_; }
    QWidget* body() const { return body_; }
    // Whether the content is taller than the view now.
    bool scrolls() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void focusMoved(QWidget* now);
    void settleBar();

    QWidget* body_;
    QVBoxLayout* column_;
};
