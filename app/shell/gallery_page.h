#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/helpers/app_skin_service.h"

class QHBoxLayout;
class QComboBox;

// The design gallery (opened from the debug overlay only): every colour token, text style,
// shadow, card and field decoration and the standard widgets, light and dark side by side,
// under a chosen skin. The skin picked here is a preview: the previous one returns on close.
class APP_EXPORT GalleryPage : public QWidget {
    Q_OBJECT
public:
    explicit GalleryPage(QWidget* parent = nullptr);
    ~GalleryPage() override;

    // Rebuilds both panels (after a skin change).
    void rebuild();
    // The light and dark panels (for screenshots).
    QWidget* lightPanel() const { return light_; }
    QWidget* darkPanel() const { return dark_; }
    void previewSkin(AppSkin skin);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildPanel(bool dark);
    QHBoxLayout* panels_ = nullptr;
    QComboBox* skins_ = nullptr;
    QWidget* light_ = nullptr;
    QWidget* dark_ = nullptr;
    AppSkin previousSkin_;
};
