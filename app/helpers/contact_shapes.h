#pragma once
#include "app/core/app_export.h"
#include <QString>

// The accepted shapes of an account's contacts, shared by every form that takes one: an e-mail
// address (a name of letters, digits, "_", "-" and ".", an "@", dot-separated labels and a last
// label of two to four characters) and a ten-digit mobile number.
namespace contact_shapes {

APP_EXPORT bool isEmailAddress(const QString& text);
APP_EXPORT bool isMobileNumber(const QString& text);

}  // namespace contact_shapes
