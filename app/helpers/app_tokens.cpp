/*
 * Answers each request for a colour, text style, shadow or decoration by working it out afresh for
 * the given context. Colours pick a light or dark literal, and some first ask the active skin;
 * text styles all pass through one builder that applies the text scale; decorations are put
 * together from the other tokens. The only state changed at run time here is the low-tier probe,
 * which together with the skin decides whether shadows exist. Since results are not cached, a
 * caller that stores one must ask again when theme, skin or scale changes.
 */
#include "app/helpers/app_tokens.h"

#include <algorithm>
#include <cmath>

#include "app/helpers/app_skin_service.h"
#include "app/helpers/theme_context.h"

namespace {

// The function object lives inside the function, so it is built on first use and exists even if a
// probe is installed during static initialisation. The setter and the reader share it through the
// returned reference.
std::function<bool()>& lowTierProbe() {
    static std::function<bool()> probe;
    return probe;
}

// Literals are 0xAARRGGBB and the alpha byte counts: 0x1A91919F is drawn at 26/255, about 10 %.
// The plain QColor constructor would drop that alpha, and a literal written here without its
// leading FF would be fully transparent.
QColor argbAppTokens(quint32 v) { return QColor::fromRgba(v); }

// For tokens that no skin can change. The light value comes before the dark one, as in every
// helper here that takes such a pair.
QColor byBrightness(AppTokens::Context c, quint32 light, quint32 dark) {
    return argbAppTokens(AppTokens::isDark(c) ? dark : light);
}

using SkinField = std::optional<QColor> (*)(AppSkin, bool);

// A skinned token: the active skin's colour for this brightness when its palette sets one.
QColor skinned(AppTokens::Context c, SkinField field, quint32 light, quint32 dark) {
    const bool dark_ = AppTokens::isDark(c);
    // The skin is asked with the brightness, so it can answer differently for light and dark. An
    // empty answer means the skin leaves this token alone, and the literals apply.
    if (const auto fromSkin = field(AppSkinService::skinNotifier().value(), dark_)) return *fromSkin;
    return argbAppTokens(dark_ ? dark : light);
}

QColor blackAt(double opacity) {
    QColor c(0, 0, 0);
    // Rounds instead of cutting off: an opacity of 0.05 gives 12.75 and so alpha 13, not 12.
    c.setAlpha(int(std::lround(255.0 * opacity)));
    return c;
}

// Shadows fall straight down and have no spread. The dark opacities passed in are far higher than
// the light ones, because black hardly shows on a dark surface.
BoxShadow shadow(AppTokens::Context c, double lightOpacity, double darkOpacity, double dy, double blur) {
    return BoxShadow{blackAt(AppTokens::isDark(c) ? darkOpacity : lightOpacity), QPointF(0, dy), blur, 0};
}

// Qt 6 font weights use the same scale as the numbers passed in, so a cast is enough once the
// value is held within 100 to 900.
QFont::Weight qtWeight(int weight) { return QFont::Weight(std::clamp(weight, 100, 900)); }

}  // namespace

bool AppTokens::isDark(Context context) { return theme_context::isDark(context); }

