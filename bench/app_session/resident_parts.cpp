/*
 * Breaks the resident memory of the running process into parts a benchmark can print. A single
 * pass over the kernel's list of mappings splits the resident pages into files, grouped by engine
 * and by path, and anonymous memory. The allocator's own figures and the picture cache's size are
 * then read to explain the anonymous part. These sources are read one after another while the
 * process runs, so their sums agree closely rather than exactly. The two describing methods format
 * what the reading stored and measure nothing themselves.
 */
#include "bench/app_session/resident_parts.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <QRegularExpression>

#include "app/core/app_scope.h"
#include "app/shell/network_image_cache.h"
#include "app/widgets/image_loader.h"

namespace bench_session {

namespace {

constexpr double kKiBPerMb = 1024.0;

// Letter case is ignored, so "webengine" also finds libQt6WebEngineCore.so; the whole path is
// searched, so a directory name can match as well.
bool containsAny(const QString& path, std::initializer_list<const char*> parts) {
    return std::any_of(parts.begin(), parts.end(), [&path](const char* part) { return path.contains(QLatin1String(part), Qt::CaseInsensitive); });
}

// Gives 0 without a context, without a scope, or when the scope's loader is another kind of
// ImageLoader. The long session's figure "beside the image cache" then subtracts nothing.
double imageCacheMb(const QObject* context) {
    AppScope* scope = context ? AppScope::of(context) : nullptr;
    const auto* cache = scope ? qobject_cast<const NetworkImageCache*>(scope->get<ImageLoader>()) : nullptr;
    return cache ? double(cache->memoryBytes()) / (1024.0 * 1024.0) : 0.0;
}

// The allocator's own account of its arenas (malloc_info's XML): per arena, the system memory it
// holds and the free blocks in it.
void readArenas(ResidentParts& parts) {
    char* text = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (!out) return;
    malloc_info(0, out);
    // Closing the stream flushes it and settles `text` and `size`, so neither may be read before
    // this; the buffer then belongs to the caller, hence the free below.
    std::fclose(out);
    const QString xml = QString::fromUtf8(text, qsizetype(size));
    std::free(text);
    // The lazy match ends at each arena's own closing tag. The process-wide totals that follow the
    // last arena therefore stay outside, and are not counted a second time.
    static const QRegularExpression heap(QStringLiteral("<heap nr=\"(\\d+)\">(.*?)</heap>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression freeTotal(QStringLiteral("<total type=\"(?:fast|rest)\" count=\"\\d+\" size=\"(\\d+)\"/>"));
    static const QRegularExpression current(QStringLiteral("<system type=\"current\" size=\"(\\d+)\"/>"));
    constexpr double kBytesPerMb = 1024.0 * 1024.0;
    for (auto it = heap.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch arena = it.next();
        const QString body = arena.captured(2);
        double freeBytes = 0;
        for (auto f = freeTotal.globalMatch(body); f.hasNext();) freeBytes += f.next().captured(1).toDouble();
        // Free blocks are part of what the arena holds, so use is the difference: 10 MB held with
        // 3 MB free adds 7 MB in use and 3 MB kept free. Arena 0 is the main one.
        const double held = current.match(body).captured(1).toDouble();
        ++parts.arenas;
        (arena.captured(1) == QLatin1String("0") ? parts.mainArenaInUseMb : parts.otherArenasInUseMb) += (held - freeBytes) / kBytesPerMb;
        parts.arenasKeptFreeMb += freeBytes / kBytesPerMb;
    }
}

}  // namespace

// The first group that matches wins, so order matters: a path with "pelskora_media" also contains
// "pelskora" and would count as "app" if that test came earlier.
QString engineOfFile(const QString& path) {
    if (containsAny(path, {"webengine", "icudtl.dat", "v8_context_snapshot", "libQt6Quick", "libQt6Qml"})) return QStringLiteral("web");
    if (containsAny(path, {"multimedia", "gstreamer", "libgst", "libav", "libsw", "libpulse", "libasound", "libvpx", "libx26", "libdav1d",
                           "libopus", "libvorbis", "pelskora_media", "libspeech", "texttospeech"}))
        return QStringLiteral("media");
    if (containsAny(path, {"libQt6Pdf", "pelskora_pdf", "libpoppler"})) return QStringLiteral("PDF");
    if (containsAny(path, {".ttf", ".otf", ".ttc", ".pfb", ".pcf", "fontconfig", "freetype", "harfbuzz", "/fonts/"})) return QStringLiteral("fonts");
    if (containsAny(path, {"imageformats", "libjpeg", "libpng", "libwebp", "libtiff", "libgif", "libQt6Svg"})) return QStringLiteral("pictures");
    if (containsAny(path, {"/dev/dri", "libGL", "libEGL", "mesa", "libdrm", "libgbm", "libvulkan", "libLLVM", "libxcb", "libX"}))
        return QStringLiteral("graphics");
    if (containsAny(path, {"/data/app", "/data/modules", "libengine", "pelskora"})) return QStringLiteral("app");
    return QStringLiteral("other libraries");
}

// When the mappings can't be opened, the result comes back as constructed, with the heap and
// picture figures not read either.
ResidentParts ResidentParts::read(const QObject* context) {
    ResidentParts parts;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly)) return parts;
    QHash<QString, double> byEngine;
    QHash<QString, double> byFile;
    QString path;  // the file of the mapping whose counts follow; empty for an anonymous one
    double totalKiB = 0;
    double anonymousKiB = 0;
    double writtenKiB = 0;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        if (line.isEmpty()) continue;
        // A mapping's header ("start-end perms offset dev inode [path]") or one of its counts
        // ("Rss:   120 kB"), whose first word ends with a colon.
        if (!line.left(line.indexOf(' ')).endsWith(':')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            // The path is the sixth field onwards, joined again because a file name may contain
            // spaces.
            const QString name = fields.size() >= 6 ? QString::fromLocal8Bit(fields.mid(5).join(' ')) : QString();
            // Labels such as [heap] and [stack] don't start with a slash, so their pages count as
            // anonymous. The path must be cleared here, or they would be added to the file before
            // them.
            path = name.startsWith(QLatin1Char('/')) ? name : QString();
            continue;
        }
        if (line.startsWith("Rss:")) {
            // Rss counts a page shared with other processes in full, so a common library weighs
            // here as if this program alone held it.
            const double kib = line.mid(4).trimmed().split(' ').value(0).toDouble();
            totalKiB += kib;
            if (!path.isEmpty()) {
                byEngine[engineOfFile(path)] += kib;
                byFile[path] += kib;
            } else {
                anonymousKiB += kib;
            }
        } else if (line.startsWith("Private_Dirty:") && !path.isEmpty()) {
            // These pages are already inside the file's Rss; the sum is a share of the mapped
            // files, not an addition to them.
            writtenKiB += line.mid(14).trimmed().split(' ').value(0).toDouble();
        }
    }
    parts.totalMb = totalKiB / kKiBPerMb;
    parts.anonymousMb = anonymousKiB / kKiBPerMb;
    parts.filesWrittenMb = writtenKiB / kKiBPerMb;
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks that the allocator maps directly lie outside its arenas, so hblkhd is added to
    // the arenas' uordblks to get the whole heap in use.
    parts.heapInUseMb = double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    parts.mappedApartMb = double(heap.hblkhd) / (1024.0 * 1024.0);
    parts.picturesCachedMb = imageCacheMb(context);
    readArenas(parts);
    for (auto it = byEngine.cbegin(); it != byEngine.cend(); ++it) parts.files.append({it.key(), it.value() / kKiBPerMb});
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) parts.largestFiles.append({it.key(), it.value() / kKiBPerMb});
    // The hashes have no order of their own; describeLargestFiles relies on this sort when it
    // takes entries from the front.
    const auto largestFirst = [](const auto& a, const auto& b) { return a.second > b.second; };
    std::sort(parts.files.begin(), parts.files.end(), largestFirst);
    std::sort(parts.largestFiles.begin(), parts.largestFiles.end(), largestFirst);
    return parts;
}

