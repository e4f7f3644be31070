#pragma once
#include <QCoroTask>
#include <QString>
#include <exception>

class InternetStore;

// The connectivity check a checkout store's action starts with: true when online. A monitor that
// cannot answer leaves the flag as it was (the failure is logged). False when the store is gone.
QCoro::Task<bool> storeOnline(InternetStore* store);

// An error's text for a store field or a log line.
inline QString checkoutErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }
