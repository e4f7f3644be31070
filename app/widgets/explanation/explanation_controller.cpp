/*
 * Turns delta operations into a QTextDocument and back, and marks the selection in between.
 * `setDelta` collects runs until a line break, then `writeBlock` writes them as one block. The
 * original attributes travel as JSON text in a custom format property beside the visible
 * formatting, and `toDelta` reads only that property and the embed property, not fonts or colours.
 * Code that changes formatting which must be saved therefore has to update the property as well,
 * as `applyBackground` does.
 */
#include "app/widgets/explanation/explanation_controller.h"

#include <QTextBlock>
#include <QTextList>

namespace explanation_controller_detail {

// The block attributes of a delta line break; anything else on it is inline.
bool isBlockKey(const std::string& key) {
    return key == "header" || key == "blockquote" || key == "list" || key == "code-block" || key == "align" ||
           key == "indent";
}

// Splits one attribute set by level: {"bold": true, "header": 2} gives {"header": 2} with `block`
// true and {"bold": true} with it false. Anything that is not an object gives an empty object.
Json onlyBlock(const Json& attributes, bool block) {
    Json out = Json::object();
    if (!attributes.is_object()) return out;
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        if (isBlockKey(it.key()) == block) out[it.key()] = it.value();
    return out;
}

// A format without the property yields an empty string, and so an empty object; stored text that
// does not parse to an object ends the same way. Callers can add keys to the result without
// checking its type.
Json attributesOf(const QTextFormat& format) {
    const QString text = format.property(ExplanationController::kAttributesProperty).toString();
    if (text.isEmpty()) return Json::object();
    Json parsed = json_kit::parse(text.toUtf8());
    return parsed.is_object() ? parsed : Json::object();
}

QString textOf(const Json& attributes) { return QString::fromStdString(attributes.dump()); }

// One piece of a block: a text run or an embed, with its inline attributes.
struct Run {
    QString text;
    Json embed;  // null for text
    Json attributes;
};

// Only a JSON boolean true counts; a string "true" or the number 1 leaves the style off.
bool flag(const Json& attributes, const char* key) {
    const auto it = attributes.find(key);
    return it != attributes.end() && it->is_boolean() && it->get<bool>();
}

QTextCharFormat charFormatFor(const Json& attributes) {
    QTextCharFormat format;
    // The whole attribute set is stored, including keys that have no visible effect below, so that
    // `toDelta` can return them.
    if (!attributes.empty()) format.setProperty(ExplanationController::kAttributesProperty, textOf(attributes));
    if (flag(attributes, "bold")) format.setFontWeight(QFont::Bold);
    if (flag(attributes, "italic")) format.setFontItalic(true);
    if (flag(attributes, "underline")) format.setFontUnderline(true);
    if (flag(attributes, "strike")) format.setFontStrikeOut(true);
    if (attributes.contains("background") && attributes["background"].is_string())
        format.setBackground(QColor(QString::fromStdString(attributes["background"].get<std::string>())));
    if (attributes.contains("link") && attributes["link"].is_string()) {
        format.setAnchor(true);
        format.setAnchorHref(QString::fromStdString(attributes["link"].get<std::string>()));
        // The underline here is only visual: a link without an "underline" attribute does not gain
        // one on the way back, because the stored attributes are left as they were.
        format.setFontUnderline(true);
    }
    return format;
}

QTextCharFormat embedFormat(const Json& embed, const Json& attributes) {
    QTextCharFormat format = charFormatFor(attributes);
    const bool image = embed.contains("image");
    // An embed without an "image" key gets the divider type, whatever its own key is; its full
    // value is still kept in the embed property.
    format.setObjectType(image ? ExplanationController::kImageObject : ExplanationController::kDividerObject);
    format.setProperty(ExplanationController::kEmbedProperty, QString::fromStdString(embed.dump()));
    return format;
}

QTextListFormat::Style listStyle(const Json& kind) {
    if (kind.is_string() && kind.get<std::string>() == "ordered") return QTextListFormat::ListDecimal;
    return QTextListFormat::ListDisc;
}

// Writes one finished block at the cursor (the first block reuses the document's empty one).
void writeBlock(QTextCursor& cursor, bool first, const QList<Run>& runs, const Json& blockAttributes, QTextList*& list,
                Json& listKind) {
    QTextBlockFormat blockFormat;
    if (!blockAttributes.empty()) blockFormat.setProperty(ExplanationController::kAttributesProperty, textOf(blockAttributes));
    if (blockAttributes.contains("blockquote")) blockFormat.setIndent(1);
    // The empty character format given to a new block keeps the bold or highlight of the previous
    // block's last run from carrying over.
    if (first) cursor.setBlockFormat(blockFormat);
    else cursor.insertBlock(blockFormat, QTextCharFormat());
    if (blockAttributes.contains("list")) {
        const Json kind = blockAttributes["list"];
        // Neighbouring items of the same kind join one QTextList, so ordered items count on: two
        // "ordered" lines followed by a "bullet" line make two lists, numbered 1 and 2 and then a
        // bullet.
        if (list && kind == listKind) list->add(cursor.block());
        else {
            QTextListFormat format;
            format.setStyle(listStyle(kind));
            list = cursor.createList(format);
            listKind = kind;
        }
    } else {
        // An ordinary block ends the list, so an ordered item after it starts a new list at 1.
        list = nullptr;
    }
    for (const Run& run : runs) {
        if (!run.embed.is_null()) cursor.insertText(QString(QChar::ObjectReplacementCharacter), embedFormat(run.embed, run.attributes));
        else cursor.insertText(run.text, charFormatFor(run.attributes));
    }
}

}  // namespace explanation_controller_detail

