/*
 * Collects parsed content into a flat list of blocks. At most one text block is open at a time in
 * current_; text is added to it as styled runs, and opening another block, adding an image or
 * table, or calling take() closes it into blocks_. Blanks are collapsed across calls through
 * pendingSpace_, which remembers a blank until the next visible character shows where it belongs.
 */
#include "app/widgets/smart_content/block_builder.h"

namespace {

bool isCollapsible(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\f');
}

}  // namespace

void BlockBuilder::openBlock(TextBlock::Kind kind, int level, const QString& marker) {
    closeBlock();
    current_ = TextBlock{kind, level, marker, {}};
    open_ = true;
    pendingSpace_ = false;
}

// Does nothing when no block is open, so callers need not check first. A blank still pending is
// forgotten here and cannot leak into the next block.
void BlockBuilder::closeBlock() {
    if (!open_) return;
    open_ = false;
    pendingSpace_ = false;
    // Trailing blanks of a block never show.
    while (!current_.runs.isEmpty() && collapse_ && current_.kind != TextBlock::Kind::code) {
        QString& last = current_.runs.last().text;
        while (!last.isEmpty() && last.back() == QLatin1Char(' ')) last.chop(1);
        // A run that held only blanks is removed and the one before it trimmed in turn, until
        // visible text is reached.
        if (!last.isEmpty()) break;
        current_.runs.removeLast();
    }
    const bool empty = current_.runs.isEmpty();
    // Empty paragraphs leave no gap; empty list items and rules still show.
    if (empty && current_.kind != TextBlock::Kind::listItem && current_.kind != TextBlock::Kind::rule) return;
    appendTextBlock(blocks_, std::move(current_));
    current_ = TextBlock{};
}

void BlockBuilder::ensureOpen() {
    if (!open_) openBlock(TextBlock::Kind::paragraph);
}

void BlockBuilder::append(const QString& text, const RunStyle& style) {
    if (text.isEmpty()) return;
    // Neighbouring text in the same style joins the last run, so a new run starts only where the
    // style changes.
    if (!current_.runs.isEmpty() && current_.runs.last().style == style) {
        current_.runs.last().text += text;
    } else {
        current_.runs.append(InlineRun{text, style});
    }
}

void BlockBuilder::addText(const QString& text, const RunStyle& style) {
    if (text.isEmpty()) return;
    // Code, and all text when collapsing is off, keeps its blanks and line ends exactly as given.
    if (!collapse_ || (open_ && current_.kind == TextBlock::Kind::code)) {
        ensureOpen();
        append(text, style);
        return;
    }
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isCollapsible(c)) {
            pendingSpace_ = true;
            continue;
        }
        if (pendingSpace_) {
            // A blank at the start of a block is dropped; one between two runs stays with the
            // run before it, so a link or highlight does not start with a blank.
            const bool atStart = out.isEmpty() && (!open_ || current_.runs.isEmpty() ||
                                                   current_.runs.last().text.endsWith(QChar(0x2028)));
            // For "Hello" followed by a bold " world", the blank joins "Hello" and the bold run is
            // just "world". The last run exists here, since atStart is true when there is none.
            if (out.isEmpty() && !atStart) current_.runs.last().text += QLatin1Char(' ');
            else if (!atStart) out += QLatin1Char(' ');
            pendingSpace_ = false;
        }
        out += c;
    }
    // Blanks alone open no paragraph, but pendingSpace_ stays set, so "a", " ", "b" in three calls
    // still gives "a b".
    if (out.isEmpty()) return;
    ensureOpen();
    append(out, style);
}

void BlockBuilder::addLineBreak(const RunStyle& style) {
    ensureOpen();
    // A blank before the break is dropped here; one after it is dropped by addText(), which treats
    // U+2028 as the start of a line.
    pendingSpace_ = false;
    append(QString(QChar(0x2028)), style);
}

void BlockBuilder::addImage(const QString& src, const QString& alt) {
    // Closing first keeps the blocks in document order. Text that follows opens a new paragraph,
    // even if a list item was open before the image.
    closeBlock();
    ContentBlock image;
    image.kind = ContentBlock::Kind::image;
    image.src = src;
    image.alt = alt;
    blocks_.append(image);
}

void BlockBuilder::addTable(const QList<QStringList>& rows) {
    closeBlock();
    ContentBlock table;
    table.kind = ContentBlock::Kind::table;
    table.rows = rows;
    blocks_.append(table);
}

// The rule is closed with no runs at once, and remains because closeBlock() exempts its kind from
// the empty check.
void BlockBuilder::addRule() {
    openBlock(TextBlock::Kind::rule);
    closeBlock();
}

// Closes the last block so its text is included, then leaves the list empty, so a second call
// returns only what was added since.
ContentBlocks BlockBuilder::take() {
    closeBlock();
    return std::exchange(blocks_, {});
}
