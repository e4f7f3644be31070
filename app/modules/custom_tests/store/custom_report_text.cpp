/*
 * Formats the figures of a custom attempt's report as display text. Each function takes the
 * optional report whole and handles its absence itself, so callers need no check of their own.
 * Marks come from JSON values, while percentages come from texts that are parsed first.
 */
#include "app/modules/custom_tests/store/custom_report_text.h"

#include <QDateTime>

#include "app/helpers/fmt.h"
#include <QLocale>
#include <cmath>

namespace custom_report_text {

namespace {
double reportNumber(const std::optional<Json>& v) {
    // Only a JSON number is read; any other type counts as 0.
    if (!v || !v->is_number()) return 0;
    return v->get<double>();
}
QString reportNumberText(const std::optional<Json>& v) {
    if (!v || v->is_null()) return QString();
    return json_kit::textForm(*v);
}
}  // namespace

QString marks(const std::optional<CustomTestReportByCategoryModel>& r) {
    if (!r || !r->mymark || reportNumber(r->mymark) < 0) return QStringLiteral("0");
    return reportNumberText(r->mymark);
}

QString total(const std::optional<CustomTestReportByCategoryModel>& r) { return r ? reportNumberText(r->mark) : QString(); }

QString percentage(const std::optional<CustomTestReportByCategoryModel>& r) {
    // ok starts false, so an absent report or percentage takes the same path as an unreadable
    // text: n becomes 0 and is formatted by pointPercent.
    bool ok = false;
    const double v = r && r->percentage ? r->percentage->trimmed().toDouble(&ok) : 0.0;
    const double n = ok ? v : 0.0;
    if (std::isnan(n) || n < 0) return QStringLiteral("0");
    return Fmt::pointPercent(n);
}

QString attemptLine(const std::optional<CustomTestReportByCategoryModel>& r) {
    QString date;
    if (r && r->Date) {
        const QDateTime when = QDateTime::fromString(*r->Date, Qt::ISODateWithMs);
        const QDateTime parsed = when.isValid() ? when : QDateTime::fromString(*r->Date, Qt::ISODate);
        // The English locale keeps the month name independent of the system language:
        // "2024-03-05T23:30:00" gives "05 Mar, 2024".
        if (parsed.isValid()) date = QLocale(QLocale::English).toString(parsed.date(), QStringLiteral("dd MMM, yyyy"));
    }
    const QString count = r && r->isAttemptcount ? QString::number(*r->isAttemptcount) : QString();
    return QStringLiteral("Attempt ") + count + QStringLiteral(" | ") + date;
}

QString roundAndFormatDouble(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return QStringLiteral("0");
    return Fmt::wholePercent(v);
}

}  // namespace custom_report_text
