/*
 * Turns contact details, colours, hours and window sizes into the values the auth views show or
 * test. The functions keep no state between calls, apart from two regular expressions compiled
 * once. The two error functions answer with an empty string when the input is accepted, so callers
 * test for emptiness. Unusable input leads to a fallback value rather than a failure.
 */
#include "app/modules/auth/view/auth_format.h"

#include <QRegularExpression>
#include <QWidget>

#include "app/helpers/contact_shapes.h"

namespace auth_format {

// Keeps the last three characters: 9876543210 becomes "+91 ***** **210".
QString maskPhone(const QString& phone) { return QStringLiteral("+91 ***** **") + (phone.size() < 3 ? phone : phone.right(3)); }

QString maskRegistrationPhone(const QString& text) {
    QString cleaned = text;
    cleaned.remove(QRegularExpression(QStringLiteral("[^0-9+]")));
    // With fewer than four characters left there is nothing to mask by, so the text comes back as
    // typed.
    if (cleaned.size() < 4) return text;
    const QString last = cleaned.right(4);
    // A leading plus keeps its first two digits as the country code, so "+919876543210" gives "+91
    // •••••• 3210".
    if (cleaned.startsWith(QLatin1Char('+'))) return cleaned.left(3) + QStringLiteral(" •••••• ") + last;
    return QStringLiteral("+91 •••••• ") + last;
}

QString maskEmail(const QString& email) {
    const int at = email.indexOf(QLatin1Char('@'));
    if (at < 0) return email;
    const QString local = email.left(at);
    if (local.size() <= 3) return email;
    const QString rest = email.mid(at + 1);
    const int second = rest.indexOf(QLatin1Char('@'));
    // Whatever follows a second @ is dropped: "student@a@b" becomes "stu•••••@a".
    return local.left(3) + QStringLiteral("•••••@") + (second < 0 ? rest : rest.left(second));
}

QString phoneError(const QString& phone) {
    // Checks which characters occur, not how many; a plus is accepted only at the start and before
    // a digit.
    static const QRegularExpression pattern(QStringLiteral("^(\\+[0-9])?[-\\s\\./0-9]*$"));
    if (phone.isEmpty()) return QStringLiteral("Please enter a mobile number.");
    if (!pattern.match(phone).hasMatch()) return QStringLiteral("Please enter a valid mobile number");
    return {};
}

bool isEmail(const QString& text) { return contact_shapes::isEmailAddress(text); }

QString emailError(const QString& email) {
    if (email.isEmpty()) return QStringLiteral("Please enter an email address.");
    if (!isEmail(email)) return QStringLiteral("Please enter a valid email address.");
    return {};
}

std::optional<Prefill> splitPrefill(const QString& prefill) {
    const QString value = prefill.trimmed();
    if (value.isEmpty()) return std::nullopt;
    if (value.contains(QLatin1Char('@'))) return Prefill{value, QString()};
    QString digits;
    for (const QChar c : value)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    // The length test protects ten-digit numbers that begin with 91: 9123456789 stays whole, while
    // 919876543210 loses its prefix.
    if (digits.startsWith(QLatin1String("91")) && digits.size() > 10) digits = digits.mid(2);
    return Prefill{QString(), digits};
}

QString greetingForHour(int hour) {
    // Tests run in ascending order, so each one only needs an upper bound.
    if (hour < 5) return QStringLiteral("Burning the midnight oil?");
    if (hour < 12) return QStringLiteral("Good morning");
    if (hour < 17) return QStringLiteral("Good afternoon");
    if (hour < 21) return QStringLiteral("Good evening");
    return QStringLiteral("Studying late tonight?");
}

bool isTabletRatio(int width, int height) {
    if (height <= 0) return false;
    const double ratio = double(width) / double(height);
    // Near-square windows count as tablets: 1000 by 900 gives 1.11 and passes, 1920 by 1080 gives
    // 1.78 and does not.
    return ratio > 0.7 && ratio < 1.3;
}

bool isTablet(const QWidget* context) {
    // Without a widget the answer is false, which makes the device type "Windows".
    const QWidget* window = context ? context->window() : nullptr;
    return window && isTabletRatio(window->width(), window->height());
}

QString deviceType(const QWidget* context) { return isTablet(context) ? QStringLiteral("tab") : QStringLiteral("Windows"); }

QColor parseHex(const QString& text) {
    QString hex = text;
    hex.remove(QLatin1Char('#'));
    hex = hex.trimmed();
    // Digits only: the number parser would also take a sign, a "0x" or a space before them.
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9A-Fa-f]+$"));
    if (!digitsOnly.match(hex).hasMatch()) return QColor(Qt::white);
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    if (!ok) return QColor(Qt::white);
    // Six digits carry no alpha, so full opacity is added; eight digits are read with alpha first.
    if (hex.size() == 6) return QColor::fromRgba(0xFF000000u | value);
    if (hex.size() == 8) return QColor::fromRgba(value);
    return QColor(Qt::white);
}

// Pads 5 to "05", turns negatives into "00" and leaves 125 at three digits.
QString twoDigits(int seconds) { return QStringLiteral("%1").arg(qMax(0, seconds), 2, 10, QLatin1Char('0')); }

}  // namespace auth_format
