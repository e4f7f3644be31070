#pragma once
// The resident memory, CPU time and loaded libraries of this process, for the start-up benchmark's reports.
// Header-only: the benchmark's bare-window baseline uses it too and must not link the host.
#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <ctime>
#endif

namespace host {

// VmRSS in KiB (Linux), or -1 where the process status file does not exist.
inline long long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The number of shared libraries mapped into the process (Linux), or -1 where the map file does
// not exist: each one the program loads before its first frame costs start-up time.
inline long long mappedLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return -1;
    QSet<QByteArray> paths;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf('/');
        if (at >= 0 && line.contains(".so")) paths.insert(line.mid(at));
    }
    return paths.size();
}

// The CPU time all threads of the process have used so far, in milliseconds, or -1 where it cannot
// be read. On a busy machine it varies far less from run to run than the time on the clock.
inline long long cpuMs() {
#if defined(Q_OS_UNIX)
    timespec used{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) return -1;
    return static_cast<long long>(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
#else
    return -1;
#endif
}

// How long after its first frame the program reads its settled memory: by default one second;
// with PELSKORA_SETTLED_AT_MS set, until that many milliseconds after the program started (the
// work started after the first frame, and the background steps, belong to what start-up costs).
inline int settleDelayMs(qint64 firstFrameMs) {
    bool ok = false;
    const int at = qEnvironmentVariableIntValue("PELSKORA_SETTLED_AT_MS", &ok);
    if (!ok) return 1000;
    return int(qMax<qint64>(0, at - firstFrameMs));
}

}  // namespace host
