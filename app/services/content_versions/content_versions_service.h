#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>

#include "app/models/json_kit.h"
#include "app/services/content_versions/module_delta.h"

// Compares the content module versions this device holds ("content_versions.local_v1", module
// → version) with the server's ("/content-versions/diff") and reports which modules changed.
class APP_EXPORT ContentVersionsService {
public:
    static constexpr const char* kLocalKey = "content_versions.local_v1";

    static ContentVersionsService& instance();

    // The local versions as an object of integers; entries that are not numbers are dropped;
    // anything unreadable gives the empty object.
    QCoro::Task<Json> getLocal();
    // The modules of the reply, in its order; the empty list on any failure.
    QCoro::Task<QList<ModuleDelta>> fetchDiff();
    // The start-up check: fetches the diff and logs every module with a delta.
    QCoro::Task<void> logDeltas();

private:
    ContentVersionsService() = default;
};
