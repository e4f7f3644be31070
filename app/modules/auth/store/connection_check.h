#pragma once
#include <QCoroTask>

class InternetStore;

// The connectivity check every store action starts with: true when the machine is online. A
// monitor that cannot answer says nothing about the connection, so the store's flag stays as it
// was (the failure is logged).
QCoro::Task<bool> confirmOnline(InternetStore* store);
