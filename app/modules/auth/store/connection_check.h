#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>

class InternetStore;

// The connectivity check every store action starts with: true when the machine is online. A
// monitor that cannot answer says nothing about the connection, so the store's flag stays as it
// was (the failure is logged).
APP_EXPORT QCoro::Task<bool> confirmOnline(InternetStore* store);
