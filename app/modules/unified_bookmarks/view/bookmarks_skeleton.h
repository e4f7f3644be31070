#pragma once
#include <QColor>
#include <QList>
#include <QRectF>
#include <QWidget>

class QVariantAnimation;

// Grey blocks where the hub's first page will be, pulsing while it loads. The pulse is made on
// the first show and goes with the skeleton when the first load ends or the screen closes.
class BookmarksSkeleton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPulseMs = 1100;
    explicit BookmarksSkeleton(QWidget* parent = nullptr);
    // The pulse, once shown (tests).
    QVariantAnimation* pulse() const { return ctrl_; }
    QSize sizeHint() const override { return {600, 460}; }

    // One placeholder block: what it stands for and where it goes.
    enum class Part { statValue, statLabel, search, chip, cardIcon, cardTitle, cardTrailing, cardLine };
    struct Block {
        Part part;
        QRectF rect;
    };
    // The blocks of the first screen at `width`, top to bottom: a stats card of four columns,
    // the search bar, four filter chips, three cards (header row over two text lines).
    static QList<Block> blocks(double width);
    // The cards the blocks sit in (the stats card, then the three cards).
    static QList<QRectF> cards(double width);
    // The pulse colour at `t` (0..1): `border` at 0, `muted` at 18 % opacity at 1, mixed between.
    static QColor pulseColour(double t, const QColor& border, const QColor& muted);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* ctrl_ = nullptr;
};
