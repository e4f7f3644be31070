#pragma once
#include "app/core/app_export.h"
#include "app/widgets/field_frame.h"
#include "app/widgets/kit_color.h"

class KitIconView;
class QLineEdit;

// A one-line text field drawn with the input decoration tokens: filled box, border in the
// border token, a 2-pixel accent border while focused, and the hint while empty.
class APP_EXPORT KitTextField : public FieldFrame {
    Q_OBJECT
public:
    explicit KitTextField(const QString& hint, QWidget* parent = nullptr);
    QLineEdit* lineEdit() const { return edit_; }
    QString text() const;
    // The fill token of the box (surface by default).
    void setFillSurface2(bool on);
    // Another fill (a faint tint of a token) and corner radius for a field that sits inside a card.
    void setFill(ColorRole fill);
    void setCornerRadius(double radius);
    // An icon inside the box before the text (a search field's magnifier), in the muted colour;
    // an empty name takes it away.
    void setLeadingIcon(const QString& name);
    KitIconView* leadingIcon() const { return leading_; }
    // The same mark after the text, at the box's end; an empty name takes it away.
    void setTrailingIcon(const QString& name);
    KitIconView* trailingIcon() const { return trailing_; }

protected:
    InputDecoration decoration() const override;

private:
    void placeMark(KitIconView*& mark, const QString& name, const QString& objectName, bool atEnd);
    QLineEdit* edit_;
    KitIconView* leading_ = nullptr;
    KitIconView* trailing_ = nullptr;
    bool surface2_ = false;
    ColorRole fill_;
    double radius_ = 0;
};
