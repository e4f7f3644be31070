#pragma once
#include <QWidget>

#include "app/widgets/kit_color.h"

class SmartAssetImage;

// The round badge on the top edge of a payment result's sheet: three nested circles (the
// surface with a soft shadow, the soft status colour, the status colour) with the status
// picture in the middle. The widget is larger than its outer circle by the shadow's reach.
class PaymentStatusBadge : public QWidget {
    Q_OBJECT
public:
    enum class Status { success, failed };
    static constexpr int kDiameter = 112;

    explicit PaymentStatusBadge(Status status, QWidget* parent = nullptr);

    // The outer circle in the parent's coordinates.
    QRect circle() const;
    // Puts the outer circle's left edge at `left` and its centre on the line `edgeY` (the
    // sheet's top edge), so the badge straddles it.
    void placeOnEdge(int left, int edgeY);
    SmartAssetImage* picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole strong_;
    ColorRole soft_;
    int margin_;
    SmartAssetImage* picture_;
};
