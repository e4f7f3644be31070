#pragma once
#include <QVariant>

#include "app/models/json_kit.h"

// A JSON value as the route arguments carry it (maps, lists, texts, numbers, booleans): the
// player reads its list arguments from this form.
namespace json_variant {
QVariant of(const Json& value);
}
