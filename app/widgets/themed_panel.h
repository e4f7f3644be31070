#pragma once
#include "app/core/app_export.h"
#include <QWidget>

// A panel themed on its own, for the galleries that show light and dark side by side: the
// tokens under it follow its brightness, and it fills itself with the scaffold colour of it.
class APP_EXPORT ThemedPanel : public QWidget {
public:
    ThemedPanel(bool dark, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A frameless scroll area over `light` and `dark` side by side, half the width each.
APP_EXPORT QWidget* sideBySide(QWidget* light, QWidget* dark, QWidget* parent);
