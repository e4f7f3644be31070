#pragma once
// The value type of the catalogue stores' search results, which nothing fills.
#include "app/models/json_kit.h"

// No reply is read into this record, so it has no members and no reader; it answers toJson like
// every model, with an empty map.
struct SearchedDataModel {
    Json toJson() const { return Json::object(); }
};
