#pragma once
#include <QString>

#include "app/models/get_all_user_order_model.h"

namespace order_history_texts {

// "21st March" and "2nd April 2024": the date as parsed, the day with its English ordinal.
QString orderFormatDate(const QString& isoText);
QString formatDate(const QString& isoText);
// "st", "nd", "rd" or "th" for a day of the month.
QString ordinal(int day);
// Building, landmark, city, state and PIN code joined by ", ".
QString addressLine(const GetAllUserOrderModel& order);
// "Order delivered on …" only for the status "Completed" as written, else "Order Pending".
QString deliveryLine(const GetAllUserOrderModel& order);

}  // namespace order_history_texts