QColor AppTokens::accent(Context c) { return skinned(c, &AppSkinService::accent, 0xFF0048D0, 0xFF6FA4FF); }
QColor AppTokens::deepBlue(Context) { return argbAppTokens(0xFF0048D0); }
QColor AppTokens::accentSoft(Context c) { return skinned(c, &AppSkinService::accentSoft, 0xFFE6EEFF, 0xFF0D1B3D); }
namespace {
// Undoes the sRGB curve for each channel before weighting them, since the stored values are not
// proportional to light. The weights add up to 1, so black gives 0 and white gives 1. Alpha is
// ignored: a see-through colour is measured as if it were opaque.
double relativeLuminance(const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
}  // namespace

// The lighter colour goes on top, so the order of the arguments does not matter. The 0.05 keeps
// the divisor above zero for black: white on black is 1.05 / 0.05 = 21, and a colour on itself is
// 1.
double AppTokens::contrast(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// White on the default dark accent #6FA4FF reaches only about 2.5:1 while the deep ink reaches
// about 7.8:1, so the ink is returned.
QColor AppTokens::onAccent(Context c) {
    const QColor fill = accent(c);
    const QColor white(Qt::white);
    if (contrast(white, fill) >= 4.5) return white;
    const QColor deep(0xFF0B0C10);  // the dark theme's scaffold
    // Missing the limit does not mean that white loses: on an accent where it reads between about
    // 4.42 and 4.5 it still beats the deep ink, so the two are compared.
    return contrast(deep, fill) > contrast(white, fill) ? deep : white;
}

QColor AppTokens::surface(Context c) { return skinned(c, &AppSkinService::surface, 0xFFFFFFFF, 0xFF12141A); }
QColor AppTokens::surface2(Context c) { return byBrightness(c, 0xFFF6F7FA, 0xFF1A1D25); }
QColor AppTokens::surface3(Context c) { return byBrightness(c, 0xFFEDEFF4, 0xFF24283A); }
QColor AppTokens::scaffold(Context c) { return skinned(c, &AppSkinService::scaffold, 0xFFF8F9FC, 0xFF0B0C10); }
QColor AppTokens::border(Context c) { return skinned(c, &AppSkinService::border, 0xFFE6E8EE, 0xFF1F232D); }
QColor AppTokens::borderStrong(Context c) { return byBrightness(c, 0xFFD2D6E0, 0xFF2F3444); }
QColor AppTokens::ink(Context c) { return byBrightness(c, 0xFF0A0D14, 0xFFF5F6FA); }
QColor AppTokens::ink2(Context c) { return byBrightness(c, 0xFF3C4257, 0xFFB9BDCC); }
QColor AppTokens::lectureAccent(Context c) { return byBrightness(c, 0xFF0048D0, 0xFF6C3FFF); }
QColor AppTokens::lectureGrey(Context c) { return byBrightness(c, 0xFF595959, 0xFFB9BDCC); }
QColor AppTokens::hairline(Context) { return argbAppTokens(0xFFD9D9D9); }
QColor AppTokens::chapterBackdrop(Context c) { return byBrightness(c, 0xFFEEEEEE, 0xFF12141A); }
QColor AppTokens::chapterCircle(Context c) { return byBrightness(c, 0x1A91919F, 0x1AFFFFFF); }
QColor AppTokens::muted(Context c) { return byBrightness(c, 0xFF7D8398, 0xFF757A90); }
QColor AppTokens::success(Context c) { return byBrightness(c, 0xFF33AD48, 0xFF5FD476); }
QColor AppTokens::successSoft(Context c) { return byBrightness(c, 0xFFE8F7EB, 0xFF0F2E17); }
QColor AppTokens::warning(Context c) { return byBrightness(c, 0xFFE89B20, 0xFFF4B954); }
QColor AppTokens::warningSoft(Context c) { return byBrightness(c, 0xFFFDF3E0, 0xFF33260A); }
QColor AppTokens::warningInk(Context c) { return byBrightness(c, 0xFF8A5300, 0xFFF6C56E); }
QColor AppTokens::warningYellow(Context c) { return byBrightness(c, 0xFFE0B000, 0xFFFFDB57); }
QColor AppTokens::reviewBlue(Context) { return argbAppTokens(0xFF2196F3); }
QColor AppTokens::reviewOrange(Context) { return argbAppTokens(0xFFFFAB40); }
QColor AppTokens::guessBrown(Context) { return argbAppTokens(0xFF795548); }
QColor AppTokens::danger(Context c) { return byBrightness(c, 0xFFE23B3B, 0xFFFF6E6E); }
QColor AppTokens::dangerSoft(Context c) { return byBrightness(c, 0xFFFDECEC, 0xFF36141B); }

QColor AppTokens::avatar(int index, Context c) {
    static constexpr quint32 palette[7] = {0xFFEF6C57, 0xFFD97706, 0xFF059669, 0xFF2563EB, 0xFF7C3AED, 0xFF0891B2, 0xFFDB2777};
    // The remainder in C++ keeps the sign of the index, so 7 is added and the remainder taken
    // again: -1 becomes 6, the last colour, and 7 becomes 0.
    QColor colour = argbAppTokens(palette[((index % 7) + 7) % 7]);
    if (!isDark(c)) return colour;
    float h = 0, s = 0, l = 0, a = 0;
    // Only the lightness changes, so a person keeps the same hue in both themes: #2563EB goes from
    // a lightness of about 0.53 to 0.45.
    colour.getHslF(&h, &s, &l, &a);
    return QColor::fromHslF(h, s, std::clamp(l * 0.85f, 0.0f, 1.0f), a);
}

// The one place where text styles are made, so a change of family or scaling here reaches all of
// them. Without a colour the style takes the ink of the context. The pixel size is rounded, 11 at
// scale 1.25 giving 14, and held at 1 or more because Qt rejects a pixel size of zero.
TextStyle AppTokens::base(Context c, int weight, double size, std::optional<QColor> color, double height,
                          double letter) {
    QFont font;
    font.setFamilies({QStringLiteral("Jost"), QStringLiteral("DM Sans")});
    font.setWeight(qtWeight(weight));
    // Sizes are logical pixels scaled by the text scale in force at the context.
    font.setPixelSize(std::max(1, int(std::lround(size * theme_context::textScale(c)))));
    // The spacing is in pixels and is not multiplied by the text scale, so it weighs less on
    // enlarged text.
    font.setLetterSpacing(QFont::AbsoluteSpacing, letter);
    font.setHintingPreference(QFont::PreferNoHinting);
    // QFont has no line height, so the multiplier travels beside the font and the code that lays
    // out the text has to apply it.
    return TextStyle{font, color.value_or(ink(c)), height, {}};
}

TextStyle AppTokens::displayLg(Context c) { return base(c, 800, 34, std::nullopt, 1.15, -0.5); }
TextStyle AppTokens::displayMd(Context c) { return base(c, 700, 28, std::nullopt, 1.18, -0.4); }
TextStyle AppTokens::titleLg(Context c) { return base(c, 700, 22, std::nullopt, 1.3, -0.3); }
TextStyle AppTokens::titleMd(Context c) { return base(c, 700, 18, std::nullopt, 1.3, -0.2); }
TextStyle AppTokens::titleSm(Context c) { return base(c, 600, 15, std::nullopt, 1.3, -0.1); }
TextStyle AppTokens::appBarTitle(Context c) { return base(c, 700, 16, std::nullopt, 1.3, -0.2); }
TextStyle AppTokens::appBarSubtitle(Context c) { return base(c, 500, 11, muted(c), 1.3, 0.3); }
TextStyle AppTokens::bodyLg(Context c) { return base(c, 500, 16, std::nullopt, 1.45); }
TextStyle AppTokens::body(Context c) { return base(c, 500, 14, ink2(c), 1.45); }
TextStyle AppTokens::caption(Context c) { return base(c, 500, 12, muted(c), 1.4); }

TextStyle AppTokens::overline(Context c) {
    TextStyle s = base(c, 700, 11, muted(c), 1.3, 0.8);
    // The font itself is not told about this feature; it takes effect only where a painter reads
    // the list.
    s.fontFeatures = {QStringLiteral("ss01")};
    return s;
}

TextStyle TextStyle::withTabularFigures() const {
    TextStyle s = *this;
    static const QString tabular = QStringLiteral("Jost Tabular");
    QStringList families = s.font.families();
    // The list is about to replace the font's families, so a font without one first contributes
    // its single family; otherwise that family would be lost as a fallback.
    if (families.isEmpty()) families << s.font.family();
    // The tabular family must come first because Qt takes the first family that has the glyph. The
    // checks here and for the feature make a second call change nothing.
    if (!families.contains(tabular)) families.prepend(tabular);
    s.font.setFamilies(families);
    if (!s.fontFeatures.contains(QStringLiteral("tnum"))) s.fontFeatures << QStringLiteral("tnum");
    return s;
}

TextStyle AppTokens::numeric(Context c, double size) { return base(c, 700, size).withTabularFigures(); }

void AppTokens::setLowTierProbe(std::function<bool()> probe) { lowTierProbe() = std::move(probe); }
// An empty std::function throws when called, so it is tested first. An installed probe runs on
// every call, also for each shadow token, so it should be quick.
bool AppTokens::isLowTier() { return lowTierProbe() && lowTierProbe()(); }

bool AppTokens::shadowsOff() {
    return isLowTier() || AppSkinService::muteShadows(AppSkinService::skinNotifier().value());
}

QList<BoxShadow> AppTokens::shadow1(Context c) {
    if (shadowsOff()) return {};
    return {shadow(c, 0.05, 0.55, 2, 6)};
}

// Two layers, a wide soft one and a tight one close to the edge. An empty list is a valid answer
// and means no shadow.
QList<BoxShadow> AppTokens::shadow2(Context c) {
    if (shadowsOff()) return {};
    return {shadow(c, 0.07, 0.6, 10, 28), shadow(c, 0.04, 0.35, 2, 6)};
}

QList<BoxShadow> AppTokens::shadow3(Context c) {
    if (shadowsOff()) return {};
    return {shadow(c, 0.12, 0.7, 24, 60), shadow(c, 0.06, 0.45, 4, 10)};
}

// The values follow the field order of BoxDecoration: fill, border colour, border width, radius,
// shadows. The border stays when shadows are off, so the card keeps an edge.
BoxDecoration AppTokens::cardDecoration(Context c) { return {surface(c), border(c), 1, 16, shadow1(c)}; }

BoxDecoration AppTokens::softCard(Context c) { return {surface2(c), border(c), 1, 12, {}}; }

InputDecoration AppTokens::inputDecoration(Context c, const QString& hint, const QString& label,
                                           const QString& prefix, const QString& suffix) {
    InputDecoration d;
    d.hint = hint;
    d.hintStyle = body(c).withColor(muted(c));
    d.label = label;
    // Without a label the style stays empty, so a reader must test the optional before using it.
    if (!label.isEmpty()) d.labelStyle = overline(c);
    d.prefix = prefix;
    d.suffix = suffix;
    d.fill = surface(c);
    // One padding serves all four border states, while the border grows from 1 to 2 px on focus.
    // Layout that added the border width to it would move the text by a pixel.
    d.contentPadding = QMargins(14, 13, 14, 13);
    d.enabledBorder = {border(c), 1, 12};
    d.focusedBorder = {accent(c), 2, 12};
    d.errorBorder = {danger(c), 1, 12};
    d.focusedErrorBorder = {danger(c), 2, 12};
    return d;
}
