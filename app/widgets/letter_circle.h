#pragma once
#include "app/core/app_export.h"

#include "app/widgets/kit_color.h"
#include "app/widgets/rounded_box.h"

class KitText;

// An answer option's letter ("A", "B", …) centred in a small circle: the letter bold in its
// tone on a soft fill, so a list of options reads as a column of letters beside their texts.
class APP_EXPORT LetterCircle : public RoundedBox {
    Q_OBJECT
public:
    LetterCircle(const QString& letter, int diameter, ColorRole fill, ColorRole tone, QWidget* parent = nullptr);

    QString letter() const;

private:
    KitText* label_ = nullptr;
};
