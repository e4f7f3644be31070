#pragma once
#include <QImage>
#include <QWidget>

#include "app/widgets/kit_color.h"

class Tappable;

// The picture area on top of a library video or notes card, 16:9 of the card's width with its
// top corners rounded: the thumbnail (or the kind's gradient), a dark scrim over its lower part,
// the kind chip, the more button, a white play badge and the white bar of the progress.
class ResumeHeroPicture : public QWidget {
    Q_OBJECT
public:
    // What fills the area: the picture, the plain gradient while it loads, or the gradient with
    // the kind's icon (no address of the web, or the picture could not be loaded).
    enum class Background { gradientWithIcon, loading, image };

    struct Look {
        ColorRole accent;
        QString kindLabel;  // "VIDEO", "NOTES"
        QString kindIcon;
        double progress = 0.08;
        QString thumbnail;
    };
    ResumeHeroPicture(Look look, QWidget* parent = nullptr);

    Background background() const { return background_; }
    // The filled share of the bar: the progress held between 0.04 and 1.
    double barFill() const;
    // The more button (three dots) at the top right.
    Tappable* moreButton() const { return more_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void moreClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void loadThumbnail();
    void paintBackground(QPainter& p, const QRectF& box);

    Look look_;
    Background background_ = Background::gradientWithIcon;
    bool asked_ = false;
    QImage image_;
    Tappable* more_ = nullptr;
};
