/*
 * Hands the registration to the platform's own helper and passes its result on; platforms without
 * one get false.
 */
#include "host/src/url_scheme_registration.h"

#include <QCoreApplication>

#if defined(Q_OS_WIN)
#include "host/platform/windows/win32_host.h"
#elif defined(Q_OS_LINUX)
#include "host/platform/linux/linux_url_scheme.h"
#endif

namespace host {

bool RegisterUrlScheme() {
#if defined(Q_OS_WIN)
    return win32::RegisterUrlSchemeForThisProgram();
#elif defined(Q_OS_LINUX)
    // Needs a living QCoreApplication: without one the path is empty and nothing is registered.
    const QString program = QCoreApplication::applicationFilePath();
    if (program.isEmpty()) return false;
    return LinuxUrlScheme::registerFor(program, LinuxUrlScheme::dataHome());
#else
    return false;
#endif
}

}  // namespace host
