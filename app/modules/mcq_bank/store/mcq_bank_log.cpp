/*
 * Defines the category once; Qt logging rules can switch "app.mcq_bank" by name.
 */
#include "app/modules/mcq_bank/store/mcq_bank_log.h"

Q_LOGGING_CATEGORY(lcMcqBank, "app.mcq_bank")
