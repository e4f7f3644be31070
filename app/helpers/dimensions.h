#pragma once
#include "app/core/app_export.h"

// Font sizes chosen by window width: the large value from 1300 logical pixels on. The width is
// read from the app navigator's view on every call (0 before the navigator exists).
class APP_EXPORT Dimensions {
public:
    static double navigatorWidth();

    static double fontSizeExtraSmall();
    static double cardBadge();
    static double fontSizeSmall();
    static double cardSubtitle();
    static double fontSizeSmallLarge();
    static double fontSizeDefault();
    static double fontSizeDefaultLarge();
    static double fontSizeLarge();
    static double fontSizeExLarge();
    static double fontSizeExtraLarge();
    static double fontSizeExtraExtraLarge();
    static double fontSizeSmallOverLarge();
    static double fontSizeDefaultOverLarge();
    static double fontSizeOverLarge();

private:
    static double bySize(double small, double large);
};
