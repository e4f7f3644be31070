#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

// The stand-in for hidden words inside a sentence: a rounded chip of bullets on a faint muted
// tint, blurred so that not even the bullets' spacing shows, as a picture that a line of rich
// text can hold in place of the words. The words themselves are never drawn.
class HiddenWordsChip {
public:
    // The blur's strength (a Gaussian's sigma, in logical pixels) and the chip's corners.
    static constexpr double kSigma = 8;
    static constexpr double kRadius = 6;
    // Clear room left and right of the chip, inside the picture.
    static constexpr double kMargin = 2;

    // The chip for `bullets` in `font` (letter-spaced), in `muted` on `muted` at 20 %, drawn at
    // `dpr` device pixels per logical pixel.
    static QImage image(const QString& bullets, const QFont& font, const QColor& muted, double dpr);
    // `image` as an inline image of rich text, set in the line and centred on it, at its logical
    // size; `alt` names what it stands for.
    static QString html(const QImage& image, const QString& alt);
    // A Gaussian blur of `image` (three box passes), its edges carried on outwards so that a
    // uniform tint stays uniform up to the edge.
    static QImage blurred(const QImage& image, double sigma);
};
