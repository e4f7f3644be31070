#pragma once
#include <QLoggingCategory>

// Every line of the timed challenges goes to the debug log under "qR2d0".
Q_DECLARE_LOGGING_CATEGORY(lcChallenge)
