#pragma once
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
    QSize sizeHint() const override { return {600, 420}; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* ctrl_ = nullptr;
};
