#pragma once
#include "app/core/app_export.h"

#include "app/helpers/app_tokens.h"

class QObject;

// The fixed-width caption the debug screens show URLs, keys and routes in.
namespace debug_view_parts {

APP_EXPORT TextStyle mono(const QObject* context);

}  // namespace debug_view_parts
