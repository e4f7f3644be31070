#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

class DeepLinkRouter;

// The link of a push message: "deep_link" (or "deepLink"), or the thread of a discussion push
// ("mcq_display_id"). A push the student opened is routed; one that arrives while the program
// is in use navigates only when it says "deep_link_open_in_foreground" ("true" or "1").
class APP_EXPORT PushDeepLinkHandler {
public:
    explicit PushDeepLinkHandler(DeepLinkRouter& router) : router_(router) {}

    // True when the link was handed to the router.
    bool handle(const Json& data, bool tapped) const;
    // The message's link text, or "" when it has none.
    static QString linkOf(const Json& data);
    // Whether a push that was not tapped asks to be followed all the same.
    static bool opensInForeground(const Json& data);

private:
    DeepLinkRouter& router_;
};
