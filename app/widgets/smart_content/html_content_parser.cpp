/*
 * Turns question HTML into content blocks, or into the rows of its first table. Both entry points
 * go through withParsed, which caps the input, has gumbo build a tree, hands the root to a
 * callback and frees the tree afterwards. For blocks, HtmlWalker descends recursively and feeds
 * text, images, tables and block boundaries to one BlockBuilder. The run style travels down by
 * value, while list, quote and preformatted nesting live in members that each branch must restore.
 * Table rows and flattened text come from forEachDescendant, which uses its own stack instead of
 * recursion.
 */
#include "app/widgets/smart_content/html_content_parser.h"

#include <gumbo.h>

#include <QColor>
#include <QStack>

#include "app/widgets/smart_content/block_builder.h"

namespace html_content_parser {
namespace {

// Valid only for nodes that pass isText: the node data is a union, and gumbo keeps text there as
// NUL-terminated UTF-8.
QString textOf(const GumboNode* node) {
    return QString::fromUtf8(node->v.text.text);
}

// A missing attribute gives a null string, so callers testing isEmpty treat missing and empty
// alike. The node must be an element.
QString attribute(const GumboNode* node, const char* name) {
    const GumboAttribute* a = gumbo_get_attribute(&node->v.element.attributes, name);
    return a ? QString::fromUtf8(a->value) : QString();
}

// The type is tested first because the tag may be read only when the union holds an element.
bool isElement(const GumboNode* node, GumboTag tag) {
    return node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == tag;
}

// Whitespace nodes count as text so that the space in "<b>a</b> <i>b</i>" survives; comments do
// not.
bool isText(const GumboNode* node) {
    return node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA || node->type == GUMBO_NODE_WHITESPACE;
}

// Every node below `root` in document order, without recursion (nesting may be deep).
template <typename F>
void forEachDescendant(const GumboNode* root, F visit) {
    QStack<const GumboNode*> stack;
    auto pushChildren = [&stack](const GumboNode* n) {
        // Only these two node types keep their children in v.element; reading it for a text node
        // would misinterpret the union.
        if (n->type != GUMBO_NODE_ELEMENT && n->type != GUMBO_NODE_TEMPLATE) return;
        const GumboVector& children = n->v.element.children;
        // Children are pushed last to first, so the first child is popped first and the order
        // stays that of the document. The unsigned index counts down from length and stops at 0,
        // which also covers a node without children.
        for (unsigned i = children.length; i > 0; --i) stack.push(static_cast<const GumboNode*>(children.data[i - 1]));
    };
    // The root itself is not visited, only what lies below it.
    pushChildren(root);
    while (!stack.isEmpty()) {
        const GumboNode* n = stack.pop();
        visit(n);
        pushChildren(n);
    }
}

QString textContent(const GumboNode* root) {
    QString out;
    forEachDescendant(root, [&out](const GumboNode* n) {
        if (isText(n)) out += textOf(n);
    });
    return out;
}

QList<QStringList> tableRows(const GumboNode* table) {
    QList<QStringList> rows;
    // Rows are sought at every depth because the HTML parser puts tr elements inside a tbody, even
    // where the source has none.
    forEachDescendant(table, [&rows](const GumboNode* n) {
        if (!isElement(n, GUMBO_TAG_TR)) return;
        QStringList cells;
        forEachDescendant(n, [&cells](const GumboNode* c) {
            // Cells are trimmed plain text. Spans are not expanded, so rows of one table may
            // differ in length.
            if (isElement(c, GUMBO_TAG_TH) || isElement(c, GUMBO_TAG_TD)) cells.append(textContent(c).trimmed());
        });
        // A tr without cells adds no row, so a table made only of such rows yields an empty list.
        if (!cells.isEmpty()) rows.append(cells);
    });
    return rows;
}

// Elements dropped together with everything inside them.
bool isDropped(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_SCRIPT: case GUMBO_TAG_STYLE: case GUMBO_TAG_NOSCRIPT: case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_IFRAME: case GUMBO_TAG_FRAME: case GUMBO_TAG_FRAMESET: case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_EMBED: case GUMBO_TAG_APPLET: case GUMBO_TAG_HEAD: case GUMBO_TAG_TITLE:
    case GUMBO_TAG_META: case GUMBO_TAG_LINK: case GUMBO_TAG_BASE: case GUMBO_TAG_INPUT:
    case GUMBO_TAG_BUTTON: case GUMBO_TAG_SELECT: case GUMBO_TAG_TEXTAREA: case GUMBO_TAG_FORM:
    case GUMBO_TAG_AUDIO: case GUMBO_TAG_VIDEO: case GUMBO_TAG_SOURCE: case GUMBO_TAG_TRACK:
    case GUMBO_TAG_CANVAS: case GUMBO_TAG_SVG: case GUMBO_TAG_MATH: case GUMBO_TAG_PARAM:
        return true;
    default:
        return false;
    }
}

// These tags open a block of their own, of the kind paragraphKind picks. A tag found neither here
// nor in the switch of walk opens none: its children simply continue with the current style.
bool isParagraphLike(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_P: case GUMBO_TAG_DIV: case GUMBO_TAG_SECTION: case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_HEADER: case GUMBO_TAG_FOOTER: case GUMBO_TAG_MAIN: case GUMBO_TAG_CENTER:
    case GUMBO_TAG_FIGURE: case GUMBO_TAG_FIGCAPTION: case GUMBO_TAG_ADDRESS: case GUMBO_TAG_DL:
    case GUMBO_TAG_DT: case GUMBO_TAG_DD: case GUMBO_TAG_ASIDE: case GUMBO_TAG_NAV: case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_SUMMARY:
        return true;
    default:
        return false;
    }
}

