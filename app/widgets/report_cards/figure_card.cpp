/*
 * Builds a small card with a caption over a value and a tinted square holding a picture or an
 * icon. The constructor lays out the child widgets and keeps only the border colours, which the
 * paint handler reads to choose its pen. A local icon widget serves both as the plain icon and as
 * the fallback for a picture. Theme colours for the frame are looked up at each paint, while the
 * tone is fixed at construction.
 */
#include "app/widgets/report_cards/figure_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_asset_image.h"

namespace {

// A Material icon in one meaning colour (the same in both themes), upside down when flipped.
class FigureToneIcon : public QWidget {
public:
    FigureToneIcon(QString name, QColor color, bool flipped, QWidget* parent)
        : QWidget(parent), name_(std::move(name)), color_(color), flipped_(flipped) {
        setFixedSize(18, 18);
        setProperty("flipped", flipped);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (flipped_) {
            // Rotation turns about the origin, so the origin first moves to the bottom right
            // corner; without that the icon would be drawn outside the widget. The point (0, 0)
            // ends up at (18, 18).
            p.translate(width(), height());
            p.rotate(180);
        }
        KitIcon::paint(p, QRectF(rect()), name_, color_, 18);
    }

private:
    QString name_;
    QColor color_;
    bool flipped_;
};

}  // namespace

FigureCard::FigureCard(const QString& label, const QString& value, const Look& look, QWidget* parent)
    : QWidget(parent), border_(look.border) {
    setObjectName(QStringLiteral("figureCard"));
    setAccessibleName(label + QStringLiteral(": ") + value);
    // The properties exist only for colours that were given, so an unset one reads as an invalid
    // QVariant.
    if (border_.from) setProperty("borderFrom", *border_.from);
    if (border_.to) setProperty("borderTo", *border_.to);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s4);
    auto* caption = new KitText(label, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
    caption->setSingleLine();
    texts->addWidget(caption);
    auto* figure = new KitText(value, &AppTokens::titleMd, this);
    figure->setObjectName(QStringLiteral("figureValue"));
    texts->addWidget(figure);
    row->addLayout(texts, 1);
    auto* square = new RoundedBox(kit_color::fixed(kit_color::at(look.tone, 0.15)), {}, 8, this);
    square->setFixedSize(32, 32);
    auto* squareRow = new QHBoxLayout(square);
    squareRow->setContentsMargins(0, 0, 0, 0);
    if (look.picture.isEmpty()) {
        squareRow->addWidget(new FigureToneIcon(look.icon, look.tone, look.flippedIcon, square), 0, Qt::AlignCenter);
    } else {
        SmartAssetImage::Props props;
        props.assetPath = look.picture;
        props.width = props.height = 18;
        props.color = look.tone;
        props.upsideDown = look.flippedIcon;
        // Copies the whole look, because the caller's reference may be gone by the time the
        // builder runs. The fallback keeps the same tone and flip as the picture.
        props.errorBuilder = [look](QWidget* context, const QString&) -> QWidget* {
            return new FigureToneIcon(look.icon, look.tone, look.flippedIcon, context);
        };
        auto* picture = new SmartAssetImage(props, square);
        picture->setObjectName(QStringLiteral("figureCardPicture"));
        squareRow->addWidget(picture, 0, Qt::AlignCenter);
    }
    row->addWidget(square, 0, Qt::AlignTop);
}

void FigureCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset is half of the widest pen, 1.5, so the stroke stays inside the widget instead of
    // being cut at its edge.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPen pen(AppTokens::border(this), 1);
    // Both colours give a left to right gradient and `from` alone a solid line; `to` alone keeps
    // the hairline.
    if (border_.from && border_.to) {
        QLinearGradient g(box.topLeft(), box.topRight());
        g.setColorAt(0, *border_.from);
        g.setColorAt(1, *border_.to);
        pen = QPen(QBrush(g), 1.5);
    } else if (border_.from) {
        pen = QPen(*border_.from, 1.5);
    }
    p.setPen(pen);
    p.setBrush(AppTokens::surface2(this));
    p.drawRoundedRect(box, 12, 12);
}
