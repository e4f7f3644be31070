#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QCoroTask>
#include <optional>

// The sign-in token as the services send it ("Authorization" exactly as stored, no scheme
// word): the token store's memory copy, else the credential store. Nothing when none is stored
// or the store cannot be read.
class APP_EXPORT SignInToken {
public:
    static QCoro::Task<std::optional<QString>> read();
};