// The declarations of an inline style attribute that plain HTML rendering honours for words:
// colour, background, weight, italics and decoration. Nothing else (no sizes, positions,
// images or URLs) is read.
void applyInlineStyle(const QString& css, RunStyle& style) {
    // Declarations apply in order, so a later one overrides an earlier one for the same property.
    for (const QString& declaration : css.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        if (colon < 0) continue;
        const QString name = declaration.left(colon).trimmed().toLower();
        const QString value = declaration.mid(colon + 1).trimmed().toLower();
        if (name == QLatin1String("color") || name == QLatin1String("background-color") ||
            name == QLatin1String("background")) {
            // A value QColor cannot read, such as a gradient or an image in the background
            // shorthand, leaves the inherited colour in place.
            const QColor c = QColor::fromString(value);
            if (!c.isValid()) continue;
            (name == QLatin1String("color") ? style.color : style.background) = c;
        } else if (name == QLatin1String("font-weight")) {
            bool numeric = false;
            const int weight = value.toInt(&numeric);
            // Numbers are held to 100–900, so 1200 becomes 900. Words other than the three below
            // leave the inherited weight alone.
            if (numeric) style.weight = std::clamp(weight, 100, 900);
            else if (value == QLatin1String("bold") || value == QLatin1String("bolder")) style.weight = 700;
            else if (value == QLatin1String("normal")) style.weight = 400;
        } else if (name == QLatin1String("font-style")) {
            // Any other value, such as "normal", switches inherited italics off.
            style.italic = value == QLatin1String("italic") || value == QLatin1String("oblique");
        } else if (name == QLatin1String("text-decoration") || name == QLatin1String("text-decoration-line")) {
            // Both flags are rewritten from the value, so "none" clears an underline or strike set
            // by an enclosing element or by the tag itself.
            style.underline = value.contains(QLatin1String("underline"));
            style.strike = value.contains(QLatin1String("line-through"));
        }
    }
}

