#pragma once
#include <QPointer>
#include <QString>

class InkAnnotationLayer;
class QObject;
class QWidget;
class SharedAttemptScreen;

namespace solution_annotation {
class AnnotationService;
}

// The ink of an answered practice question: its stem, its options and its explanation each lie
// under a layer of their own, and one floating set of tools serves them all while the student
// annotates. The screen makes the layers as it draws the question; they follow annotate mode.
class AttemptInkLayers {
public:
    explicit AttemptInkLayers(SharedAttemptScreen* screen) : screen_(screen) {}

    // A redraw starts with no layers and no tools.
    void reset();
    // `child` under the ink of `surface` ("question_stem", "options", "explanation") of the
    // current question; the pen takes input only in annotate mode.
    InkAnnotationLayer* wrap(solution_annotation::AnnotationService* annotations, const QString& questionId, const char* surface,
                             QWidget* child, QWidget* parent);
    // The stem's and options' layers of the question just drawn.
    void keep(InkAnnotationLayer* stem, InkAnnotationLayer* options);
    void keepExplanation(InkAnnotationLayer* explanation);
    // Whether the question just drawn has layers (a reviewed question with an id).
    bool any() const;
    // Annotate mode: the floating tools over the screen; they go with `owner`, the question's area.
    void placeTools(QWidget* owner);
    // Annotate mode switched: drawing on the layers and the tools follow it.
    void sync();

private:
    SharedAttemptScreen* screen_;
    QPointer<InkAnnotationLayer> stem_;
    QPointer<InkAnnotationLayer> options_;
    QPointer<InkAnnotationLayer> explanation_;
    QPointer<QWidget> owner_;
    QPointer<QObject> tools_;
};
