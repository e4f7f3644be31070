/*
 * Turns Markdown into content blocks in three steps: styling elements become sentinels, cmark
 * builds a tree, and a walker turns the tree's enter and exit events into calls on a block
 * builder. Emphasis, links and strikethrough live on a stack of complete styles, pushed on enter
 * and popped on exit. Styling elements are tracked in a separate list, because they open and close
 * inside text and may span several nodes. The two are merged when a stretch of text is added.
 */
#include "app/widgets/smart_content/markdown_content_parser.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <QRegularExpression>
#include <QStack>

#include "app/widgets/smart_content/block_builder.h"
#include "app/widgets/smart_content/inline_style_marks.h"

namespace markdown_content_parser {
namespace {

using inline_style_marks::Mark;

struct Extensions {
    cmark_syntax_extension* table = nullptr;
    cmark_syntax_extension* strikethrough = nullptr;
};

// Registration has to come before the lookups, and the static runs both once. The same pointers
// serve to attach the extensions in parse() and to recognise their nodes in the walker.
const Extensions& extensions() {
    static const Extensions ext = [] {
        cmark_gfm_core_extensions_ensure_registered();
        return Extensions{cmark_find_syntax_extension("table"), cmark_find_syntax_extension("strikethrough")};
    }();
    return ext;
}

// Nodes that carry no literal give null, which becomes an empty string here.
QString literalOf(cmark_node* node) {
    const char* literal = cmark_node_get_literal(node);
    return literal ? QString::fromUtf8(literal) : QString();
}

class MarkdownWalker {
public:
    explicit MarkdownWalker(const inline_style_marks::Marked& marked) : marks_(marked.marks) {}

    // Container nodes give an enter and an exit event, leaf nodes only an enter. That is why code
    // blocks and HTML blocks are opened and closed within enter(), while paragraphs and headings
    // are closed in exit().
    ContentBlocks run(cmark_node* document) {
        cmark_iter* iter = cmark_iter_new(document);
        cmark_event_type event;
        while ((event = cmark_iter_next(iter)) != CMARK_EVENT_DONE) {
            cmark_node* node = cmark_iter_get_node(iter);
            if (event == CMARK_EVENT_ENTER) enter(iter, node);
            else exit(node);
        }
        cmark_iter_free(iter);
        return builder_.take();
    }

private:
    // Extension nodes are tested before the switch: their type values are assigned when the
    // extensions are registered, so they cannot be case labels.
    void enter(cmark_iter* iter, cmark_node* node) {
        const cmark_syntax_extension* ext = cmark_node_get_syntax_extension(node);
        // Moving the iterator to the table's exit skips its rows and cells; the loop then goes on
        // with the event after that exit, so exit() is not called for the table.
        if (ext && ext == extensions().table) {
            // Tables are drawn by the table views; here they leave nothing.
            cmark_iter_reset(iter, node, CMARK_EVENT_EXIT);
            return;
        }
        if (ext && ext == extensions().strikethrough) {
            pushStyle([](RunStyle& s) { s.strike = true; });
            return;
        }
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_PARAGRAPH: openParagraph(); break;
        case CMARK_NODE_HEADING: builder_.openBlock(TextBlock::Kind::heading, cmark_node_get_heading_level(node)); break;
        case CMARK_NODE_CODE_BLOCK: {
            builder_.openBlock(TextBlock::Kind::code);
            QString code = restoreMarks(literalOf(node));
            // The literal of a code block ends with the line break of its last line; only that one
            // goes, so blank lines before it stay.
            if (code.endsWith(QLatin1Char('\n'))) code.chop(1);
            builder_.addText(code, {});
            builder_.closeBlock();
            break;
        }
        // The elements are restored before the tags are removed, so styling tags go the same way
        // as other tags and only their text remains.
        case CMARK_NODE_HTML_BLOCK: {
            static const QRegularExpression tags(QStringLiteral("<[^>]+>"));
            builder_.openBlock(quoteDepth_ > 0 ? TextBlock::Kind::quote : TextBlock::Kind::paragraph, quoteDepth_);
            addMarkedText(restoreMarks(literalOf(node)).remove(tags).trimmed(), style());
            builder_.closeBlock();
            break;
        }
        case CMARK_NODE_THEMATIC_BREAK: builder_.addRule(); break;
        case CMARK_NODE_BLOCK_QUOTE: ++quoteDepth_; break;
        // The stack's size is the nesting depth openParagraph() uses, and each level counts its
        // own items, so an inner list does not disturb the outer numbering.
        case CMARK_NODE_LIST: lists_.push({cmark_node_get_list_type(node) == CMARK_ORDERED_LIST, 0}); break;
        case CMARK_NODE_ITEM:
            if (!lists_.isEmpty()) {
                ListState& list = lists_.top();
                ++list.count;
                // Numbered by position: the list's own start number is not used.
                pendingMarker_ = list.ordered ? QString::number(list.count) + QLatin1Char('.') : QStringLiteral("\u2022");
            }
            break;
        case CMARK_NODE_TEXT: addMarkedText(literalOf(node), style()); break;
        // A plain line break in the source only wraps the paragraph, so it becomes a space.
        case CMARK_NODE_SOFTBREAK: builder_.addText(QStringLiteral(" "), style()); break;
        case CMARK_NODE_LINEBREAK: builder_.addLineBreak(style()); break;
        case CMARK_NODE_CODE: {
            // Starts from the stack's style, so code in bold text stays bold; open styling
            // elements are not merged in, as withMarks() is not called.
            RunStyle code = style();
            code.code = true;
            builder_.addText(restoreMarks(literalOf(node)), code);
            break;
        }
        // "<br>", "<br/>" and "<BR />" break the line. Other inline tags leave nothing, while the
        // text between them arrives as text nodes of its own.
        case CMARK_NODE_HTML_INLINE: {
            static const QRegularExpression br(QStringLiteral("^<br\\s*/?>$"), QRegularExpression::CaseInsensitiveOption);
            if (br.match(literalOf(node).trimmed()).hasMatch()) builder_.addLineBreak(style());
            break;
        }
        case CMARK_NODE_EMPH: pushStyle([](RunStyle& s) { s.italic = true; }); break;
        case CMARK_NODE_STRONG:
            pushStyle([](RunStyle& s) {
                s.weight = 700;
                s.strong = true;
            });
            break;
        case CMARK_NODE_LINK: {
            const QString url = QString::fromUtf8(cmark_node_get_url(node));
            pushStyle([url](RunStyle& s) { s.link = url; });
            // Styling elements open here enclose the link: its own colour and underline win
            // over theirs, while elements opened inside the link text win over the link's.
            marksAroundLink_ = open_;
            break;
        }
        case CMARK_NODE_IMAGE: {
            QString alt;
            for (cmark_node* c = cmark_node_first_child(node); c; c = cmark_node_next(c)) alt += literalOf(c);
            const QString url = QString::fromUtf8(cmark_node_get_url(node));
            // Read before the image is added, so that the text after it can go on in a block of
            // the same kind.
            const TextBlock::Kind kind = builder_.openKind();
            if (!url.trimmed().isEmpty()) {
                builder_.addImage(url, restoreMarks(alt));
                // The rest of the paragraph goes on below the image.
                builder_.openBlock(kind, quoteDepth_);
            }
            // The children are the alt text, already collected above; without the jump they would
            // be added again as paragraph text.
            cmark_iter_reset(iter, node, CMARK_EVENT_EXIT);
            break;
        }
        default: break;
        }
    }

