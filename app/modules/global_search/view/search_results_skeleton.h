#pragma once
#include <QList>
#include <QRectF>
#include <QWidget>

class QVariantAnimation;

// What the search page shows while a search is in flight: two groups, each a header bar and
// three placeholder cards in the result card's frame, every bar swept by a light band from left
// to right once per 1.1 s. It does not scroll.
//   ▬▬▬▬                                 header 80 × 11
//   ┌──────────────────────────────────┐
//   │ ■■  ▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬  │  full width × 12
//   │ ■■  ▬▬▬▬▬▬▬▬▬▬                    │  220 × 10
//   │     ▬▬▬▬▬▬                        │  150 × 9
//   └──────────────────────────────────┘  × 3, then the second group 8 px lower
class SearchResultsSkeleton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSweepMs = 1100;

    explicit SearchResultsSkeleton(QWidget* parent = nullptr);
    // The bars at the current width, top to bottom (tests and painting share them).
    QList<QRectF> bars() const;
    // The card frames, top to bottom.
    QList<QRectF> cards() const;
    // The sweep's place, 0 to 1.
    double phase() const;
    bool sweeping() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void layOut(QList<QRectF>* bars, QList<QRectF>* cards) const;
    QVariantAnimation* sweep_;
};
