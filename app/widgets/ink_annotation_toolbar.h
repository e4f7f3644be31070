#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/services/annotations/ink_stroke.h"

class AnnotationToolButton;
class InkAnnotationLayer;
class KitText;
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
// shows "Delete selection" while any driven layer holds a selection.
class APP_EXPORT InkAnnotationToolbar : public QWidget {
    Q_OBJECT
public:
    InkAnnotationToolbar(InkAnnotationLayer* primary, QList<InkAnnotationLayer*> extras, std::function<void()> onClose,
                         QWidget* parent = nullptr);

    // The layers still on screen, the primary first.
    QList<InkAnnotationLayer*> driven() const;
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
    QList<AnnotationToolButton*> buttons_;
    QList<AnnotationToolButton*> purposeDots_;
    QWidget* eraserModes_ = nullptr;
    sheet_parts::CtaButton* areaChip_ = nullptr;
    sheet_parts::CtaButton* strokeChip_ = nullptr;
    sheet_parts::CtaButton* deleteSelection_ = nullptr;
    sheet_parts::CtaButton* timeFilter_ = nullptr;
    KitText* purposeChip_ = nullptr;
};