    // Each pop here answers one push in enter(): strikethrough, emphasis, strong and link. A node
    // type that pushes a style there needs its pop here, or the style runs on into later text.
    void exit(cmark_node* node) {
        const cmark_syntax_extension* ext = cmark_node_get_syntax_extension(node);
        if (ext && ext == extensions().strikethrough) {
            styles_.pop();
            return;
        }
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_PARAGRAPH: case CMARK_NODE_HEADING: builder_.closeBlock(); break;
        case CMARK_NODE_BLOCK_QUOTE: --quoteDepth_; break;
        case CMARK_NODE_LIST: if (!lists_.isEmpty()) lists_.pop(); break;
        // An item without a paragraph never used its marker; clearing it keeps it from landing on
        // a later paragraph.
        case CMARK_NODE_ITEM: pendingMarker_.clear(); break;
        case CMARK_NODE_EMPH: case CMARK_NODE_STRONG: styles_.pop(); break;
        case CMARK_NODE_LINK:
            styles_.pop();
            // Markdown links do not nest, so one list is enough and no stack is needed.
            marksAroundLink_.clear();
            break;
        default: break;
        }
    }

    void openParagraph() {
        // Lists are tested first, so a paragraph that sits in both a list and a quote becomes a
        // list item.
        if (!lists_.isEmpty()) {
            // The item's first paragraph carries its marker; later ones line up under it.
            builder_.openBlock(TextBlock::Kind::listItem, int(lists_.size()), pendingMarker_);
            pendingMarker_.clear();
        } else if (quoteDepth_ > 0) {
            builder_.openBlock(TextBlock::Kind::quote, quoteDepth_);
        } else {
            builder_.openBlock(TextBlock::Kind::paragraph);
        }
    }

    RunStyle style() const { return styles_.isEmpty() ? RunStyle{} : styles_.top(); }

    // Pushes a full copy of the current style with one change. In "**a *b* c**" the stack holds
    // bold, then bold italic for "b", and the pop brings plain bold back for "c".
    template <typename F>
    void pushStyle(F change) {
        RunStyle s = style();
        change(s);
        styles_.push(s);
    }

