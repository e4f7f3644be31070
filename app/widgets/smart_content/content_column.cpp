/*
 * Turns one text into widgets in two stages. parse() stores the blocks, the look and a resolved
 * theme; addViews() then walks the blocks in order and adds a view for each that can be shown. The
 * stages share the stored members, so parse() has to run before textDocument(), addViews() or
 * themeChanged() gives a meaningful result. A compact key of the theme is kept from the parse, and
 * comparing it with a fresh one tells the owner when its views are out of date.
 */
#include "app/widgets/smart_content/content_column.h"

#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/widgets/smart_content/content_links.h"
#include "app/widgets/smart_content/content_theme.h"
#include "app/widgets/smart_content/html_content_parser.h"
#include "app/widgets/smart_content/markdown_content_parser.h"
#include "app/widgets/smart_content/parsed_content_cache.h"
#include "app/widgets/smart_content/responsive_table.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/smart_content/smart_image.h"
#include "app/widgets/smart_content/text_document_builder.h"

namespace {
namespace content_column_detail {

ContentTheme::Path pathOf(ContentFormat format) {
    switch (format) {
    case ContentFormat::html: return ContentTheme::Path::html;
    case ContentFormat::markdown: return ContentTheme::Path::markdown;
    default: return ContentTheme::Path::plain;
    }
}

// Entities are decoded here because this path has no markup parser; the result is one paragraph
// with a single unstyled run.
ContentBlocks plainBlocks(const QString& text) {
    ContentBlocks blocks;
    TextBlock paragraph;
    paragraph.runs.append(InlineRun{decodeHtmlEntities(text), {}});
    appendTextBlock(blocks, paragraph);
    return blocks;
}

}  // namespace content_column_detail
}  // namespace

ContentBlocks ContentColumn::blocksForClean(const QString& clean, ContentFormat resolved) {
    switch (resolved) {
    case ContentFormat::html: return html_content_parser::parse(clean);
    case ContentFormat::markdown: return markdown_content_parser::parse(clean);
    // An unresolved `automatic` also lands here and is treated as plain. Empty text gives no
    // blocks at all, so isSingleText() is then false.
    default: return clean.isEmpty() ? ContentBlocks{} : content_column_detail::plainBlocks(clean);
    }
}

ContentColumn::ThemeKey ContentColumn::keyOf(const ContentTheme& t) {
    // The font size is the scaled one, so a change of text scale alone alters the key: base 14 at
    // scale 1.5 compares as 21.
    return {t.dark, t.fontSize, t.primary.rgba(), t.accent.rgba(), t.family};
}

// Reads `format_` and `look_`, so both must be set before the call. The prose look is the caller's
// and not part of the tokens, hence it is added afterwards.
ContentTheme ContentColumn::themeAt(const QWidget* owner) const {
    ContentTheme theme = ContentTheme::at(owner, content_column_detail::pathOf(format_), look_.fontSize, look_.primaryInk);
    theme.prose = look_.prose;
    return theme;
}

bool ContentColumn::themeChanged(const QWidget* owner) const { return keyOf(themeAt(owner)) != themeKey_; }

void ContentColumn::parse(const QWidget* owner, const QString& text, ContentFormat format, const Look& look) {
    look_ = look;
    ParsedContentCache::Parsed parsed = ParsedContentCache::parse(text, format);
    format_ = parsed.format;
    blocks_ = std::move(parsed.blocks);
    // Has to follow the assignments of `look_` and `format_`: the path, and with it the line
    // height, comes from the detected format, not the requested one.
    theme_ = themeAt(owner);
    themeKey_ = keyOf(theme_);
}

// `index` must be in range and name a text block; tables and images carry no paragraphs.
QTextDocument* ContentColumn::textDocument(qsizetype index) const {
    return text_document_builder::build(blocks_.at(index).paragraphs, theme_);
}

void ContentColumn::build(QVBoxLayout* column, QWidget* owner, const QString& text, ContentFormat format, const Look& look,
                          ContentEnv env, const LinkHandler& onLink) {
    parse(owner, text, format, look);
    addViews(column, owner, env, onLink);
}

void ContentColumn::addViews(QVBoxLayout* column, QWidget* owner, ContentEnv env, const LinkHandler& onLink) const {
    for (qsizetype i = 0; i < blocks_.size(); ++i) {
        const ContentBlock& block = blocks_.at(i);
        switch (block.kind) {
        case ContentBlock::Kind::text: {
            auto* view = new RichTextView(owner);
            view->setDocument(textDocument(i));
            view->setSelectable(look_.selectable);
            // Copied out so that the handler captures no `this`: it keeps working with the look of
            // its own build after a later parse or once this object is gone.
            const bool follow = look_.followLinks;
            QObject::connect(view, &RichTextView::linkActivated, owner, [onLink, follow](const QString& href) {
                // With following off the link is never handed on and `opened` is false, yet the
                // handler still hears of the click.
                const bool opened = follow && content_links::open(href);
                if (onLink) onLink(href, opened);
            });
            column->addWidget(view);
            break;
        }
        case ContentBlock::Kind::table: {
            auto* table = new ResponsiveTable(block.rows, TableCompareLayout::automatic, ResponsiveTable::kBreakpoint, owner);
            column->addSpacing(Space::s6);
            column->addWidget(table);
            column->addSpacing(Space::s6);
            break;
        }
        case ContentBlock::Kind::image: {
            auto* image = new SmartImage(block.src, look_.maxImageHeight, block.alt, env, owner);
            // Checked before anything enters the column, so a dropped image leaves neither a
            // widget nor its two spacings behind.
            if (image->source() == SmartImage::Source::invalid || image->source() == SmartImage::Source::file) {
                delete image;  // no gap for a picture that cannot be shown
                break;
            }
            column->addSpacing(Space::s6);
            column->addWidget(image);
            column->addSpacing(Space::s6);
            break;
        }
        }
    }
}
