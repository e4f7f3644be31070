#pragma once
// JSON values as route arguments and back (route arguments travel as QVariant maps and lists).
#include <QVariant>

#include "app/models/json_kit.h"

namespace shop_variant {

QVariant fromJson(const Json& value);
Json toJson(const QVariant& value);

}  // namespace shop_variant