    // The style of text inside the open styling elements, outermost first: what the enclosing
    // text sets wins over a highlight or an underline, while a span's own colour and decoration
    // win over the enclosing text's.
    RunStyle withMarks(RunStyle s) const {
        // open_ keeps the order of opening, so an inner span is applied after an outer one and its
        // colour replaces the outer colour.
        for (int index : open_) {
            const Mark& mark = marks_[index];
            const std::optional<QString> style = mark.hasStyle ? std::optional<QString>(mark.style) : std::nullopt;
            switch (mark.kind) {
            case Mark::Kind::mark:
                // Highlights work the other way round: once a background is set, an element
                // further in leaves it alone.
                if (!s.background && !s.code) s.background = inline_style_marks::markBackgroundFromStyle(style);
                break;
            case Mark::Kind::underline:
                if (!s.strike && s.link.isEmpty()) s.underline = true;
                break;
            case Mark::Kind::colored: {
                if (!s.link.isEmpty() && marksAroundLink_.contains(index)) break;  // the link's look wins
                const std::optional<QString> color = mark.hasColor ? std::optional<QString>(mark.color) : std::nullopt;
                // A colour that cannot be read leaves the enclosing one in place.
                if (const auto c = inline_style_marks::colorFromAttrs(style, color)) s.color = *c;
                const bool underline = inline_style_marks::styleHasDecoration(style, QStringLiteral("underline"));
                const bool strike = inline_style_marks::styleHasDecoration(style, QStringLiteral("line-through"));
                // A decoration of the span's own replaces the enclosing one (a link's underline
                // included); a span without one keeps what it sits in.
                if (underline || strike) {
                    // Both flags are written together: a "line-through" span inside a link ends
                    // with strike on and underline off.
                    s.underline = underline;
                    s.strike = strike;
                    s.ownDecoration = true;
                }
                break;
            }
            }
        }
        return s;
    }

    // Text that may hold sentinels: each stretch between them gets the style of the elements
    // open there.
    void addMarkedText(const QString& text, const RunStyle& base) {
        // For "a", open 0, "b", close 0, "c" this adds "a" plain, "b" with mark 0 and "c" plain.
        // Elements still open at the end stay in open_ for the next text node.
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if ((c != inline_style_marks::kOpen && c != inline_style_marks::kClose) || i + 1 >= text.size()) continue;
            // The text before a sentinel is added before open_ changes, so it gets the styles that
            // held up to that point.
            builder_.addText(text.mid(start, i - start), withMarks(base));
            const int index = int(text[i + 1].unicode()) - inline_style_marks::kIndexBase;
            // An index outside the list changes no style, though the two characters are still left
            // out of the text.
            if (index >= 0 && index < marks_.size()) {
                if (c == inline_style_marks::kOpen) open_.append(index);
                else open_.removeOne(index);
            }
            ++i;
            start = i + 1;
        }
        builder_.addText(text.mid(start), withMarks(base));
    }

    // Literal text (code) shows the elements as they were written.
    QString restoreMarks(const QString& text) const {
        if (marks_.isEmpty()) return text;
        QString out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            // -1 at the last character, where no index can follow, makes the test below fail and
            // the character is copied.
            const int index = i + 1 < text.size() ? int(text[i + 1].unicode()) - inline_style_marks::kIndexBase : -1;
            if ((c == inline_style_marks::kOpen || c == inline_style_marks::kClose) && index >= 0 && index < marks_.size()) {
                // Only the tags come from the source, as the content between them is already in
                // the text. For "<u>x</u>" the first ">" is at 2, giving "<u>", and the last "</"
                // at 4, giving "</u>".
                const QString& source = marks_[index].source;
                out += c == inline_style_marks::kOpen ? source.left(source.indexOf(QLatin1Char('>')) + 1)
                                                      : source.mid(source.lastIndexOf(QLatin1String("</")));
                ++i;
                continue;
            }
            out += text[i];
        }
        return out;
    }

    struct ListState {
        bool ordered;
        int count;
    };
    // A reference, so the Marked given to the constructor must outlive the walker; parse() holds
    // it in a local.
    const QList<Mark>& marks_;
    BlockBuilder builder_{false};
    QStack<RunStyle> styles_;
    QStack<ListState> lists_;
    // Indexes into marks_, outermost first. Kept across nodes, because "<mark>a **b** c</mark>"
    // opens in one text node and closes in another.
    QList<int> open_;
    QList<int> marksAroundLink_;  // the styling elements open where the current link began
    QString pendingMarker_;
    int quoteDepth_ = 0;
};

}  // namespace

ContentBlocks parse(const QString& markdown) {
    // The cap applies to the text as written, before any sentinels are put in, and counts UTF-16
    // units.
    const inline_style_marks::Marked marked = inline_style_marks::encode(markdown.left(kMaxInputChars));
    const QByteArray input = marked.text.toUtf8();
    cmark_parser* parser = cmark_parser_new(CMARK_OPT_DEFAULT);
    // Both must be attached before the text is fed, otherwise tables and "~~" are parsed as
    // ordinary text.
    cmark_parser_attach_syntax_extension(parser, extensions().table);
    cmark_parser_attach_syntax_extension(parser, extensions().strikethrough);
    cmark_parser_feed(parser, input.constData(), size_t(input.size()));
    cmark_node* document = cmark_parser_finish(parser);
    // The walker reads strings that belong to the tree, so the tree is freed only after the blocks
    // are built. It is freed apart from the parser, since finishing hands the root to the caller.
    ContentBlocks blocks = MarkdownWalker(marked).run(document);
    cmark_node_free(document);
    cmark_parser_free(parser);
    return blocks;
}

}  // namespace markdown_content_parser
