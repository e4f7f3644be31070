#pragma once
#include "app/widgets/morventa_image.h"

// A remote picture that takes the width its column gives it and the height its shape needs
// there, never cropped, and never drawn larger than it is (a small diagram stays sharp). Until
// it has come, or when it cannot, it stands `pendingHeight` high, as high as its
// broken-picture box.
class FitWidthPicture : public MorventaImage {
    Q_OBJECT
public:
    FitWidthPicture(Props props, int pendingHeight, QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();
    QSizeF naturalSize() const;

    int pendingHeight_;
};
