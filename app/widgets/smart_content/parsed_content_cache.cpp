#include "app/widgets/smart_content/parsed_content_cache.h"

#include <QCache>

#include "app/widgets/smart_content/content_column.h"

namespace {

// The format asked for is part of the key: one text may be shown as Markdown in one place and
// detected as HTML in another.
QString keyOf(const QString& text, ContentFormat format) { return QChar(u'0' + int(format)) + text; }

QCache<QString, ParsedContentCache::Parsed>& kept() {
    static QCache<QString, ParsedContentCache::Parsed> cache(ParsedContentCache::kMaxTotalChars);
    return cache;
}

}  // namespace

ParsedContentCache::Parsed ParsedContentCache::parseUncached(const QString& text, ContentFormat format) {
    // Sanitised once: detection and the chosen path read the same clean text.
    const QString clean = sanitizeMcqContent(text);
    Parsed parsed;
    parsed.format = format == ContentFormat::automatic ? detectContentFormat(clean) : format;
    parsed.blocks = ContentColumn::blocksForClean(clean, parsed.format);
    return parsed;
}

ParsedContentCache::Parsed ParsedContentCache::parse(const QString& text, ContentFormat format) {
    if (text.size() > kMaxKeptChars) return parseUncached(text, format);
    const QString key = keyOf(text, format);
    if (const Parsed* hit = kept().object(key)) return *hit;
    auto* parsed = new Parsed(parseUncached(text, format));
    Parsed out = *parsed;
    kept().insert(key, parsed, std::max<qsizetype>(1, key.size()));
    return out;
}

void ParsedContentCache::clear() { kept().clear(); }

int ParsedContentCache::size() { return int(kept().size()); }
