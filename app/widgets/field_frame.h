#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/helpers/app_tokens.h"

// The frame the kit's text fields share: the box of the input decoration (its fill, its border,
// the accent outline while the editor inside has the focus) drawn around an editor that keeps no
// frame or background of its own. A field sets its editor once and may change the decoration.
class APP_EXPORT FieldFrame : public QWidget {
    Q_OBJECT
public:
    explicit FieldFrame(QWidget* parent = nullptr);

protected:
    // Makes `editor` the field's editor: transparent and unframed, the frame's focus proxy, and
    // followed so the outline shows while it has the focus.
    void setEditor(QWidget* editor);
    QWidget* editor() const { return editor_; }
    // The decoration the box is drawn with; by default the input decoration with `hint`.
    virtual InputDecoration decoration() const;
    void setHint(const QString& hint) { hint_ = hint; }
    // Gives the editor the typed-text, hint and selection colours of the theme in force; does
    // nothing while they are the ones it has.
    void applyEditorColours();

    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* editor_ = nullptr;
    QString hint_;
    QColor inkShown_, hintShown_, selectionShown_;  // the editor's colours now
};
