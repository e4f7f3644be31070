/*
 * Decodes the home's featured card from the server's JSON, and works out the card's stored
 * identity, its link and its box on screen. fromJson fills missing members with defaults, and the
 * other members read the result without changing it; handingIn returns an altered copy.
 * HeroCardSize is plain arithmetic on the given width and screen, and cardId supplies the ending
 * of the preference keys.
 */
#include "app/modules/home_cards/store/hero_card_data.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>
#include <algorithm>

namespace {
QString heroCardText(const Json& card, const char* key) { return json_kit::text(card, key).value_or(QString()); }
}  // namespace

quint32 heroHex(const QString& text, quint32 fallback) {
    // The "#" goes before the trim, so "# 1B2A4A" is read too. Six digits become "FF1B2A4A", and
    // the limit of eight keeps the value within 32 bits.
    QString hex = QString(text).remove(QLatin1Char('#')).trimmed();
    if (hex.size() == 6) hex.prepend(QStringLiteral("FF"));
    if (hex.size() != 8) return fallback;
    bool ok = false;
    const quint32 value = hex.toUInt(&ok, 16);
    return ok ? value : fallback;
}

HeroCardData HeroCardData::fromJson(const Json& card) {
    json_kit::expectObject(card, "hero card");
    HeroCardData d;
    d.categoryLabel = heroCardText(card, "category_label").toUpper();
    d.headline = heroCardText(card, "headline");
    d.subtitle = heroCardText(card, "subtitle");
    d.backgroundType = json_kit::text(card, "background_type").value_or(QStringLiteral("gradient"));
    // A missing colour is parsed from the default text, while unreadable text takes the numeric
    // fallback. Both name the same colour, as does the header's initial value, so the three must
    // change together.
    d.gradientStart = heroHex(json_kit::text(card, "gradient_start").value_or(QStringLiteral("1B2A4A")), 0xFF1B2A4A);
    d.gradientEnd = heroHex(json_kit::text(card, "gradient_end").value_or(QStringLiteral("0048D0")), 0xFF0048D0);
    d.imageUrl = heroCardText(card, "image_url");
    d.linkRoute = heroCardText(card, "link_route");
    d.linkPayload = json_kit::valueAt(card, "link_payload");
    d.footerIconUrl = heroCardText(card, "footer_icon_url");
    d.footerTitle = heroCardText(card, "footer_title");
    d.footerSubtitle = heroCardText(card, "footer_subtitle");
    d.footerCtaLabel = heroCardText(card, "footer_cta_label");
    d.theme = json_kit::text(card, "theme").value_or(QStringLiteral("dark"));
    return d;
}

// The parsed colours are used, not their text, so "#1B2A4A" and "FF1B2A4A" give the same id.
// Changing this format would orphan the choices already stored.
QString HeroCardData::cardId() const {
    return headline + QLatin1Char('|') + QString::number(gradientStart) + QLatin1Char('|') + QString::number(gradientEnd);
}

bool HeroCardData::hasPicture() const { return backgroundType == QLatin1String("image") && !imageUrl.trimmed().isEmpty(); }

// An empty payload object gives an empty map, which is not the same as no arguments.
std::optional<QVariantMap> HeroCardData::linkArguments() const {
    if (!linkPayload.is_object()) return std::nullopt;
    // Route arguments are plain variants; the payload's key order does not matter to a route.
    return QJsonDocument::fromJson(QByteArray::fromStdString(linkPayload.dump())).object().toVariantMap();
}

// A payload without an "id", or with a numeric one, gives an empty string.
QString HeroCardData::linkedMockId() const {
    if (linkRoute != QLatin1String("allselecttestlist") || !linkPayload.is_object()) return {};
    const Json id = linkPayload.value("id", Json());
    return id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString();
}

// Headline and colours stay as they are, so the copy keeps its cardId and the student's stored
// choices still apply.
HeroCardData HeroCardData::handingIn() const {
    HeroCardData shown = *this;
    shown.footerSubtitle = QStringLiteral("Handing in · your answers are on their way to the server; your rank comes once it has them.");
    shown.footerCtaLabel.clear();
    return shown;
}

// Example: 1000 available on a 1280 x 800 screen gives a width of 968. The ratio 21:9 asks for a
// height of about 415, the screen share allows 496, and the 380 limit for widths from 840 wins.
// mediaShare keeps its default here, since picture and footer are not known.
HeroCardSize HeroCardSize::forWidth(double available, QSizeF screen) {
    HeroCardSize s;
    s.compact = available < 600;
    const double aspect = available >= 840 ? 21.0 / 9.0 : 16.0 / 9.0;
    const double cap = available >= 1200 ? 1400 : available >= 900 ? 1100 : 720;
    s.width = std::clamp(available - 32, 0.0, cap);
    const double byScreen = screen.height() * (screen.width() > screen.height() ? 0.62 : s.compact ? 0.36 : 0.32);
    double upper = std::min(byScreen, 0.7 * s.width);
    if (s.width >= 1100) upper = std::min(upper, 320.0);
    else if (s.width >= 840) upper = std::min(upper, 380.0);
    // On a very small window the upper limits win over the 120 floor, so the card never takes
    // more of the screen than its share.
    s.height = std::min(std::max(s.width / aspect, 120.0), upper);
    return s;
}

// Without picture or footer a wide card gets 24 / (24 + 76) = 0.24, the struct's default; a
// compact one with both gets 38 / 74, about 0.51.
double HeroCardSize::mediaShareOf(bool picture, bool compact, bool footer) {
    // media : text, out of the sum of both
    const double media = picture ? (compact ? 38 : 58) : (compact ? 18 : 24);
    const double text = picture ? (compact ? (footer ? 36 : 62) : (footer ? 28 : 42)) : (compact ? (footer ? 56 : 82) : (footer ? 62 : 76));
    return media / (media + text);
}

namespace hero_card_keys {
QString collapsed(const QString& cardId) { return QStringLiteral("hero_card_collapsed_v1::") + cardId; }
QString closed(const QString& cardId) { return QStringLiteral("hero_card_closed_v1::") + cardId; }
}  // namespace hero_card_keys
