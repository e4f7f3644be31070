#include "app/widgets/emoji_button.h"

#include <QFontDatabase>
#include <QPainter>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

namespace {

// The colour-emoji faces of Windows, Linux and macOS, and two common add-ons.
const QStringList& emojiFamilies() {
    static const QStringList families{QStringLiteral("Segoe UI Emoji"), QStringLiteral("Noto Color Emoji"),
                                      QStringLiteral("Apple Color Emoji"), QStringLiteral("Twemoji"),
                                      QStringLiteral("EmojiOne Color"), QStringLiteral("JoyPixels")};
    return families;
}

}  // namespace

EmojiButton::EmojiButton(QString emoji, QString fallbackIcon, QString tooltip, QWidget* parent)
    : Tappable(parent), emoji_(std::move(emoji)), fallbackIcon_(std::move(fallbackIcon)) {
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(36, 36);
}

bool EmojiButton::emojiFontAvailable() {
    static const bool available = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& name : emojiFamilies())
            if (installed.contains(name, Qt::CaseInsensitive)) return true;
        return false;
    }();
    return available;
}

// A faint round wash under the pointer, the glyph centred on top; the kit's ring round it while
// the keyboard's focus is on it, as on the icon buttons beside it.
void EmojiButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::ink(this), 0.14));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    const int glyph = std::max(1, int(std::lround(height() * 5.0 / 9.0)));
    if (!emojiFontAvailable()) {
        KitIcon::paint(p, rect(), fallbackIcon_, AppTokens::ink(this), glyph);
    } else {
        QFont font = AppTokens::base(this, 400, glyph).font;
        font.setFamilies(emojiFamilies());
        p.setFont(font);
        p.setPen(AppTokens::ink(this));
        p.drawText(rect(), Qt::AlignCenter, emoji_);
    }
    paintFocusRing(p, QRectF(rect()), width() / 2.0);
}
