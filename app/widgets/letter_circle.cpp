/*
 * Builds a fixed-size round box with one centred text in it. Both public constructors delegate to
 * the private one, each passing an empty ColorRole for the part it does not use: the fill when
 * outlined, the ring when filled.
 */
#include "app/widgets/letter_circle.h"

#include <QFont>
#include <QHBoxLayout>

#include "app/helpers/app_tokens.h"

LetterCircle::LetterCircle(const QString& letter, KitText::StyleFor style, ColorRole ring, int diameter, QWidget* parent)
    : LetterCircle(letter, std::move(style), ColorRole(), std::move(ring), diameter, parent) {}

LetterCircle::LetterCircle(const QString& letter, int diameter, ColorRole fill, ColorRole tone, QWidget* parent)
    : LetterCircle(letter,
                   [tone](const QObject* o) {
                       TextStyle s = AppTokens::caption(o).withColor(tone(o));
                       s.font.setWeight(QFont::Bold);
                       return s;
                   },
                   std::move(fill), ColorRole(), diameter, parent) {
    setObjectName(QStringLiteral("letterCircle"));
}

LetterCircle::LetterCircle(const QString& letter, KitText::StyleFor style, ColorRole fill, ColorRole ring, int diameter, QWidget* parent)
    : RoundedBox(std::move(fill), std::move(ring), diameter / 2.0, parent), label_(new KitText(letter, std::move(style), this)) {
    setAccessibleName(letter);
    setFixedSize(diameter, diameter);
    auto* centre = new QHBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    label_->setSingleLine();
    label_->setAlignment(Qt::AlignCenter);
    centre->addWidget(label_);
}

QString LetterCircle::letter() const { return label_->text(); }
