/*
 * Builds a row of colour swatches, an eraser and a close button from the inputs given at
 * construction, and paints the pill behind them. Taps go straight to the host's callbacks and
 * change nothing in the drawing here. The marks are fixed when the row is built and there is no
 * setter, so showing another colour or eraser state takes a new toolbar.
 */
#include "app/modules/review_queue/view/highlighter_toolbar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/store/sticky_note.h"
#include "app/modules/review_queue/view/review_palette.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/tappable.h"

namespace {

// A small rounded square of one highlight colour; the marked one has a strong dark border.
class HighlighterSwatch : public Tappable {
public:
    // The border follows `marked_`, which is set once here, so a tap reports to the host without
    // moving the mark.
    HighlighterSwatch(QString name, bool marked, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), name_(std::move(name)), marked_(marked), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("swatch_") + name_);
        // Turns the stored name into a spoken one: "yellow" becomes "Yellow highlight".
        setAccessibleName(name_.left(1).toUpper() + name_.mid(1) + QStringLiteral(" highlight"));
        setCheckable(true);
        setChecked(marked_);
        setFixedSize(30, 30);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void tap() override { if (onTap_) onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset of 4 leaves room for the marked border and the focus ring. The 2.5 wide pen
        // reaches 1.25 outside the box, so it stays 2.75 from the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
        p.setBrush(review_palette::highlight(name_));
        p.setPen(marked_ ? QPen(AppTokens::ink(this), 2.5) : QPen(AppTokens::border(this), 1));
        p.drawRoundedRect(box, 6, 6);
        paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 8);
    }

private:
    QString name_;
    bool marked_;
    std::function<void()> onTap_;
};

// "Eraser" and "Close": an icon with a tooltip; an active one in the accent on a light wash.
class HighlighterIconButton : public Tappable {
public:
    HighlighterIconButton(QString icon, QString tip, bool active, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), icon_(std::move(icon)), active_(active), onTap_(std::move(onTap)) {
        setAccessibleName(tip);
        setToolTip(tip);
        setFixedSize(32, 32);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void tap() override { if (onTap_) onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        if (active_) {
            p.setPen(Qt::NoPen);
            p.setBrush(review_palette::tint(AppTokens::accent(this), this));
            // The box is 28 wide, so a radius of 16 is more than half of it; Qt limits the radius
            // to 14 and the wash comes out as a circle.
            p.drawRoundedRect(box, 16, 16);
        }
        KitIcon::paint(p, QRectF(rect()), icon_, active_ ? AppTokens::accent(this) : AppTokens::muted(this), 18);
        paintFocusRing(p, box, 16);
    }

private:
    QString icon_;
    bool active_;
    std::function<void()> onTap_;
};

}  // namespace

HighlighterToolbar::HighlighterToolbar(Inputs inputs, QWidget* parent) : QWidget(parent), in_(std::move(inputs)) {
    setObjectName(QStringLiteral("highlighterToolbar"));
    setAccessibleName(QStringLiteral("Highlighter"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s12, Space::s4, Space::s8, Space::s4);
    row->setSpacing(Space::s4);
    row->addWidget(new KitIconView(QStringLiteral("format_color_fill"), 16, &AppTokens::muted, this));
    // Reads from `in_`, as `inputs` has been moved from. With no value here, the comparison in the
    // loop is false for each name and no swatch is marked.
    const std::optional<QString> marked = markedSwatch(in_.activeColor, in_.eraser);
    for (const QString& name : sticky_note::colors()) {
        // The lambda gets its own copies of the callback and the name, because the loop's
        // reference ends with each turn while the swatch lives on.
        auto onColor = in_.onColor;
        row->addWidget(new HighlighterSwatch(name, marked == name, [onColor, name] { if (onColor) onColor(name); }, this));
    }
    row->addSpacing(Space::s8);
    row->addWidget(new HighlighterIconButton(QStringLiteral("cleaning_services"), QStringLiteral("Eraser"), in_.eraser, in_.onEraser, this));
    row->addWidget(new HighlighterIconButton(QStringLiteral("close"), QStringLiteral("Close"), false, in_.onClose, this));
    // Maximum keeps the bar from growing past its size hint, so the pill hugs its controls even in
    // a wide parent layout.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// The eraser wins over a colour that is still set: "blue" with the eraser on gives no mark, "blue"
// with it off gives "blue".
std::optional<QString> HighlighterToolbar::markedSwatch(const std::optional<QString>& activeColor, bool eraser) {
    if (eraser || !activeColor) return std::nullopt;
    return activeColor;
}

// A pill on the surface with a soft outline, under the row of controls.
void HighlighterToolbar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setBrush(AppTokens::surface(this));
    p.setPen(QPen(AppTokens::border(this), 1));
    // A radius of half the height makes the two ends full half circles at whatever height the row
    // gets.
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}
