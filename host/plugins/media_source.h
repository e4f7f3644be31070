#pragma once
#include <QUrl>

namespace host::plugins {

class CallArgs;

// A media or document source given by the app: an http, https or file URL, or an absolute
// local path. Anything else (another scheme, a relative path) answers bad_arguments.
QUrl mediaUrlFromArgument(const CallArgs& args, const QString& key);

}  // namespace host::plugins
