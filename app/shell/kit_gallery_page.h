#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>

class QHBoxLayout;

// The UI kit gallery (opened from the design gallery of the debug overlay): every shared piece
// in a light and a dark panel side by side, with fixed sample content.
class APP_EXPORT KitGalleryPage : public QWidget {
    Q_OBJECT
public:
    explicit KitGalleryPage(std::function<void()> onBack = {}, QWidget* parent = nullptr);

    QWidget* lightPanel() const { return light_; }
    QWidget* darkPanel() const { return dark_; }
    // Freezes the running animations at a representative frame (screenshots).
    void freezeAnimations();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildPanel(bool dark);
    QWidget* light_ = nullptr;
    QWidget* dark_ = nullptr;
};
