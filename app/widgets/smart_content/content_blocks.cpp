/*
 * Flattens text blocks to plain strings and gathers neighbouring text blocks into one stretch,
 * which a table or an image ends.
 */
#include "app/widgets/smart_content/content_blocks.h"

QString TextBlock::plainText() const {
    QString out;
    // Marker "1." with the run "Rest" gives "1. Rest".
    if (!marker.isEmpty()) out += marker + QLatin1Char(' ');
    for (const InlineRun& run : runs) out += run.text;
    out.replace(QChar(0x2028), QLatin1Char('\n'));
    return out;
}

QString plainTextOf(const ContentBlocks& blocks) {
    QStringList lines;
    for (const ContentBlock& block : blocks) {
        if (block.kind != ContentBlock::Kind::text) continue;
        for (const TextBlock& paragraph : block.paragraphs) lines.append(paragraph.plainText());
    }
    return lines.join(QLatin1Char('\n'));
}

void appendTextBlock(ContentBlocks& blocks, TextBlock block) {
    // A default ContentBlock is a text stretch, so it can take the paragraph at once.
    if (blocks.isEmpty() || blocks.last().kind != ContentBlock::Kind::text) blocks.append(ContentBlock{});
    blocks.last().paragraphs.append(std::move(block));
}
