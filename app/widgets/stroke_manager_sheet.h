#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>

#include "app/services/annotations/ink_stroke.h"

class InkAnnotationLayer;
class KitText;
class QVBoxLayout;

// The bottom sheet that lists the ink strokes of one layer (a thumbnail, the kind, the purpose,
// the age and the number of points of each), gives a stroke another purpose, deletes one for
// good (it does not go onto the redo stack), or clears the ink of the question: the main layer
// and every extra layer the tool bar drives, each of which can bring its strokes back with redo.
// It keeps no copy of its own: every refresh reads the main layer's strokes again.
class APP_EXPORT StrokeManagerSheet : public QWidget {
    Q_OBJECT
public:
    StrokeManagerSheet(InkAnnotationLayer* main, QList<InkAnnotationLayer*> extras, QWidget* parent = nullptr);

    // Opens the sheet over `context` and returns once it is shown; its actions work on the
    // layers directly.
    static void open(QWidget* context, InkAnnotationLayer* main, QList<InkAnnotationLayer*> extras);

    // "just now", "5h ago", "3d ago", "2mo ago"; empty for a stroke without a time.
    static QString ageLabel(const ink::InkStroke& stroke, qint64 nowMs);
    // "Eraser", "Highlight", "Draw", or "Stroke" for an older stroke without the flag.
    static QString kindLabel(const ink::InkStroke& stroke);
    // "5h ago · 12 pts", or "12 points" without an age.
    static QString detailLine(const ink::InkStroke& stroke, qint64 nowMs);

    QString titleText() const;
    int rowCount() const;
    bool clearAllShown() const;
    // "#2 · Draw" of the row at `index`.
    QString rowTitle(int index) const;

    void deleteAt(int index);
    void retagAt(int index, ink::InkPurpose purpose);
    // Clears the main layer and every extra layer holding strokes, then closes the sheet.
    void clearAll();
    void rebuild();

private:
    QWidget* buildRow(int index, const ink::InkStroke& stroke, QWidget* parent);

    QPointer<InkAnnotationLayer> main_;
    QList<QPointer<InkAnnotationLayer>> extras_;
    KitText* title_ = nullptr;
    QWidget* clearButton_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QStringList rowTitles_;
};
