#pragma once
#include <QWidget>

// The 2-pixel line under the reader's bar: the share of the pages reached, in the accent on the
// border.
class ReaderProgressLine : public QWidget {
    Q_OBJECT
public:
    explicit ReaderProgressLine(QWidget* parent = nullptr);
    // The share reached, clamped to 0…1.
    void setShare(double share);
    double share() const { return share_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double share_ = 0;
};
