#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/services/annotations/solution_annotation_bundle.h"

class AnnotationToolButton;
class QVBoxLayout;
namespace solution_annotation {
class AnnotationService;
}

// A piece of question content (an explanation, an AI summary, a trap paragraph, a stem) with
// the student's text highlights drawn over it. Selecting text brings up a highlighter bar: four
// colours, an eraser, apply, clear all, the highlight manager, and the AI lookups. Highlights
// keep their stored form (offsets into the source text) in the bundle of (collection, question,
// surface); highlights of the older highlighter that came with the question are moved into it
// once per account and question.
//
// The host draws the content: it hands a factory for its text view (the sectioned explanation)
// and the lookup action, so this view needs nothing of the screens that place it.
class APP_EXPORT HighlightedSmartContent : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString text;
        QString collection;
        QString questionId;
        QString surface;
        double fontSize = 15;
        std::optional<QList<Json>> legacyOps;
        bool hasLegacyHighlights = false;
    };
    // Builds the view of the rendered text (mark elements included).
    using ViewFactory = std::function<QWidget*(const QString& rendered, double fontSize, QWidget* parent)>;
    // Opens the lookup sheet: title, prompt and the quoted excerpt.
    using Lookup = std::function<void(QWidget* context, QString title, QString prompt, QString excerpt)>;

    HighlightedSmartContent(solution_annotation::AnnotationService* service, Props props, ViewFactory makeView, Lookup lookup,
                            QWidget* parent = nullptr);

    // The service, when the host finds it only once on screen (before the first show's load).
    void setService(solution_annotation::AnnotationService* service);
    const QList<solution_annotation::HighlightAnnotation>& highlights() const { return highlights_; }
    bool toolbarVisible() const { return toolbarVisible_; }
    QString activeColor() const { return activeColor_; }
    bool eraser() const { return eraser_; }
    const std::optional<QString>& selection() const { return selection_; }
    bool loaded() const { return loaded_; }
    // The text handed to the view.
    QString renderSource() const;
    QWidget* contentView() const { return view_; }
    QWidget* toolbar() const { return toolbar_; }

    // A finished non-empty selection: the text and how many times it appears before it in the
    // rendered text (which appearance in the source it is).
    void setSelection(const QString& text, int occurrence = 0);
    void chooseColor(const QString& name);
    void toggleEraser();
    void applyHighlight();
    void clearAll();
    void openManager();
    void askAboutSelection();
    void defineSelection();
    void done();

    static QString askPrompt(const QString& excerpt);
    static QString definePrompt(const QString& excerpt);

signals:
    void highlightsChanged();
    void loadedChanged();
    // A message the student should see ("Select text first, then tap a color").
    void notice(const QString& message);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void load();
    void persist();
    void rebuildView();
    void refreshToolbar();
    // Centres the highlighter bar over the content's bottom edge.
    void placeToolbar();
    void watchSelections(QWidget* view);
    void say(const QString& message, qint64 ms);
    QString bundleKey() const;

    QPointer<solution_annotation::AnnotationService> service_;
    Props props_;
    ViewFactory makeView_;
    Lookup lookup_;
    QList<solution_annotation::HighlightAnnotation> highlights_;
    bool toolbarVisible_ = false;
    QString activeColor_ = QStringLiteral("yellow");
    bool eraser_ = false;
    std::optional<QString> selection_;
    int occurrence_ = 0;
    bool loadStarted_ = false;
    bool loaded_ = false;
    QVBoxLayout* column_ = nullptr;
    QWidget* view_ = nullptr;
    QWidget* toolbar_ = nullptr;
    QList<AnnotationToolButton*> swatches_;
    AnnotationToolButton* eraserButton_ = nullptr;
    AnnotationToolButton* clearButton_ = nullptr;
    AnnotationToolButton* askButton_ = nullptr;
    AnnotationToolButton* defineButton_ = nullptr;
};
