#pragma once
#include "app/core/app_export.h"

#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

// An option's letter ("A", "B" …) centred in a small outlined circle: the badge that leads an
// answer option. The ring and the letter take the option's tone, so a verdict reads at a glance.
class APP_EXPORT LetterCircle : public RoundedBox {
    Q_OBJECT
public:
    LetterCircle(const QString& letter, KitText::StyleFor style, ColorRole ring, int diameter, QWidget* parent = nullptr);
    KitText* letter() const { return letter_; }

private:
    KitText* letter_;
};
