/*
 * Reads one integer from the current tier's map; a missing key also gives 0, and 1.5 is not
 * rounded.
 */
#include "app/services/adaptive/adaptive_table.h"

int AdaptiveTable::currentInt(const char* key) const {
    const Json& map = current();
    const auto it = map.find(key);
    return it != map.end() && it->is_number_integer() ? it->get<int>() : 0;
}
