#pragma once
// The resident memory of this process, for the start-up benchmark's reports. Header-only: the
// benchmark's bare-window baseline uses it too and must not link the host.
#include <QByteArray>
#include <QFile>

namespace host {

// VmRSS in KiB (Linux), or -1 where the process status file does not exist.
inline long long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

}  // namespace host
