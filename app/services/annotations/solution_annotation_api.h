#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <optional>

#include "app/services/annotations/solution_annotation_bundle.h"
#include "app/services/platform/platform_http.h"

namespace solution_annotation {

// The two requests of a bundle: one GET reads it, one PUT writes it whole (gzip above 10 KiB).
class APP_EXPORT SolutionAnnotationApi {
public:
    explicit SolutionAnnotationApi(PlatformHttp http = PlatformHttp()) : http_(std::move(http)) {}

    // The load address; the three values are percent-encoded.
    static QString loadPath(const BundleAddress& address);
    // The bundle of a 200 reply whose "success" is true; nothing on any other status, envelope,
    // a body that is not JSON, an unreadable bundle, a time-out or a connection failure.
    QCoro::Task<std::optional<AnnotationBundle>> load(BundleAddress address) const;
    // True on a 2xx reply; false on anything else and when no token is stored (nothing sent).
    QCoro::Task<bool> save(BundleAddress address, Json bundle) const;
    QString token() const { return http_.token(); }

private:
    PlatformHttp http_;
};

}  // namespace solution_annotation