// Holds the state of a single walk, so each parse uses a fresh instance.
class HtmlWalker {
public:
    ContentBlocks run(const GumboNode* root) {
        // The walk starts at the children of the root, which get depth 1.
        walkChildren(root, RunStyle{}, 0);
        return builder_.take();
    }

private:
    // Reads v.element, so the node must be an element. This is the one place where depth grows,
    // which is why block passes its depth on unchanged.
    void walkChildren(const GumboNode* node, const RunStyle& style, int depth) {
        const GumboVector& children = node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i) walk(static_cast<const GumboNode*>(children.data[i]), style, depth + 1);
    }

    TextBlock::Kind paragraphKind() const {
        // Preformatted wins over quote: a div in a pre inside a blockquote becomes code.
        if (preDepth_ > 0) return TextBlock::Kind::code;
        if (quoteDepth_ > 0) return TextBlock::Kind::quote;
        return TextBlock::Kind::paragraph;
    }

    void block(const GumboNode* node, TextBlock::Kind kind, int level, const QString& marker, const RunStyle& style,
               int depth) {
        builder_.openBlock(kind, level, marker);
        walkChildren(node, style, depth);
        builder_.closeBlock();
    }

    // The style is a copy, so what a tag changes reaches its descendants but not its siblings.
    void walk(const GumboNode* node, RunStyle style, int depth) {
        if (isText(node)) {
            builder_.addText(textOf(node), style);
            return;
        }
        // Comments stop here, as do template nodes, which have a type of their own.
        if (node->type != GUMBO_NODE_ELEMENT) return;
        const GumboTag tag = node->v.element.tag;
        if (isDropped(tag)) return;
        // Text nodes were handled above, so the limit concerns elements only: one at depth 48 is
        // still walked, one at 49 is flattened. textContent does not recurse, which keeps the call
        // stack bounded.
        if (depth > kMaxDepth) {
            // Deeper structure is not drawn; its words still are.
            builder_.addText(textContent(node), style);
            return;
        }
        switch (tag) {
        case GUMBO_TAG_TABLE: {
            // The table is consumed whole and its children are not walked, otherwise the cell
            // texts would appear a second time as paragraphs.
            const QList<QStringList> rows = tableRows(node);
            if (!rows.isEmpty()) builder_.addTable(rows);
            return;
        }
        case GUMBO_TAG_IMG: {
            const QString src = attribute(node, "src");
            if (!src.trimmed().isEmpty()) builder_.addImage(src, attribute(node, "alt"));
            return;
        }
        case GUMBO_TAG_BR: builder_.addLineBreak(style); return;
        case GUMBO_TAG_HR: builder_.addRule(); return;
        case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3:
        case GUMBO_TAG_H4: case GUMBO_TAG_H5: case GUMBO_TAG_H6:
            // Relies on gumbo numbering H1 to H6 consecutively: for H3 the difference is 2 and the
            // level 3.
            block(node, TextBlock::Kind::heading, int(tag - GUMBO_TAG_H1) + 1, {}, style, depth);
            return;
        case GUMBO_TAG_UL: case GUMBO_TAG_OL: {
            // Every list has its own counter, so a nested list starts at 1 and the outer one
            // resumes where it stopped.
            lists_.push({tag == GUMBO_TAG_OL, 0});
            walkChildren(node, style, depth);
            lists_.pop();
            builder_.closeBlock();
            return;
        }
        case GUMBO_TAG_LI: {
            // The bullet also serves an li outside any list, which the max below puts at level 1.
            // The second item of an ol gets "2."; an item of a ul nested in that ol gets a bullet
            // at level 2.
            QString marker = QStringLiteral("\u2022");
            if (!lists_.isEmpty()) {
                // This reference must not be used once block has started: a nested list pushes
                // onto the same stack and may move its elements.
                ListState& list = lists_.top();
                ++list.count;
                if (list.ordered) marker = QString::number(list.count) + QLatin1Char('.');
            }
            block(node, TextBlock::Kind::listItem, std::max<int>(1, int(lists_.size())), marker, style, depth);
            return;
        }
        case GUMBO_TAG_BLOCKQUOTE:
            // Raised before the block opens, so an outermost quote has level 1 and one inside it
            // level 2. Paragraph-like tags inside read the same counter.
            ++quoteDepth_;
            block(node, TextBlock::Kind::quote, quoteDepth_, {}, style, depth);
            --quoteDepth_;
            return;
        case GUMBO_TAG_PRE:
            ++preDepth_;
            block(node, TextBlock::Kind::code, 0, {}, style, depth);
            --preDepth_;
            return;
        case GUMBO_TAG_B: case GUMBO_TAG_STRONG:
            // Set before the style attribute is read below, so a font-weight there replaces it.
            style.weight = 800;
            style.tone = RunStyle::Tone::ink;
            break;
        case GUMBO_TAG_EM: case GUMBO_TAG_I: case GUMBO_TAG_CITE: case GUMBO_TAG_VAR:
            style.italic = true;
            break;
        case GUMBO_TAG_U: case GUMBO_TAG_INS: style.underline = true; break;
        case GUMBO_TAG_S: case GUMBO_TAG_STRIKE: case GUMBO_TAG_DEL: style.strike = true; break;
        case GUMBO_TAG_MARK:
            style.background = QColor::fromRgba(0x66FFEB3B);
            style.tone = RunStyle::Tone::ink;
            break;
        // An anchor without href gets an empty link, replacing one inherited from outside.
        case GUMBO_TAG_A: style.link = attribute(node, "href").trimmed(); break;
        case GUMBO_TAG_CODE: case GUMBO_TAG_KBD: case GUMBO_TAG_SAMP: case GUMBO_TAG_TT: style.code = true; break;
        case GUMBO_TAG_SUP: style.superscript = true; break;
        case GUMBO_TAG_SUB: style.subscript = true; break;
        case GUMBO_TAG_FONT: {
            const QColor c = QColor::fromString(attribute(node, "color").trimmed());
            if (c.isValid()) style.color = c;
            break;
        }
        default:
            if (isParagraphLike(tag)) {
                block(node, paragraphKind(), quoteDepth_, {}, style, depth);
                return;
            }
            break;
        }
        // Inline and unknown tags get here; block tags have returned above. The attribute is
        // applied after the effect of the tag and so wins: "<b style="font-weight:normal">" ends
        // with weight 400, not 800.
        const QString css = attribute(node, "style");
        if (!css.isEmpty()) applyInlineStyle(css, style);
        walkChildren(node, style, depth);
    }

    struct ListState {
        // The numbering style, and the items met so far in this list.
        bool ordered;
        int count;
    };
    BlockBuilder builder_{true};
    QStack<ListState> lists_;
    // Counters rather than flags, because these elements can nest and leaving an inner one must
    // not end the outer.
    int quoteDepth_ = 0;
    int preDepth_ = 0;
};

