#pragma once
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>

#include "app/widgets/kit_color.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

class QVBoxLayout;
class QVariantAnimation;

// A colour token of AppTokens (repainted from the widget on every theme).
using VideoTone = QColor (*)(const QObject*);

// Small pieces the catalogue's screens share.
namespace video_view_parts {

// An app bar: back arrow (closes the page), the title with an optional muted second line, then
// `trailing` widgets.
QWidget* appBar(QWidget* page, const QString& title, const QString& subtitle, const QList<QWidget*>& trailing);
// A text in a style, optionally cut after `maxLines`.
KitText* text(const QString& text, KitText::StyleFor style, QWidget* parent, int maxLines = 0);
// `base` in a colour role.
KitText::StyleFor in(KitText::StyleFor base, VideoTone color);
KitText::StyleFor muted(KitText::StyleFor base);
// A square tile with an icon in `color` on `color` at 12 % (or on `fill` when given).
QWidget* iconTile(const QString& icon, VideoTone color, int size, QWidget* parent, VideoTone fill = nullptr);
// A pill: icon and text in `color`, on `color` at 10 % (or on `fill` when given), fully rounded;
// the label bold when the pill states something of its own (a lecture's status, its length).
enum class PillLabel { regular, bold };
QWidget* tonePill(const QString& icon, const QString& text, VideoTone color, QWidget* parent, PillLabel label = PillLabel::regular,
                  VideoTone fill = nullptr);
// A box filled with `color` at `fillOpacity`, outlined with it at `edgeOpacity`.
RoundedBox* tintedBox(VideoTone color, double fillOpacity, double edgeOpacity, double radius, QWidget* parent);
// A centred empty or error state: icon (`iconSize` px), title, line.
QWidget* emptyState(const QString& icon, VideoTone iconColor, const QString& title, const QString& line, QWidget* parent,
                    int iconSize = 48);
// Grows `box` from nothing to its full height (`opening`), or shrinks it to nothing and hides
// it, over 180 ms (ease-out cubic), starting once its contents are laid out.
void animateHeight(QWidget* box, bool opening);
// Pushes `route` with `args` above `from`; `onReturn` runs when it closes (if `from` lives).
void openRoute(QWidget* from, const QString& route, const QVariant& args, std::function<void()> onReturn = {});

}  // namespace video_view_parts

// A whole row that acts as one button: its children lay out inside; it draws only the hover
// wash and the keyboard focus ring.
class VideoTapRow : public Tappable {
    Q_OBJECT
public:
    VideoTapRow(QString accessibleName, std::function<void()> onTap, QWidget* parent = nullptr, double radius = 12);
    bool tappable() const override { return bool(onTap_); }
    void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

signals:
    void longPressed();

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::function<void()> onTap_;
    double radius_;
    qint64 pressedAt_ = 0;
    bool longFired_ = false;
};

// A ring filled to a ratio with a text in its centre (the progress donut, the hero's ring).
class VideoProgressRing : public QWidget {
    Q_OBJECT
public:
    struct Style {
        int size = 28;
        double stroke = 3;
        VideoTone track;
        VideoTone fill;
        VideoTone textColor;
        double fontSize = 9;
    };
    VideoProgressRing(Style style, double ratio, QString centre, QString below = {}, QWidget* parent = nullptr);
    QString centreText() const { return centre_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style style_;
    double ratio_;
    QString centre_;
    QString below_;
};

// One chip of a filter row: icon and label; selected, filled in its colour with white marks;
// otherwise outlined, the icon in its colour.
class VideoFilterChip : public Tappable {
    Q_OBJECT
public:
    VideoFilterChip(QString label, QString icon, VideoTone color, bool selected, std::function<void()> onTap,
                    QWidget* parent = nullptr);
    bool isSelected() const { return selected_; }
    // A change of selection blends the chip's look over `kChangeMs` while it is on screen.
    void setSelected(bool selected);
    QString label() const { return label_; }
    QSize sizeHint() const override;
    static constexpr int kChangeMs = 160;
    // How far the look has come towards selected: 0 (unselected) to 1 (selected).
    double selectedness() const { return selectedness_; }
    bool changing() const;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    QString icon_;
    VideoTone color_;
    bool selected_;
    double selectedness_;
    QVariantAnimation* change_ = nullptr;
    std::function<void()> onTap_;
};

// The frame of every video-home card: a tappable header (icon tile, title, one-line subtitle,
// chevron) over a body shown only while the card is open.
class VideoCollapsibleCard : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString key;
        QString icon;
        QString title;
        QString subtitle;
        VideoTone color;
    };
    static constexpr int kAnimationMs = 180;
    // `animate`: the card was just opened or closed; its chevron turns and its body grows or
    // shrinks over 180 ms (ease-out cubic) from the other state.
    VideoCollapsibleCard(Look look, bool open, std::function<void(const QString& key)> onToggle, QWidget* parent = nullptr,
                         bool animate = false);
    QVBoxLayout* body() const { return bodyColumn_; }
    bool isOpen() const { return open_; }
    QString key() const { return look_.key; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    bool open_;
    QWidget* bodyBox_ = nullptr;
    QVBoxLayout* bodyColumn_ = nullptr;
};

// A chevron glyph turned by `openAngle` degrees while open (half a turn on the cards, a quarter
// on the subject rows); `animate` turns it from the other state over 180 ms.
class VideoChevron : public QWidget {
    Q_OBJECT
public:
    VideoChevron(QString glyph, double openAngle, bool open, bool animate, int size, QWidget* parent = nullptr);
    // Degrees turned now: 0 closed, `openAngle` open.
    double angle() const { return angle_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString glyph_;
    double angle_;
    int size_;
};

