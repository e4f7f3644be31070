/*
 * Each size is a pair of values handed to bySize, which picks one by the navigator's current
 * width. The result is a plain number, so a caller must ask again after a resize to get the other
 * value.
 */
#include "app/helpers/dimensions.h"

#include "app/helpers/navigator_key.h"
#include "app/helpers/theme_context.h"

double Dimensions::navigatorWidth() {
    QObject* context = appNavigatorKey().currentContext();
    // Without a context the width is 0, which selects the small sizes.
    return context ? theme_context::viewWidth(context) : 0.0;
}

// The limit itself counts as large: 1299 gives the small value, 1300 the large one.
double Dimensions::bySize(double small, double large) { return navigatorWidth() >= 1300 ? large : small; }

double Dimensions::fontSizeExtraSmall() { return bySize(10, 14); }
double Dimensions::cardBadge() { return bySize(11, 14); }
double Dimensions::fontSizeSmall() { return bySize(12, 16); }
double Dimensions::cardSubtitle() { return fontSizeSmall(); }
double Dimensions::fontSizeSmallLarge() { return bySize(13, 17); }
double Dimensions::fontSizeDefault() { return bySize(14, 18); }
double Dimensions::fontSizeDefaultLarge() { return bySize(15, 19); }
double Dimensions::fontSizeLarge() { return bySize(16, 20); }
double Dimensions::fontSizeExLarge() { return bySize(17, 21); }
double Dimensions::fontSizeExtraLarge() { return bySize(18, 23); }
double Dimensions::fontSizeExtraExtraLarge() { return bySize(20, 25); }
double Dimensions::fontSizeSmallOverLarge() { return bySize(22, 27); }
double Dimensions::fontSizeDefaultOverLarge() { return bySize(23, 28); }
// Shares its large value with fontSizeDefaultOverLarge, so the two differ only below the limit.
double Dimensions::fontSizeOverLarge() { return bySize(24, 28); }
