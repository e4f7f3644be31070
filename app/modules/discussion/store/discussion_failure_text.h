#pragma once
#include <QString>

// The community's loads keep what went wrong in their own terms ("fetch failed (503)", a
// transport's "Connection refused, uri=…"); that is for the log. The error views show the
// student what happened in plain words instead: the server's fault when it answered with a
// failure or, while the program is online, did not answer; "offline" only when it is offline.
namespace discussion_failure_text {

QString forStudent(const QString& error);

}  // namespace discussion_failure_text
