// A kit file that reaches the shell above it: the include check must refuse it.
#include "app/shell/navigator.h"
