#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QObject>
#include <QTextCursor>
#include <QTextDocument>

#include "app/models/json_kit.h"

// The document behind one explanation: a rich-text document built from delta operations, the
// current selection, and whether typing may change it. Each host owns one per explanation it
// shows; the view and the highlighter bar next to it share it.
//
// Every stretch keeps the delta attributes it came with (inline ones on its characters, block
// ones on its block), so `toDelta` gives back what was loaded plus the highlights added since.
// Embeds ("image", "divider") are single object characters that carry their embed value.
class APP_EXPORT ExplanationController : public QObject {
    Q_OBJECT
public:
    // The object types of the two embeds in the document's layout.
    static constexpr int kImageObject = QTextFormat::UserObject + 1;
    static constexpr int kDividerObject = QTextFormat::UserObject + 2;
    // Format properties holding the delta attributes (JSON text) and an embed's value.
    static constexpr int kAttributesProperty = QTextFormat::UserProperty + 1;
    static constexpr int kEmbedProperty = QTextFormat::UserProperty + 2;
    // The colour the highlighter marks with.
    static QString highlightColor() { return QStringLiteral("#FFFF00"); }

    explicit ExplanationController(const QList<Json>& delta = {}, QObject* parent = nullptr);

    QTextDocument* document() const { return document_; }
    // Replaces the whole document.
    void setDelta(const QList<Json>& delta);
    // The document as delta operations: text runs with their inline attributes, embeds, and one
    // line break per block carrying the block's attributes.
    QList<Json> toDelta() const;
    // The document's text without formatting.
    QString plainText() const { return document_->toPlainText(); }

    // The selection the highlighter acts on (the view keeps it current).
    QTextCursor selection() const { return selection_; }
    void setSelection(const QTextCursor& cursor) { selection_ = cursor; }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // Marks the selected text with the inline attribute "background" = `color`; a collapsed
    // selection changes nothing. Works on a read-only document too.
    void applyBackground(const QString& color);

signals:
    // The document's formatting changed (the view restyles).
    void formatChanged();

private:
    QTextDocument* document_;
    QTextCursor selection_;
    bool readOnly_ = false;
};
