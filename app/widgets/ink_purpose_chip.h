#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/services/annotations/ink_stroke.h"

// What the pen tags its next stroke with, on the ink strip's second row: a dot in the purpose's
// pen colour and its label, on a pill tinted with that colour. It only shows; it takes no taps.
class APP_EXPORT InkPurposeChip : public QWidget {
    Q_OBJECT
public:
    explicit InkPurposeChip(QWidget* parent = nullptr);

    void setPurpose(ink::InkPurpose purpose);
    ink::InkPurpose purpose() const { return purpose_; }
    QString text() const;
    // The pill's fill: the purpose colour at 18 %.
    QColor fill() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    ink::InkPurpose purpose_ = ink::InkPurpose::highlight;
};