QString ResidentParts::describe() const {
    QStringList files;
    for (const auto& [engine, mb] : this->files) files << QStringLiteral("%1 %2").arg(engine).arg(mb, 0, 'f', 1);
    // Arguments fill the markers by number, not by position in the text: the ninth is the file
    // list, though %10 stands before it. The remainder is held at zero because allocated memory
    // need not be resident: 130 MB of heap against 120 MB anonymous would give -10.
    return QStringLiteral("heap %1 MB in use (pictures cached %2 of it; %3 arenas: the main thread's %4, the other threads' %5, "
                          "%6 free in them, their whole pages given back; large blocks mapped apart %7), %8 more anonymous (stacks, the engines' own pools, "
                          "buffers); mapped files (%10 MB of their pages written by the program: relocations and data): %9")
        .arg(heapInUseMb, 0, 'f', 1)
        .arg(picturesCachedMb, 0, 'f', 1)
        .arg(arenas)
        .arg(mainArenaInUseMb, 0, 'f', 1)
        .arg(otherArenasInUseMb, 0, 'f', 1)
        .arg(arenasKeptFreeMb, 0, 'f', 1)
        .arg(mappedApartMb, 0, 'f', 1)
        .arg(std::max(0.0, anonymousMb - heapInUseMb), 0, 'f', 1)
        .arg(files.join(QStringLiteral(", ")))
        .arg(filesWrittenMb, 0, 'f', 1);
}

// A count beyond the list's length gives the whole list, and 0 gives an empty string. Files are
// shown by their last path component, while the engine is judged from the full path.
QString ResidentParts::describeLargestFiles(int count) const {
    QStringList out;
    for (const auto& [path, mb] : largestFiles.mid(0, count))
        out << QStringLiteral("%1 (%2) %3").arg(path.section(QLatin1Char('/'), -1), engineOfFile(path)).arg(mb, 0, 'f', 1);
    return out.join(QStringLiteral(", "));
}

}  // namespace bench_session
