/*
 * Lets Qt read the Markdown into a QTextDocument, then walks its blocks and their text fragments
 * in order. Each fragment becomes an insert with its inline attributes, and each block ends with a
 * line break that carries the block's own. Both go through push, which joins neighbours where it
 * can.
 */
#include "app/helpers/custom_syntax_parser.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

Json inlineAttributes(const QTextCharFormat& f) {
    Json a = Json::object();
    if (f.fontWeight() >= QFont::Bold) a["bold"] = true;
    if (f.fontItalic()) a["italic"] = true;
    // An underlined link is reported as a link only, so its underline is not mistaken for a style
    // of the text.
    if (f.fontUnderline() && !f.isAnchor()) a["underline"] = true;
    if (f.fontStrikeOut()) a["strike"] = true;
    if (f.fontFixedPitch()) a["code"] = true;
    if (f.isAnchor() && !f.anchorHref().isEmpty()) a["link"] = f.anchorHref().toStdString();
    return a;
}

Json blockAttributes(const QTextBlock& block) {
    Json a = Json::object();
    const QTextBlockFormat bf = block.blockFormat();
    if (bf.headingLevel() > 0) a["header"] = bf.headingLevel();
    if (QTextList* list = block.textList()) {
        const auto style = list->format().style();
        // Any list style not named here, such as a disc or a square, counts as a bullet.
        const bool ordered = style == QTextListFormat::ListDecimal || style == QTextListFormat::ListLowerAlpha ||
                             style == QTextListFormat::ListUpperAlpha || style == QTextListFormat::ListLowerRoman ||
                             style == QTextListFormat::ListUpperRoman;
        a["list"] = ordered ? "ordered" : "bullet";
    }
    // The nesting depth is lost: a quote within a quote gives the same attribute as a single one.
    if (bf.hasProperty(QTextFormat::BlockQuoteLevel) && bf.intProperty(QTextFormat::BlockQuoteLevel) > 0) a["blockquote"] = true;
    if (bf.hasProperty(QTextFormat::BlockCodeFence) || bf.nonBreakableLines()) a["code-block"] = true;
    return a;
}

void push(QList<Json>& ops, const std::string& text, const Json& attributes) {
    // Neighbouring inserts with the same attributes merge, as a delta normalises them.
    if (!ops.isEmpty()) {
        Json& last = ops.last();
        const Json lastAttrs = last.contains("attributes") ? last["attributes"] : Json::object();
        const std::string lastText = last["insert"].get<std::string>();
        // A line break stays an operation of its own, since its attributes describe the whole
        // block: plain "a" and "b" join into "ab", but the "\n" after them is appended separately.
        if (lastAttrs == attributes && lastText.find('\n') == std::string::npos && text != "\n") {
            last["insert"] = lastText + text;
            return;
        }
    }
    Json op{{"insert", text}};
    // Left out when empty; the comparison above reads a missing entry as an empty object, so plain
    // runs still match.
    if (!attributes.empty()) op["attributes"] = attributes;
    ops.append(op);
}

}  // namespace

QList<Json> parseCustomSyntax(const QString& markdown) {
    QTextDocument doc;
    doc.setMarkdown(markdown);
    QList<Json> ops;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            QString text = fragment.text();
            // Qt marks a line break inside a block with this character, while a delta expects
            // "\n".
            text.replace(QChar::LineSeparator, QLatin1Char('\n'));
            push(ops, text.toStdString(), inlineAttributes(fragment.charFormat()));
        }
        // Runs for a block without text too, so empty Markdown still gives one "\n".
        push(ops, "\n", blockAttributes(block));
    }
    return ops;
}
