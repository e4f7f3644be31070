#include "app/widgets/letter_circle.h"

#include <QHBoxLayout>

LetterCircle::LetterCircle(const QString& letter, KitText::StyleFor style, ColorRole ring, int diameter, QWidget* parent)
    : RoundedBox(ColorRole(), std::move(ring), diameter / 2.0, parent), letter_(new KitText(letter, std::move(style), this)) {
    setFixedSize(diameter, diameter);
    auto* centre = new QHBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    letter_->setSingleLine();
    letter_->setAlignment(Qt::AlignCenter);
    centre->addWidget(letter_);
}
