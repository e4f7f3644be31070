#pragma once
#include <QWidget>

class QVariantAnimation;

// The block that blinks after a tutor reply while it is still streaming in: accent coloured,
// fading between 20 % and full opacity (900 ms each way).
class DuzeriStreamCursor : public QWidget {
    Q_OBJECT
public:
    explicit DuzeriStreamCursor(QWidget* parent = nullptr);
    double opacity() const { return opacity_; }
    bool running() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* blink_ = nullptr;
    double opacity_ = 0.2;
};
