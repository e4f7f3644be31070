/*
 * Registers Json on the first call; later calls return the kept id.
 */
#include "tests/support/test_metatypes.h"

int testJsonMetaTypeId() {
    static const int id = qRegisterMetaType<Json>("Json");
    return id;
}
