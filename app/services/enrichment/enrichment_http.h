#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QStringList>

#include "app/models/json_kit.h"

// Small pieces the lecture and notes enrichment clients share.
namespace enrichment_http {

// A query value percent-encoded as a URI query component (UTF-8, a space as "+").
APP_EXPORT QString queryValue(const QString& value);
// Exactly 24 hexadecimal digits: the only content ids the server's by-id routes accept.
APP_EXPORT bool isObjectId(const QString& id);
// The keys of a JSON object, for log lines about payloads that could not be read.
APP_EXPORT QString keysOf(const Json& object);

}  // namespace enrichment_http
