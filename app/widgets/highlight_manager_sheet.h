#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/services/annotations/solution_annotation_bundle.h"

class QVBoxLayout;
class KitText;
namespace solution_annotation {
class AnnotationService;
}

// Where a highlight manager reads its list and writes the edited one: the cached bundle of a
// question's explanation, or a highlighted content view's own list.
struct APP_EXPORT HighlightManagerSource {
    std::function<QList<solution_annotation::HighlightAnnotation>()> list;
    std::function<void(QList<solution_annotation::HighlightAnnotation>)> save;
    QString sourceText;  // what the offsets index (for the snippets)
    QString emptyText;
};

// The bottom sheet that lists a surface's text highlights with a snippet each, recolours or
// deletes one, or clears them all (which also closes it). It keeps no list of its own: every
// rebuild reads the source again.
class APP_EXPORT HighlightManagerSheet : public QWidget {
    Q_OBJECT
public:
    explicit HighlightManagerSheet(HighlightManagerSource source, QWidget* parent = nullptr);

    // The stand-alone sheet over the cached "explanation" bundle; completes when it closes (at
    // once when `context` closed during the load).
    static QCoro::Task<void> show(QWidget* context, solution_annotation::AnnotationService* service, QString collection,
                                  QString questionId, QString sourceText);
    // The in-view manager of a highlighted content view; returns at once.
    static void openInView(QWidget* context, HighlightManagerSource source);

    int rowCount() const;
    QString titleText() const;
    bool clearAllShown() const;
    QString snippetAt(int index) const;
    void deleteAt(int index);
    void recolorAt(int index, const QString& color);
    void clearAll();
    void rebuild();

private:
    HighlightManagerSource source_;
    QList<solution_annotation::HighlightAnnotation> shown_;
    QVBoxLayout* list_ = nullptr;
    KitText* title_ = nullptr;
    QWidget* clearButton_ = nullptr;
};
