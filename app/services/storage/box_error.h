#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <stdexcept>

// A box operation that failed. `kind` tells a refusal that protects stored entries (the box was
// asked for in the other key state, or with another key) from a file that cannot be used.
class APP_EXPORT BoxError : public std::runtime_error {
public:
    enum class Kind {
        KeyStateMismatch,  // sealed on disk but opened without the key, or the reverse
        WrongKey,          // sealed with another key
        NoKey,             // a sealed box was asked for before a key is held
        Unreadable,        // not a box file, or damaged
        Storage,           // a read or write of the file failed
    };
    BoxError(Kind kind, const QString& message) : std::runtime_error(message.toStdString()), kind_(kind) {}
    Kind kind() const { return kind_; }
    // Refusals keep the file untouched; only an unreadable file may be set aside.
    bool isRefusal() const { return kind_ == Kind::KeyStateMismatch || kind_ == Kind::WrongKey || kind_ == Kind::NoKey; }

private:
    Kind kind_;
};
