#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QString>
#include <optional>

class QWidget;

// The small rules the sign-in screens share: masking an address for display, the accepted
// shapes of a number and an e-mail address, the greeting, the window-shape test and the splash
// colour.
namespace auth_format {

// "+91 ***** **" and the last three characters of the number (all of it when shorter).
APP_EXPORT QString maskPhone(const QString& phone);
// The registration code screen's number: only digits and "+" count; fewer than 4 leave the
// text unchanged; else "+91 •••••• " (or the first 3 characters when it starts with "+") and the
// last 4.
APP_EXPORT QString maskRegistrationPhone(const QString& text);
// "abc•••••@domain" when the part before "@" is longer than three characters, else unchanged.
APP_EXPORT QString maskEmail(const QString& email);
// Empty → "Please enter a mobile number."; a wrong shape → "Please enter a valid mobile number";
// else empty (accepted).
APP_EXPORT QString phoneError(const QString& phone);
// Empty → "Please enter an email address."; a wrong shape → "Please enter a valid email address.".
APP_EXPORT QString emailError(const QString& email);
APP_EXPORT bool isEmail(const QString& text);
// By the local hour: "Burning the midnight oil?" (0–4), "Good morning" (5–11), "Good afternoon"
// (12–16), "Good evening" (17–20), "Studying late tonight?" (21–23).
APP_EXPORT QString greetingForHour(int hour);
// A near-square window (width ÷ height strictly between 0.7 and 1.3) counts as a tablet.
APP_EXPORT bool isTabletRatio(int width, int height);
APP_EXPORT bool isTablet(const QWidget* context);
// The device type sent with a code check: "tab" for a near-square window, else "Windows".
APP_EXPORT QString deviceType(const QWidget* context);
// "#RRGGBB" (opaque) or "#AARRGGBB"; any other text gives white.
APP_EXPORT QColor parseHex(const QString& text);
// What a sign-in screen hands a registration form as "prefill": an address (it has an "@") goes
// to the e-mail field unchanged, anything else to the mobile field as its digits, without a
// leading "91" when more than ten remain. Nothing for a text of only spaces.
struct APP_EXPORT Prefill {
    QString email;
    QString mobile;
};
APP_EXPORT std::optional<Prefill> splitPrefill(const QString& prefill);
// How long the forms show the "we've filled in" banner.
constexpr int kPrefillBannerMs = 8000;
// "07" for 7: the resend countdown.
APP_EXPORT QString twoDigits(int seconds);

}  // namespace auth_format
