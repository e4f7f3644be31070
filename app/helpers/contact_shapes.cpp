/*
 * Tests each text against an anchored pattern built once, on the first call, so an empty text or
 * one padded with spaces is rejected.
 */
#include "app/helpers/contact_shapes.h"

#include <QRegularExpression>

namespace contact_shapes {

bool isEmailAddress(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[\\w\\-\\.]+@([\\w\\-]+\\.)+[\\w\\-]{2,4}$"));
    return pattern.match(text).hasMatch();
}

bool isMobileNumber(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{10}$"));
    return pattern.match(text).hasMatch();
}

}  // namespace contact_shapes
