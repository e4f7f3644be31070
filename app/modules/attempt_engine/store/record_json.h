#pragma once
#include "app/core/app_export.h"
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/attempt_engine/store/iso_instant.h"

// Reading and writing the pieces the attempt records share.
namespace record_json {

// A moment as ISO-8601 text, or null.
APP_EXPORT Json instant(const std::optional<IsoInstant>& at);
// A moment from text under `key`; none when absent, not text, or no date-time.
APP_EXPORT std::optional<IsoInstant> instantAt(const Json& object, const char* key);
// A list as texts, each element in its text form; throws json_kit::ModelReadError on a value
// that is no list (absent or null: empty).
APP_EXPORT QStringList textForms(const Json& object, const char* key);
// Texts as a JSON array.
APP_EXPORT Json texts(const QStringList& list);

}  // namespace record_json
