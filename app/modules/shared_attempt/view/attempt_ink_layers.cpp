#include "app/modules/shared_attempt/view/attempt_ink_layers.h"

#include "app/modules/shared_attempt/store/attempt_screen_state.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"
#include "app/widgets/ink_annotation_dock.h"
#include "app/widgets/ink_annotation_layer.h"

void AttemptInkLayers::reset() {
    stem_ = nullptr;
    tools_ = nullptr;
    options_ = nullptr;
    explanation_ = nullptr;
}

InkAnnotationLayer* AttemptInkLayers::wrap(solution_annotation::AnnotationService* annotations, const QString& questionId,
                                           const char* surface, QWidget* child, QWidget* parent) {
    auto* layer = new InkAnnotationLayer(annotations, {screen_->collection(), questionId, QString::fromLatin1(surface)}, child,
                                         screen_->state().annotating(), parent);
    layer->setObjectName(QStringLiteral("AttemptInk_") + QString::fromLatin1(surface));
    return layer;
}

void AttemptInkLayers::keep(InkAnnotationLayer* stem, InkAnnotationLayer* options) {
    stem_ = stem;
    options_ = options;
}

void AttemptInkLayers::keepExplanation(InkAnnotationLayer* explanation) { explanation_ = explanation; }

bool AttemptInkLayers::any() const { return !stem_.isNull(); }

// One set of tools for the question: the explanation's layer leads (the stem's when the
// question has no explanation), the stem and options follow. The annotate tile ends the mode;
// "Done" folds the tools to their button.
// This player lays the screen-level toolbar over the whole page rather than showing the
// explanation layer's own dock: its close action has to switch the screen's annotate mode off
// (a layer's own dock can only fold itself), and it offers the stroke manager. That holds for
// every attempt this player runs, mocks included, so the layers made by `wrap` keep their own
// docks hidden and the tools keep their position under the toolbar's "floating:" key.
void AttemptInkLayers::placeTools(QWidget* owner) {
    owner_ = owner;
    if (!screen_->state().annotating() || !stem_ || !owner) return;
    InkAnnotationLayer* primary = explanation_ ? explanation_.data() : stem_.data();
    QList<InkAnnotationLayer*> others;
    for (InkAnnotationLayer* l : {stem_.data(), options_.data()})
        if (l && l != primary) others.append(l);
    QPointer<SharedAttemptScreen> self(screen_);
    auto* tools = new InkAnnotationDock(primary, others, screen_, InkAnnotationDock::Options::screen(primary, [self] {
        if (self) self->state().setAnnotating(false);
    }), owner);
    tools->setObjectName(QStringLiteral("AttemptInkToolbar"));
    tools_ = tools;
}

void AttemptInkLayers::sync() {
    const bool on = screen_->state().annotating();
    for (InkAnnotationLayer* l : {stem_.data(), options_.data(), explanation_.data()})
        if (l) l->setDrawingEnabled(on);
    if (on && !tools_) placeTools(owner_);
    else if (!on && tools_) delete tools_.data();
}
