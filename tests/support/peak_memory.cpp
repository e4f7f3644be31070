/*
 * Measures memory growth from the kernel's figures for this process, read once at construction and
 * again on request.
 */
#include "tests/support/peak_memory.h"

#include <QByteArray>
#include <QFile>

namespace testing_support {

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes (0 where there is none).
qint64 statusBytes(const QByteArray& name) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(name + ':')) return line.mid(name.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

}  // namespace

PeakMemory::PeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 makes Linux reset the peak, VmHWM, to the current resident size; otherwise an
    // earlier, higher peak would be counted.
    peakReset_ = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    startBytes_ = statusBytes("VmRSS");
}

// In the fallback the result can be negative, if memory was released since the start.
qint64 PeakMemory::growthBytes() const { return (peakReset_ ? statusBytes("VmHWM") : statusBytes("VmRSS")) - startBytes_; }

}  // namespace testing_support
