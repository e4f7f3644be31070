/*
 * Declares lcSolutions so that including files share one logging category.
 */
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSolutions)
