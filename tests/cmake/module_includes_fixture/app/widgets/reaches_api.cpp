// A kit file that talks to the server itself: the include check must refuse it.
#include "app/api_service/api_service.h"
