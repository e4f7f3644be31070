#pragma once
#include "app/core/app_export.h"

#include "app/widgets/tappable.h"

// A round button that shows an emoji glyph ("⚡", "🧠") in the colour-emoji font, or
// `fallbackIcon` on a machine that has no such font (a bare glyph would draw as an empty box
// there). It carries the tooltip as its accessible name; a press emits `clicked`. The glyph
// takes five ninths of the button's height, so a 36 high button draws it at 20.
class APP_EXPORT EmojiButton : public Tappable {
    Q_OBJECT
public:
    EmojiButton(QString emoji, QString fallbackIcon, QString tooltip, QWidget* parent = nullptr);
    // Whether a colour-emoji font is installed (else the fallback icon is drawn).
    static bool emojiFontAvailable();
    // The emoji this button shows.
    QString glyph() const { return emoji_; }
    // The icon drawn in its place without an emoji font.
    QString fallbackIcon() const { return fallbackIcon_; }

protected:
    void tap() override {}
    void paintEvent(QPaintEvent* event) override;

private:
    QString emoji_;
    QString fallbackIcon_;
};
