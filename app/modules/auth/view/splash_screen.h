#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>

class QBoxLayout;
namespace sheet_parts { class CtaButton; }

// The marketing landing ("splash"): the brand panel, the illustration, "Change the way you
// learn" and "Get started", which opens the e-mail sign-in. Back (Escape, Alt+Left) never leaves
// it at once: the first press asks for a second one, and a second press within 2 seconds closes
// the app.
class APP_EXPORT SplashScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBackWindowMs = 2000;
    static constexpr int kSnackMs = 4000;

    explicit SplashScreen(QWidget* parent = nullptr);

    // What closing the app means (by default the window closes).
    void setExitAction(std::function<void()> exitApp) { exitApp_ = std::move(exitApp); }
    sheet_parts::CtaButton* startButton() const { return start_; }
    int backPresses() const { return backPresses_; }
    bool landscape() const;
    // Whether the shipped pictures could be read, and whether the student at the desk is drawn
    // (portrait only).
    bool picturesLoaded() const;
    bool secondPictureShown() const;

    void handleBackPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void arrange();

    QBoxLayout* layout_ = nullptr;
    QWidget* art_ = nullptr;
    QWidget* divider_ = nullptr;
    QWidget* texts_ = nullptr;
    sheet_parts::CtaButton* start_ = nullptr;
    std::function<void()> exitApp_;
    int backPresses_ = 0;
    QObject* backWindow_ = nullptr;  // owns the pending reset of the count
};
