#pragma once
#include <QSizeF>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// What the home's featured card shows, as the server sent it. Colours are 32-bit ARGB values.
struct HeroCardData {
    QString categoryLabel;  // upper case
    QString headline;
    QString subtitle;
    QString backgroundType = QStringLiteral("gradient");
    quint32 gradientStart = 0xFF1B2A4A;
    quint32 gradientEnd = 0xFF0048D0;
    QString imageUrl;
    QString linkRoute;
    Json linkPayload;  // null when absent
    QString footerIconUrl;
    QString footerTitle;
    QString footerSubtitle;
    QString footerCtaLabel;
    QString theme = QStringLiteral("dark");

    // A null member counts as missing; a member of the wrong kind throws json_kit::ModelReadError,
    // which fails the whole load.
    static HeroCardData fromJson(const Json& card);

    // Headline and both colours: the key the student's minimise and close choices are kept under,
    // so a card the server changes in any of them shows up open again.
    QString cardId() const;
    // "image" with an address that is not blank.
    bool hasPicture() const;
    // "light": light text on a dark card.
    bool lightTheme() const { return theme == QLatin1String("light"); }
    // The route arguments: the payload when it is an object.
    std::optional<QVariantMap> linkArguments() const;
    // The mock whose page the card opens (its payload's "id"), if it opens one.
    QString linkedMockId() const;
    // The card of a mock whose hand-in this device keeps until the server has it: the server
    // still counts the attempt as running and asks to resume it, which the mock's page no longer
    // offers. The footer says it is being handed in, with no call to resume or start it.
    HeroCardData handingIn() const;
};

// A colour from hex text: every "#" removed, trimmed, six digits read as opaque, eight as ARGB;
// anything else gives the fallback.
quint32 heroHex(const QString& text, quint32 fallback = 0xFF1B2A4A);

// The full card's box for the width the home gives it and the screen size.
struct HeroCardSize {
    bool compact = false;
    double width = 0;
    double height = 0;
    // Media band : text block share of the height.
    double mediaShare = 0.24;

    static HeroCardSize forWidth(double available, QSizeF screen);
    // The band's share for the card's picture, layout and footer.
    static double mediaShareOf(bool picture, bool compact, bool footer);
};

// The preference keys of the hero card's choices.
namespace hero_card_keys {
QString collapsed(const QString& cardId);
QString closed(const QString& cardId);
}  // namespace hero_card_keys
