#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QWidget>

class QBoxLayout;

// A dialog's row of buttons at its right end. When the labels at the text size in force do not
// fit side by side at their own widths, the buttons stand one above the other across the row
// instead, so no label is squeezed against its box's edges.
class APP_EXPORT FittingButtonRow : public QWidget {
    Q_OBJECT
public:
    explicit FittingButtonRow(QList<QWidget*> buttons, int spacing = 8, QWidget* parent = nullptr);
    // Whether the buttons stand one above the other now.
    bool stacked() const { return stacked_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    int sideBySideWidth() const;
    void fit();
    QList<QWidget*> buttons_;
    QBoxLayout* layout_ = nullptr;
    int spacing_;
    bool stacked_ = false;
};
