#pragma once
#include <QColor>
#include <QString>
#include <QWidget>
#include <QCoroTask>
#include <functional>

#include "app/widgets/kit_text.h"
#include "app/widgets/hover_tap_area.h"

class QHBoxLayout;
class QStackedLayout;
class QVBoxLayout;

// Small views the reviews, blog and social screens share.
namespace feed_parts {

// A text in a token style, optionally recoloured and reweighted.
KitText* text(const QString& value, QWidget* parent, TextStyle (*style)(const QObject*), int maxLines = 0,
              QColor (*color)(const QObject*) = nullptr, int weight = 0);
// The same in a fixed colour (white on a picture, a brand colour).
KitText* fixedText(const QString& value, QWidget* parent, TextStyle (*style)(const QObject*), QColor color, int maxLines = 0,
                   int weight = 0);

// The page's bar: back (closes the page), the title, and an optional trailing widget.
QWidget* appBar(QWidget* page, const QString& title, QWidget* trailing = nullptr);

// A round picture: the photo cropped to the circle, else the letter on an accent-soft disc.
QWidget* avatar(const QString& photo, const QString& letter, int size, QWidget* parent);

// Five stars, the first `filled` of them filled.
QWidget* stars(int filled, int size, QWidget* parent);

// A small rounded label (feature chips, tags, badges).
QWidget* chip(const QString& label, QWidget* parent, const QString& icon = {});

// A rounded label in fixed colours (brand pills, "SHORT" and "FEATURED" badges, durations),
// with `icon` in the ink's colour before the label when one is named.
QWidget* pill(const QString& label, QColor ink, QColor fill, QWidget* parent, int radius = 999, const QString& icon = {});

// A remote picture that fills its box (cover): `missingIcon` on a plain tile when there is no
// address, `failedIcon` on the same tile when the picture cannot be loaded.
QWidget* picture(const QString& url, QWidget* parent, const QString& missingIcon, double radius = 12,
                 const QString& failedIcon = QStringLiteral("broken_image"));
// Shows `overlay` (a play button) only while `picture` (from `picture()`) loads or shows a
// picture: over a tile the tile's own icon stands in the middle.
void overPictureOnly(QWidget* overlay, QWidget* picture);

// A strip that scrolls sideways (card rails, chip rows): `height` high, drawn over the page's
// own background. The returned row lays out the strip's items.
struct SideStrip {
    QWidget* area = nullptr;
    QWidget* strip = nullptr;
    QHBoxLayout* row = nullptr;
};
SideStrip sideStrip(int height, QWidget* parent, int spacing);

// A page of these screens: the scaffold colour behind everything it holds.
class ScaffoldPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The body under a page's bar: a stack with a centred spinner page and the scrolling column,
// capped at `maxWidth` and centred; with `refresh`, the column reloads on a pull past its top,
// F5 or Ctrl+R. Further pages (errors, empty states) are added to the stack by the screen.
struct FeedBody {
    QStackedLayout* stack = nullptr;
    QWidget* spinner = nullptr;
    QWidget* content = nullptr;  // the scrolling column's page in the stack
    QVBoxLayout* column = nullptr;
};
FeedBody feedBody(QWidget* page, QVBoxLayout* outer, int maxWidth, std::function<QCoro::Task<void>()> refresh = {});

// A whole card or row that acts on a click, Enter or Space, with hover and the kit's focus ring
// around the whole card, drawn above its children (a picture that fills the card included).
class TapCard : public HoverTapArea {
    Q_OBJECT
public:
    TapCard(std::function<void()> onTap, QString accessibleName, double radius, bool framed, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
    bool framed_;
};

}  // namespace feed_parts
