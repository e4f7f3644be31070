#pragma once
#include "app/core/app_export.h"
#include "app/widgets/smart_content/content_blocks.h"

// Collects the blocks of a parsed document: the walkers of the HTML and Markdown trees open and
// close text blocks and add runs, images and tables in reading order. Runs with the same style
// merge; with `collapseSpaces` (HTML) runs of white space fold into one blank and blanks at a
// block's start and end go, as a browser shows them.
class APP_EXPORT BlockBuilder {
public:
    explicit BlockBuilder(bool collapseSpaces) : collapse_(collapseSpaces) {}

    // Starts a block of `kind` (closing the open one); text added before any open block goes
    // into a paragraph.
    void openBlock(TextBlock::Kind kind, int level = 0, const QString& marker = {});
    void closeBlock();
    // Text in `style`. In a code block white space is kept as written.
    void addText(const QString& text, const RunStyle& style);
    // A line break inside the open block.
    void addLineBreak(const RunStyle& style);
    void addImage(const QString& src, const QString& alt);
    void addTable(const QList<QStringList>& rows);
    // A horizontal rule of its own.
    void addRule();

    // The kind of the open block (paragraph when none is open).
    TextBlock::Kind openKind() const { return open_ ? current_.kind : TextBlock::Kind::paragraph; }
    bool hasOpenBlock() const { return open_; }

    ContentBlocks take();

private:
    void ensureOpen();
    void append(const QString& text, const RunStyle& style);

    bool collapse_;
    bool open_ = false;
    bool pendingSpace_ = false;
    TextBlock current_;
    ContentBlocks blocks_;
};
