#pragma once
#include "app/core/app_export.h"
// The home screen's banner reply with this reply family's own error record.
#include "app/models/json_kit.h"

namespace get_offers_model {

// A banner of the upper row; a tap opens its link outside the app.
struct APP_EXPORT UpperBanner {
    std::optional<QString> upperbannerUrl;  // the link a tap opens
    std::optional<QString> upperbannerImg;  // image path; its last segment names the file
    std::optional<QString> sId;

    static UpperBanner fromJson(const Json& json);
    Json toJson() const;
};

// A banner tile of the lower row; a tap opens its link outside the app.
struct APP_EXPORT LowerBanner {
    std::optional<QString> lowerbannerUrl;  // the link a tap opens
    std::optional<QString> lowerbannerImg;  // image path; its last segment names the file
    std::optional<QString> sId;

    static LowerBanner fromJson(const Json& json);
    Json toJson() const;
};

// The error record of the banner reply.
struct APP_EXPORT ErrorModel {
    Json code;  // number or text, as received
    std::optional<QString> message;
    std::optional<Json> params;

    static ErrorModel fromJson(const Json& json);
    Json toJson() const;
};

// The home screen's offer banners, or the server's error record.
struct APP_EXPORT GetOffersModel {
    std::optional<QList<UpperBanner>> upperbanner;
    std::optional<QList<LowerBanner>> lowerbanner;
    std::optional<QString> sId;
    std::optional<QString> offer;
    std::optional<QString> offerUrl;
    std::optional<QString> createdAt;
    std::optional<ErrorModel> err;

    static GetOffersModel fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace get_offers_model
