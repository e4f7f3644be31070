#pragma once
#include <QColor>
#include <QPainterPath>
#include <functional>

#include "app/modules/shared_attempt/store/q_palette_model.h"
#include "app/widgets/tappable.h"

class QVariantAnimation;

// The palette's colours, read from the theme in force where the palette is drawn.
struct QPaletteColors {
    QColor unattemptedFill, unattemptedText, unattemptedBorder;
    QColor currentFill, currentText, currentBorder, filterChipActiveText;
    QColor correctFill, incorrectFill, skippedBorder, skippedFill, skippedText, guessedText;
    QColor markedFill, guessedBorder, guessedFill;
    static QPaletteColors of(const QObject* context);
};

// The dashed outline of a skipped cell: dashes of 4 and gaps of 3 along a rounded rectangle.
class DashedBorderPainter {
public:
    QColor color;
    double strokeWidth = 1.5;
    double radius = 8;
    double dashLength = 4;
    double gapLength = 3;

    void paint(QPainter& painter, const QSizeF& size) const;
    // The dash pieces that are stroked (tests measure them).
    QPainterPath dashes(const QSizeF& size) const;
    bool shouldRepaint(const DashedBorderPainter& old) const { return old.color != color || old.radius != radius; }
};

// One numbered cell: fill, border and number by what it shows, the ring of the current question,
// small markers for bookmarks, review marks and guesses, and a spoken label. A tap calls `onTap`.
class QPaletteCell : public Tappable {
    Q_OBJECT
public:
    QPaletteCell(QPaletteItem item, QPaletteContext context, QPaletteCellConfig config, bool isCurrent, std::function<void()> onTap,
                 QWidget* parent = nullptr);

    struct Look {
        QColor fill, text, border;
        double borderWidth = 1;
        bool dashed = false;
    };
    // The body's colours for an item in a context, from the palette's colours.
    static Look lookFor(const QPaletteItem& item, QPaletteContext context, bool isCurrent, const QPaletteColors& colors);

    const QPaletteItem& item() const { return item_; }
    bool isCurrent() const { return current_; }
    QPrimaryStatus shownStatus() const { return q_palette::displayStatus(item_, context_, current_); }
    // Dimmed cells (left out by the palette's filter) are drawn at a quarter strength.
    void setDimmed(bool dimmed, bool animate);
    double strength() const { return strength_; }
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintMarker(QPainter& p, QPointF centre, const QColor& fill, const QString& icon, const QString& text, const QColor& ink) const;

    QPaletteItem item_;
    QPaletteContext context_;
    QPaletteCellConfig config_;
    bool current_;
    std::function<void()> onTap_;
    double strength_ = 1.0;
    QVariantAnimation* fade_ = nullptr;
};