// The input the parser is given: at most kMaxInputChars characters and kMaxTags tags.
QByteArray cappedInput(const QString& html) {
    QStringView view(html);
    if (view.size() > kMaxInputChars) view = view.left(kMaxInputChars);
    int tags = 0;
    for (qsizetype i = 0; i < view.size(); ++i) {
        // Every "<" counts, closing tags and stray signs included, so "<b>x</b>" counts as two.
        // The cut falls just before the first one over the limit, so no half tag remains there.
        if (view[i] == QLatin1Char('<') && ++tags > kMaxTags) {
            view = view.left(i);
            break;
        }
    }
    return view.toUtf8();
}

template <typename F>
auto withParsed(const QString& html, F use) {
    // Must outlive the gumbo output, whose nodes keep pointers into this buffer.
    const QByteArray input = cappedInput(html);
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, input.constData(), size_t(input.size()));
    // The result has to own its data: the tree is destroyed on the next line, so no node pointer
    // or gumbo string may escape through it.
    auto result = use(output->root);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return result;
}

}  // namespace

ContentBlocks parse(const QString& html) {
    return withParsed(html, [](const GumboNode* root) { return HtmlWalker().run(root); });
}

QList<QStringList> parseTableRows(const QString& html) {
    return withParsed(html, [](const GumboNode* root) {
        QList<QStringList> rows;
        // forEachDescendant cannot stop early, so the flag makes later tables ignored. It is set
        // even when the first table has no rows, in which case the result is empty.
        bool found = false;
        forEachDescendant(root, [&](const GumboNode* n) {
            if (!found && isElement(n, GUMBO_TAG_TABLE)) {
                rows = tableRows(n);
                found = true;
            }
        });
        return rows;
    });
}

}  // namespace html_content_parser
