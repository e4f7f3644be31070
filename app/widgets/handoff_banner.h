#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>
#include <functional>

class QPropertyAnimation;
class QParallelAnimationGroup;
class KitText;
namespace sheet_parts { class CtaButton; }

// The floating offer of another device's activity: "Continue from <device>?" with the
// activity's preview, "Continue here" and a close button. It slides down into its place and
// fades in when first shown; it has no timer of its own (whoever shows it takes it away).
class APP_EXPORT HandoffBanner : public QWidget {
    Q_OBJECT
public:
    // The room around the card for its shadow (the card itself is inset by this much).
    static constexpr int kShadowMargin = 10;

    HandoffBanner(QString deviceName, QString deviceType, QString preview, std::function<void()> onAccept,
                  std::function<void()> onDismiss, QWidget* parent = nullptr);

    // The icon of a device kind: a tablet, a laptop for "desktop", otherwise a phone.
    static QString deviceIcon(const QString& deviceType);

    QString titleText() const;
    QString previewText() const;
    sheet_parts::CtaButton* acceptButton() const { return accept_; }
    QWidget* dismissButton() const { return dismiss_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void animateIn();

    KitText* title_;
    KitText* preview_ = nullptr;
    sheet_parts::CtaButton* accept_;
    QWidget* dismiss_;
    std::function<void()> onDismiss_;
    QPointer<QParallelAnimationGroup> entrance_;
    bool animated_ = false;
};
