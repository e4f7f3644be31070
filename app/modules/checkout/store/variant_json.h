#pragma once
#include <QVariant>

#include "app/models/json_kit.h"

// Route arguments arrive as QVariant values; the checkout keeps book maps as JSON.
Json jsonFromVariant(const QVariant& value);
QVariant variantFromJson(const Json& value);
