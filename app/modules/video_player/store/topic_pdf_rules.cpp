#include "app/modules/video_player/store/topic_pdf_rules.h"

#include <QUrl>

#include "app/services/storage/safe_file_name.h"

namespace topic_pdf_rules {

QString fileSegment(const QString& pdfContents) {
    const QString trimmed = pdfContents.trimmed();
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    QString segment = slash >= 0 ? trimmed.mid(slash + 1) : trimmed;
    // A query or fragment of a full address is not part of the name.
    if (trimmed.startsWith(QLatin1String("http"), Qt::CaseInsensitive)) segment = segment.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    // Decoded once, so a name the server already encoded is not encoded a second time.
    return QUrl::fromPercentEncoding(segment.toUtf8());
}

QString downloadPath(const QString& pdfContents) {
    const QString segment = fileSegment(pdfContents);
    if (segment.isEmpty()) return {};
    return QStringLiteral("getPDF/") + QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

std::optional<QString> savePath(const QString& documentsFolder, const QString& pdfContents) {
    QString base = fileSegment(pdfContents);
    if (base.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) base.chop(4);
    base = base.trimmed();
    if (base.isEmpty() || documentsFolder.isEmpty()) return std::nullopt;
    return SafeFileName::inFolder(documentsFolder, SafeFileName::part(base) + QStringLiteral(".pdf"));
}

}  // namespace topic_pdf_rules
