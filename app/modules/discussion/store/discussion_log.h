#pragma once
#include <QLoggingCategory>

// The discussion's debug lines (thread loads, AI answer tracking).
Q_DECLARE_LOGGING_CATEGORY(lcDiscussion)
