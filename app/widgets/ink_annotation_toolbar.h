#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/services/annotations/ink_stroke.h"

class AnnotationToolButton;
class InkAnnotationLayer;
class InkPurposeChip;
class QHBoxLayout;
namespace sheet_parts {
class CtaButton;
}

// The one tool strip through which the student drives the ink layers of a question: pen or
// highlighter, the six purpose colours, the eraser and its two modes, lasso selection, undo,
// redo, clear, a time filter and "Done". Every choice goes to the primary layer and then to each
// extra layer still on screen, so stem, options and explanation share one pen.
//
// The second row always carries the time filter (so a filter can be set from "All time") and
// shows "Delete selection" while any driven layer holds a selection. "Manage strokes" opens the
// stroke manager of the primary layer (with the extras), "How annotations work" the help sheet;
// "Manage highlights" shows only when the host gives that action.
//
// Placed inline, "Done" calls `onClose`; inside a floating dock the dock sets `setOnDone`, so
// "Done" folds the dock back to its button instead.
class APP_EXPORT InkAnnotationToolbar : public QWidget {
    Q_OBJECT
public:
    InkAnnotationToolbar(InkAnnotationLayer* primary, QList<InkAnnotationLayer*> extras, std::function<void()> onClose,
                         QWidget* parent = nullptr);

    // The layers still on screen, the primary first.
    QList<InkAnnotationLayer*> driven() const;
    // What "Done" does instead of `onClose` (a dock folding itself).
    void setOnDone(std::function<void()> onDone);
    // "Manage strokes" usable (the default) or shown disabled.
    void setManageStrokesEnabled(bool on);
    // Shows "Manage highlights", which runs `action` with the strip as context.
    void setOnManageHighlights(std::function<void(QWidget*)> action);
    // Only the primary layer's selection counts for "Delete selection" (a layer's own dock).
    void setSelectionFromPrimaryOnly(bool on);
    void openStrokeManager();
    void openHelp();
    bool canUndo() const;
    bool canRedo() const;
    bool hasSelection() const;

    void pickPurpose(ink::InkPurpose purpose);
    void setHighlight(bool on);
    void toggleEraser();
    void pickEraserMode(ink::EraserMode mode);
    void toggleLasso();
    void undo();
    void redo();
    void clear();
    void deleteSelection();
    void setRecentDays(qint64 days);
    // "All", "24h", "7d", "30d".
    static QString recentDaysChip(qint64 days);

    QWidget* deleteSelectionButton() const;
    QWidget* eraserModeRow() const { return eraserModes_; }
    QString timeFilterLabel() const;
    sheet_parts::CtaButton* timeFilterChip() const { return timeFilter_; }
    InkPurposeChip* purposeChip() const { return purposeChip_; }
    AnnotationToolButton* button(const QString& label) const;

private:
    void refresh();
    void watch(InkAnnotationLayer* layer);
    template <typename Fn>
    void forEachLayer(Fn fn) {
        for (InkAnnotationLayer* l : driven()) fn(l);
        refresh();
    }

    QPointer<InkAnnotationLayer> primary_;
    QList<QPointer<InkAnnotationLayer>> extras_;
    std::function<void()> onClose_;
    std::function<void()> onDone_;
    std::function<void(QWidget*)> onManageHighlights_;
    bool manageStrokes_ = true;
    bool primarySelectionOnly_ = false;
    QList<AnnotationToolButton*> buttons_;
    QList<AnnotationToolButton*> purposeDots_;
    QWidget* eraserModes_ = nullptr;
    sheet_parts::CtaButton* areaChip_ = nullptr;
    sheet_parts::CtaButton* strokeChip_ = nullptr;
    sheet_parts::CtaButton* deleteSelection_ = nullptr;
    sheet_parts::CtaButton* timeFilter_ = nullptr;
    InkPurposeChip* purposeChip_ = nullptr;
};
