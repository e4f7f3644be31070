#pragma once
// The pieces the shop's pages are built from: a tappable card, the top bar, the blue header band
// of the older pages, pills, covers and the shop's few fixed colours.
#include <QColor>
#include <QHBoxLayout>
#include <QString>
#include <QVBoxLayout>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

namespace shop_palette {
// The colours the shop's pages name for themselves (orders, summary and placeholders).
inline QColor amber() { return QColor(0xE8, 0x9B, 0x20); }
inline QColor teal() { return QColor(0x14, 0xA3, 0x8B); }
inline QColor royal() { return QColor(0x00, 0x48, 0xD0); }
}  // namespace shop_palette

// A rounded card that presses as one control: Tab reaches it, Enter or a click runs `onTap`
// (none: not tappable). Outline drawn `outlineWidth` wide.
class ShopCard : public Tappable {
    Q_OBJECT
public:
    ShopCard(ColorRole fill, ColorRole outline, double outlineWidth, double radius, std::function<void()> onTap,
             QWidget* parent = nullptr);
    void setOutline(ColorRole outline, double width);
    void setFill(ColorRole fill);
    bool tappable() const override { return bool(onTap_); }
    void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole fill_;
    ColorRole outline_;
    double outlineWidth_;
    double radius_;
    std::function<void()> onTap_;
};

// An icon of the kit's icon font in a colour that follows the theme (or one of the shop's own).
class ShopIcon : public QWidget {
public:
    ShopIcon(QString name, double size, ColorRole color, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    double size_;
    ColorRole color_;
};

namespace shop_parts {

KitText* text(const QString& text, KitText::StyleFor style, QWidget* parent);
// A page's bar: a back arrow (pops) and the title.
QWidget* topBar(QWidget* page, const QString& title, KitText** titleOut = nullptr);
// The older pages' blue gradient band: back, a small letter-spaced overline and a white title.
QWidget* headerBand(QWidget* page, const QString& overline, const QString& title, QWidget* trailing = nullptr);
// A white icon button of the band (back, zoom, add).
QWidget* bandButton(const QString& icon, const QString& name, std::function<void()> onTap, QWidget* parent);
// A small rounded pill: icon and bold 11-point caption.
QWidget* pill(const QString& icon, const QString& caption, ColorRole color, QWidget* parent);
// A cover picture of `w`×`h` with corners rounded by `radius`; `fallback` when the address is
// empty or fails (none: the image view's own failure picture).
QWidget* cover(const QString& url, int w, int h, std::function<QWidget*(QWidget*)> fallback, QWidget* parent, double radius = 8);
// The app's own picture `asset`, `h` high; a book icon when it cannot be drawn.
// `fallbackIcon`: what stands in where the picture cannot be drawn.
QWidget* assetCover(const QString& asset, int w, int h, QWidget* parent, const QString& fallbackIcon = QStringLiteral("menu_book"));
// The amber book icon on its 14 % tint.
QWidget* amberBook(int w, int h, QWidget* parent);
// A section heading in capitals, small, bold and muted.
KitText* sectionHeading(const QString& label, QWidget* parent);
// The older pages' reading column: 800 wide (with its margins) and centred once `page` is 1024 or
// wider, the page's whole width below that; follows the page as it is resized.
int readingColumnLimit(int pageWidth);
void keepReadingColumn(QWidget* page, QWidget* body);
// The column no wider than the app's content width for the page's size, centred.
void keepContentWidth(QWidget* page, QWidget* body);
// Shows a toast in the danger or the accent colour.
void toast(QWidget* context, const QString& message, bool danger);
// A centred panel: an icon, a text and an action button.
QWidget* messagePanel(const QString& icon, ColorRole iconColor, const QString& text, const QString& actionLabel,
                      std::function<void()> action, QWidget* parent, bool outlined = false);

}  // namespace shop_parts
