#pragma once
#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

class QRandomGenerator;
class QWidget;

// A short, non-interactive celebration over the whole window: 60 confetti pieces thrown from
// just above the centre and falling under gravity, and a golden pill with an emoji and a label
// that pops in with an elastic bounce and fades out. The motion runs 2 s; the overlay goes 2.2 s
// after it was shown. Not drawn on the low device tier, while animations are off, or while a
// mock attempt is in progress (a celebration would distract).
class CelebrationOverlay {
public:
    static constexpr int kMotionMs = 2000;
    static constexpr int kShownMs = 2200;
    static constexpr int kPieces = 60;
    // Whether this device's tier and settings let a celebration be drawn.
    static bool allowed();
    // The shown overlay's object name is "celebrationOverlay"; nothing when not allowed or while
    // the app scope's local attempts report a mock in progress.
    static void show(QWidget* context, const QString& emoji, const QString& title);

    // One confetti piece; positions and travels are fractions of the overlay's size, angles
    // radians.
    struct Piece {
        QColor colour;
        double dx = 0;        // horizontal travel over the motion, −0.8 … 0.8
        double dy = 0;        // vertical travel (negative upwards), −1.1 … 0.3
        double size = 0;      // 4 … 10
        double rotation = 0;  // 0 … 2π
        double spin = 0;      // −4 … 4 over the motion
    };
    // The six confetti colours.
    static const QList<QColor>& confettiColours();
    // A piece from `random`, drawn in the order colour, dx, dy, size, rotation, spin.
    static Piece spawn(QRandomGenerator& random);
    // Where a piece stands at progress `t` (0 … 1), in fractions of the size: thrown from
    // (0.5, 0.45) with gravity 0.6 t².
    static QPointF positionAt(const Piece& piece, double t);
    // The pieces' opacity: whole until 0.4, then down to 0 at 1.
    static double confettiOpacity(double t);
    // The badge's scale: an elastic pop to 1.2 by t = 0.6; its opacity whole until 0.6, then down.
    static double badgeScale(double t);
    static double badgeOpacity(double t);
    // 2^(−10x) · sin((x − 0.1) · 2π / 0.4) + 1, exactly 0 at 0 and 1 at 1.
    static double elasticOut(double x);
};
