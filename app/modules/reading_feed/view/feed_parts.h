#pragma once
#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

class QHBoxLayout;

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

// A rounded label in fixed colours (brand pills, "SHORT" and "FEATURED" badges, durations).
QWidget* pill(const QString& label, QColor ink, QColor fill, QWidget* parent, int radius = 999);

// A remote picture that fills its box (cover), with `missingIcon` when there is no address.
QWidget* picture(const QString& url, QWidget* parent, const QString& missingIcon, double radius = 12);

// A strip that scrolls sideways (card rails, chip rows): `height` high, drawn over the page's
// own background. The returned row lays out the strip's items.
struct SideStrip {
    QWidget* area = nullptr;
    QWidget* strip = nullptr;
    QHBoxLayout* row = nullptr;
};
SideStrip sideStrip(int height, QWidget* parent, int spacing);

// A whole card or row that acts on a click, Enter or Space, with a focus ring and hover.
class TapCard : public Tappable {
    Q_OBJECT
public:
    TapCard(std::function<void()> onTap, QString accessibleName, double radius, bool framed, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    double radius_;
    bool framed_;
};

}  // namespace feed_parts