using namespace explanation_controller_detail;

ExplanationController::ExplanationController(const QList<Json>& delta, QObject* parent)
    : QObject(parent), document_(new QTextDocument(this)) {
    document_->setDocumentMargin(0);
    // Restyling and highlighting are not edits the student can undo.
    document_->setUndoRedoEnabled(false);
    setDelta(delta);
}

void ExplanationController::setDelta(const QList<Json>& delta) {
    document_->clear();
    QTextCursor cursor(document_);
    QList<Run> runs;
    bool first = true;
    QTextList* list = nullptr;
    Json listKind;
    for (const Json& op : delta) {
        if (!op.is_object() || !op.contains("insert")) continue;
        const Json attributes = op.value("attributes", Json::object());
        const Json& insert = op["insert"];
        if (insert.is_object()) {
            // An embed does not end the line; it waits in `runs` with the text around it until the
            // next line break.
            runs.append(Run{QString(), insert, onlyBlock(attributes, false)});
            continue;
        }
        if (!insert.is_string()) continue;
        // Splitting gives one piece more than there are line breaks. "a\nb" gives "a" and "b": "a"
        // is written as a block, while "b" stays in `runs` because its break may come in a later
        // operation. A lone "\n" gives two empty pieces, which add no runs but still end one
        // block.
        const QStringList lines = QString::fromStdString(insert.get<std::string>()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (!lines[i].isEmpty()) runs.append(Run{lines[i], Json(), onlyBlock(attributes, false)});
            if (i == lines.size() - 1) break;
            // A line break ends the block and carries its block attributes.
            writeBlock(cursor, first, runs, onlyBlock(attributes, true), list, listKind);
            first = false;
            runs.clear();
        }
    }
    // Text after the last line break becomes a block without attributes. `toDelta` closes that
    // block with "\n" too, so a delta "abc" comes back as "abc\n".
    if (!runs.isEmpty()) writeBlock(cursor, first, runs, Json::object(), list, listKind);
    // The old selection pointed into content that has just been cleared, so it is replaced by a
    // collapsed cursor at the start of the document.
    selection_ = QTextCursor(document_);
    emit formatChanged();
}

QList<Json> ExplanationController::toDelta() const {
    QList<Json> ops;
    auto push = [&ops](Json insert, const Json& attributes) {
        Json op{{"insert", std::move(insert)}};
        if (!attributes.empty()) op["attributes"] = attributes;
        // Text joins the previous operation when both carry the same attributes: a plain "Hi" and
        // its plain line break become "Hi\n". A header's break has attributes of its own and stays
        // a separate operation.
        if (!ops.isEmpty() && op["insert"].is_string() && ops.last()["insert"].is_string() &&
            ops.last().value("attributes", Json::object()) == attributes) {
            ops.last()["insert"] = ops.last()["insert"].get<std::string>() + op["insert"].get<std::string>();
            return;
        }
        ops.append(std::move(op));
    };
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat format = fragment.charFormat();
            const Json attributes = attributesOf(format);
            if (format.objectType() == kImageObject || format.objectType() == kDividerObject) {
                // Embeds are appended directly instead of through `push`. Qt merges neighbouring
                // characters of equal format into one fragment, so the fragment's length tells how
                // many embeds it holds.
                const Json embed = json_kit::parse(format.property(kEmbedProperty).toString().toUtf8());
                // One object character per embed, even when two equal embeds sit side by side.
                for (int i = 0; i < fragment.length(); ++i) ops.append(attributes.empty() ? Json{{"insert", embed}} : Json{{"insert", embed}, {"attributes", attributes}});
                continue;
            }
            push(fragment.text().toStdString(), attributes);
        }
        push("\n", attributesOf(block.blockFormat()));
    }
    return ops;
}

void ExplanationController::applyBackground(const QString& color) {
    const int start = selection_.selectionStart();
    const int end = selection_.selectionEnd();
    if (start >= end) return;
    // Fragments are split at the selection's edges so only the selected characters change.
    struct Piece {
        int from, to;
        QTextCharFormat format;
    };
    // The pieces are gathered before anything is changed, because setting a format splits and
    // merges fragments and would disturb the iteration over them.
    QList<Piece> pieces;
    for (QTextBlock block = document_->findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Clamps the fragment to the selection: with 3 to 8 selected, fragments 0 to 5 and 5
            // to 10 give the pieces 3 to 5 and 5 to 8. A fragment outside the selection gives
            // `from` >= `to` and is dropped.
            const int from = qMax(start, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            if (from < to) pieces.append(Piece{from, to, fragment.charFormat()});
        }
    }
    QTextCursor cursor(document_);
    cursor.beginEditBlock();
    for (Piece& piece : pieces) {
        Json attributes = attributesOf(piece.format);
        // Replaces an earlier background and keeps the other attributes. The property serves
        // `toDelta` and the brush set below serves the display, so the two must change together.
        attributes["background"] = color.toStdString();
        piece.format.setProperty(kAttributesProperty, textOf(attributes));
        piece.format.setBackground(QColor(color));
        cursor.setPosition(piece.from);
        cursor.setPosition(piece.to, QTextCursor::KeepAnchor);
        // `setCharFormat` replaces the complete format, which is why each piece carries a full
        // copy of its fragment's format; an embed in the selection keeps its object type and value
        // that way.
        cursor.setCharFormat(piece.format);
    }
    cursor.endEditBlock();
    emit formatChanged();
}
