#pragma once
#include <QImage>
#include <QWidget>

// A photo the student picked from disk, drawn to fill its box with rounded corners: at a fixed
// height across the full width, or at 4:3 of the width when no height is given.
class PickedPhotoView : public QWidget {
    Q_OBJECT
public:
    PickedPhotoView(const QString& path, int height, QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return height_ <= 0; }
    int heightForWidth(int width) const override { return height_ > 0 ? height_ : width * 3 / 4; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    int height_;
};
