#pragma once
#include "app/core/app_export.h"
#include "app/widgets/tappable.h"

// The small "×" of the attempt dialogs: a close glyph in the muted colour, the kit's ring when
// focused from the keyboard. Its tooltip and accessible name are the caller's ("Dismiss").
class APP_EXPORT DismissButton : public Tappable {
    Q_OBJECT
public:
    explicit DismissButton(const QString& tooltip, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {32, 32}; }

protected:
    void tap() override {}  // its owner acts on `clicked`
    void paintEvent(QPaintEvent* event) override;
};
