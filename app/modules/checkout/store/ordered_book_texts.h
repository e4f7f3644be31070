#pragma once
#include <QDateTime>
#include <QString>

#include "app/modules/checkout/store/checkout_records.h"

namespace ordered_book_texts {

enum class Pill { done, moving, neutral };
// The status pill's look, by the status lower-cased.
Pill pillOf(const QString& status);
// Only a completed order may be returned.
bool canReturn(const QString& status);
// "7 Mar" (the date as parsed, no zone change).
QString shortDate(const QDateTime& when);
// price + delivery − discount, absent amounts as 0.
qint64 total(const OrderedBookModel& book);
// The share link opens only when it is http, https or whatsapp.
bool shareLinkAllowed(const QString& link);
// Columns of the card grid for a window width: 3 above 1200, 2 above 600, else 1.
int columnsFor(int width);

}  // namespace ordered_book_texts
