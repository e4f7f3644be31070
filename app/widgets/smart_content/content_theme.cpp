/*
 * Resolves the design tokens at one place in the object tree into a plain value, so a theme
 * already taken does not follow later changes. The badge and prose looks keep their defaults for
 * the caller to fill in.
 */
#include "app/widgets/smart_content/content_theme.h"

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"

ContentTheme ContentTheme::at(const QObject* context, Path path, double fontSize, bool primaryInk) {
    ContentTheme t;
    t.path = path;
    t.fontSize = fontSize * theme_context::textScale(context);
    // A multiple of the font size: 1.7 for stems, 1.55 for Markdown, 1.5 for HTML and plain text.
    t.lineHeight = path == Path::html ? 1.5 : path == Path::stem ? 1.7 : path == Path::markdown ? 1.55 : 1.5;
    t.dark = AppTokens::isDark(context);
    t.family = AppTokens::body(context).font.family();
    t.ink = AppTokens::ink(context);
    t.ink2 = AppTokens::ink2(context);
    t.primary = primaryInk ? t.ink : t.ink2;
    t.muted = AppTokens::muted(context);
    t.accent = AppTokens::accent(context);
    t.surface = AppTokens::surface(context);
    t.surface2 = AppTokens::surface2(context);
    t.border = AppTokens::border(context);
    return t;
}
