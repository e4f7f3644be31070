// A kit file that reads a store: the include check must refuse it.
#include "app/services/storage/box_store.h"
