#pragma once
#include "app/core/app_export.h"

#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

// An answer option's letter ("A", "B", …) centred in a small circle: the badge that leads an
// option. Outlined, the ring and the letter take the option's tone so a verdict reads at a
// glance; filled, the letter sits bold in its tone on a soft disc, so a list of options reads as
// a column of letters beside their texts.
class APP_EXPORT LetterCircle : public RoundedBox {
    Q_OBJECT
public:
    // Outlined: no fill, the ring in `ring`, the letter in `style`.
    LetterCircle(const QString& letter, KitText::StyleFor style, ColorRole ring, int diameter, QWidget* parent = nullptr);
    // Filled: a `fill` disc, the letter a bold caption in `tone`.
    LetterCircle(const QString& letter, int diameter, ColorRole fill, ColorRole tone, QWidget* parent = nullptr);

    QString letter() const;
    KitText* letterText() const { return label_; }

private:
    LetterCircle(const QString& letter, KitText::StyleFor style, ColorRole fill, ColorRole ring, int diameter, QWidget* parent);

    KitText* label_ = nullptr;
};
