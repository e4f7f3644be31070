/*
 * Keeps the one shared key in a function-local static, built on first call.
 */
#include "app/helpers/navigator_key.h"

NavigatorKey& appNavigatorKey() {
    static NavigatorKey key(QStringLiteral("appNavigator"));
    return key;
}
