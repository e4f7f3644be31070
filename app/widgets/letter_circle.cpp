#include "app/widgets/letter_circle.h"

#include <QFont>
#include <QHBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_text.h"

LetterCircle::LetterCircle(const QString& letter, int diameter, ColorRole fill, ColorRole tone, QWidget* parent)
    : RoundedBox(std::move(fill), ColorRole(), diameter / 2.0, parent) {
    setObjectName(QStringLiteral("letterCircle"));
    setAccessibleName(letter);
    setFixedSize(diameter, diameter);
    auto* centre = new QHBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    label_ = new KitText(letter, [tone](const QObject* o) {
        TextStyle s = AppTokens::caption(o).withColor(tone(o));
        s.font.setWeight(QFont::Bold);
        return s;
    }, this);
    label_->setAlignment(Qt::AlignCenter);
    centre->addWidget(label_);
}

QString LetterCircle::letter() const { return label_->text(); }
