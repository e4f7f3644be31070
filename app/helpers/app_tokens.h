#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QFont>
#include <QList>
#include <QMargins>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A text style: the font (family "Jost", falling back to "DM Sans"), its colour, line height as
// a multiple of the size, and OpenType features the painter should switch on.
struct APP_EXPORT TextStyle {
    QFont font;
    QColor color;
    double height = 1.3;
    QStringList fontFeatures;

    double size() const { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(); }
    // The line box in logical pixels (size × height).
    double lineHeight() const { return size() * height; }
    TextStyle withColor(const QColor& c) const { TextStyle s = *this; s.color = c; return s; }
    // The same style with figures of equal width (a page number, a count, a timer), so digits
    // stand in columns and a number that changes does not shift what follows it. Qt here cannot
    // switch on a font's "tnum" feature, so the family "Jost Tabular" (Jost whose digits are its
    // tabular figures, see scripts/make_tabular_font.py) leads the families; "tnum" is listed
    // as well for a painter that can apply it.
    TextStyle withTabularFigures() const;
};

// One shadow under a box: colour (with its opacity), offset, blur radius and spread.
struct APP_EXPORT BoxShadow {
    QColor color;
    QPointF offset;
    double blur = 0;
    double spread = 0;
    bool operator==(const BoxShadow&) const = default;
};

// How a card or panel is drawn: fill, uniform border, corner radius and shadows.
struct APP_EXPORT BoxDecoration {
    QColor fill;
    QColor borderColor;
    double borderWidth = 0;
    double radius = 0;
    QList<BoxShadow> shadows;
};

// One outline of a text field in one state.
struct APP_EXPORT OutlineBorder {
    QColor color;
    double width = 1;
    double radius = 12;
};

// The decoration of a text field; `prefix` and `suffix` are icon names of the icon font.
struct APP_EXPORT InputDecoration {
    QString hint;
    TextStyle hintStyle;
    QString label;
    std::optional<TextStyle> labelStyle;
    QString prefix;
    QString suffix;
    QColor fill;
    QMargins contentPadding;
    OutlineBorder enabledBorder;
    OutlineBorder focusedBorder;
    OutlineBorder errorBorder;
    OutlineBorder focusedErrorBorder;
};

// The colour, text-style, shadow and decoration tokens of the newer screens. Every token takes
// the calling widget (the build context) and answers for the brightness in force there; five
// colours follow the active skin, and shadows are off on low-tier devices and muting skins.
class APP_EXPORT AppTokens {
public:
    using Context = const QObject*;

    static bool isDark(Context context);

    // Colours.
    static QColor accent(Context c);
    static QColor accentSoft(Context c);
    // The light theme's deep blue in every theme and skin, for marks that keep that blue
    // whatever the accent is; white reads on it at 7.4:1, but on the dark theme's surfaces it
    // reads at 2.5:1 or less, too faint for a mark with no label of its own.
    static QColor deepBlue(Context c);
    // Text and icons drawn on an `accent` fill: white where it reads at 4.5:1 or better (the
    // light theme's deep blue), else the theme's deepest ink (the dark theme's light blue, and
    // any skin accent as light); follows the skin's accent.
    static QColor onAccent(Context c);
    // The contrast ratio of two colours, 1 … 21 (relative luminance, as accessibility checks
    // measure it).
    static double contrast(const QColor& a, const QColor& b);
    static QColor surface(Context c);
    static QColor surface2(Context c);
    static QColor surface3(Context c);
    static QColor scaffold(Context c);
    static QColor border(Context c);
    static QColor borderStrong(Context c);
    static QColor ink(Context c);
    static QColor ink2(Context c);
    // The older lecture player's own colours: its accent (#0048D0, #6C3FFF in the dark theme),
    // its grey (#595959, #B9BDCC), a hairline rule the same #D9D9D9 in both themes, the chapter
    // list's backdrop (light grey, #12141A) and the chapter number's circle (#91919F, or white,
    // at 10 %).
    static QColor lectureAccent(Context c);
    static QColor lectureGrey(Context c);
    static QColor hairline(Context c);
    static QColor chapterBackdrop(Context c);
    static QColor chapterCircle(Context c);
    static QColor muted(Context c);
    static QColor success(Context c);
    static QColor successSoft(Context c);
    static QColor warning(Context c);
    static QColor warningSoft(Context c);
    // Dark amber type and icons on a `warningSoft` strip (a light amber in the dark theme, where
    // the strip is a deep amber).
    static QColor warningInk(Context c);
    static QColor warningYellow(Context c);
    // The answer states of the classic exam in the colours its palette and submission sheet
    // give them, the same in both themes: marked without an answer blue (#2196F3), answered and
    // marked orange (#FFAB40), a guess brown (#795548).
    static QColor reviewBlue(Context c);
    static QColor reviewOrange(Context c);
    static QColor guessBrown(Context c);
    static QColor danger(Context c);
    static QColor dangerSoft(Context c);
    // The seven-colour palette of people without a picture, picked by `index` modulo 7; darker
    // in the dark theme (lightness x 0.85).
    static QColor avatar(int index, Context c);

    // Text styles.
    static TextStyle base(Context c, int weight, double size, std::optional<QColor> color = std::nullopt,
                          double height = 1.3, double letter = 0);
    static TextStyle displayLg(Context c);
    static TextStyle displayMd(Context c);
    static TextStyle titleLg(Context c);
    static TextStyle titleMd(Context c);
    static TextStyle titleSm(Context c);
    static TextStyle appBarTitle(Context c);
    static TextStyle appBarSubtitle(Context c);
    static TextStyle bodyLg(Context c);
    static TextStyle body(Context c);
    static TextStyle caption(Context c);
    static TextStyle overline(Context c);
    static TextStyle numeric(Context c, double size);

    // Shadows (possibly empty).
    static QList<BoxShadow> shadow1(Context c);
    static QList<BoxShadow> shadow2(Context c);
    static QList<BoxShadow> shadow3(Context c);

    // Decorations.
    static BoxDecoration cardDecoration(Context c);
    static BoxDecoration softCard(Context c);
    static InputDecoration inputDecoration(Context c, const QString& hint, const QString& label = {},
                                           const QString& prefix = {}, const QString& suffix = {});

    // Whether the device runs on the low performance tier; the device-tier service installs the
    // probe (until then no device counts as low tier).
    static void setLowTierProbe(std::function<bool()> probe);
    static bool isLowTier();

private:
    static bool shadowsOff();
};
