/*
 * Drives one floating dock and its toolbar for a primary ink layer and extra layers. Pen and
 * stroke changes in the layers lead to refresh, which hands the dock a new snapshot of state and
 * callbacks; picks in the dock travel back through those callbacks to the layers in use at that
 * moment. The pen state shown is the primary's, while the stroke count is summed over the layers.
 */
#include "app/widgets/ink_annotation_dock.h"

#include <QWidget>

#include "app/widgets/floating_annotation_dock.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/ink_annotation_toolbar.h"

InkAnnotationDock::Options InkAnnotationDock::Options::screen(const InkAnnotationLayer* primary, std::function<void()> onClose) {
    Options o;
    // For collection "c" and surface "s" the key is "floating:c:s", while ownDock gives "c:s", so
    // the two kinds of dock never share a key for one address. Without a primary the key keeps its
    // default.
    if (primary) o.positionKey = QStringLiteral("floating:") + primary->address().collection + QLatin1Char(':') + primary->address().surface;
    o.onClose = std::move(onClose);
    return o;
}

// The layer must not be null, as its address is read at once. The open or folded state lives in
// the layer, reached through a weak pointer, so a destroyed layer reads as folded.
InkAnnotationDock::Options InkAnnotationDock::Options::ownDock(InkAnnotationLayer* layer) {
    Options o;
    o.positionKey = layer->address().collection + QLatin1Char(':') + layer->address().surface;
    QPointer<InkAnnotationLayer> l(layer);
    o.expanded = [l] { return l && l->dockExpanded(); };
    o.setExpanded = [l](bool on) {
        if (l) l->setDockExpanded(on);
    };
    o.manageStrokes = false;
    o.onManageHighlights = layer->onManageHighlights();
    o.selectionFromPrimaryOnly = true;
    return o;
}

InkAnnotationDock::InkAnnotationDock(InkAnnotationLayer* primary, QList<InkAnnotationLayer*> extras, QWidget* over, Options options,
                                     QObject* parent)
    : QObject(parent), primary_(primary), options_(std::move(options)) {
    // Nulls and the primary itself are left out, otherwise driven() could list the primary twice
    // and double its strokes.
    for (InkAnnotationLayer* l : extras)
        if (l && l != primary) extras_.append(l);
    toolbar_ = new InkAnnotationToolbar(primary, extras, options_.onClose);
    toolbar_->setObjectName(QStringLiteral("InkDockToolbar"));
    toolbar_->setOnDone([this] { fold(); });
    toolbar_->setManageStrokesEnabled(options_.manageStrokes);
    if (options_.onManageHighlights) toolbar_->setOnManageHighlights(options_.onManageHighlights);
    toolbar_->setSelectionFromPrimaryOnly(options_.selectionFromPrimaryOnly);
    dock_ = new FloatingAnnotationDock(toolbar_, over);
    if (primary_) watch(primary_);
    for (const auto& l : extras_)
        if (l) watch(l);
    // Runs before show(), so the dock first appears with its real state.
    refresh();
    dock_->show();
}

InkAnnotationDock::~InkAnnotationDock() {
    if (dock_) dock_->deleteLater();
}

void InkAnnotationDock::watch(InkAnnotationLayer* layer) {
    connect(layer, &InkAnnotationLayer::penChanged, this, &InkAnnotationDock::refresh);
    connect(layer, &InkAnnotationLayer::strokesChanged, this, &InkAnnotationDock::refresh);
}

FloatingAnnotationDock* InkAnnotationDock::dock() const { return dock_.data(); }

bool InkAnnotationDock::expanded() const { return options_.expanded ? options_.expanded() : expanded_; }

// Reading and writing must use the same store: options that supply one of the two callbacks need
// the other as well, or expanded() would not see what is set here.
void InkAnnotationDock::setExpanded(bool on) {
    if (options_.setExpanded) options_.setExpanded(on);
    else expanded_ = on;
    refresh();
}

// Resolved at each use: an extra layer out of sight (its section folded away, its page not
// shown) is left out of every count and action until it shows again.
QList<InkAnnotationLayer*> InkAnnotationDock::driven() const {
    QList<InkAnnotationLayer*> out;
    if (primary_) out.append(primary_);
    for (const auto& l : extras_)
        if (l && l->isVisible()) out.append(l);
    return out;
}

// With 3 strokes on the primary, 2 on a visible extra and 4 on a hidden one, the result is 5.
int InkAnnotationDock::strokeCount() const {
    int n = 0;
    for (InkAnnotationLayer* l : driven()) n += l->strokeCount();
    return n;
}

// Unfolds the dock and takes the driven layers out of eraser and lasso mode, so it opens ready to
// draw. The other pen settings are kept, and layers in neither mode are not touched.
void InkAnnotationDock::open() {
    setExpanded(true);
    for (InkAnnotationLayer* l : driven()) {
        ink::PenState pen = l->pen();
        if (!pen.eraser && !pen.lasso) continue;
        pen.eraser = false;
        pen.lasso = false;
        l->setPen(pen);
    }
    refresh();
}

void InkAnnotationDock::fold() { setExpanded(false); }

void InkAnnotationDock::refresh() {
    if (!dock_) return;
    const ink::PenState pen = primary_ ? primary_->pen() : ink::PenState{};
    FloatingAnnotationDock::Inputs in;
    in.purpose = pen.purpose;
    in.eraser = pen.eraser;
    in.lasso = pen.lasso;
    in.highlight = pen.highlight;
    in.strokeCount = strokeCount();
    in.positionKey = options_.positionKey;
    // Without its layer the strip is inert and shows as it is, without the button.
    in.expanded = expanded() || !primary_;
    // The callbacks are held by the dock, which is deleted later than this object, so they check a
    // weak pointer first.
    QPointer<InkAnnotationDock> self(this);
    in.onOpen = [self] {
        if (self) self->open();
    };
    in.onFold = [self] {
        if (self) self->fold();
    };
    // Wraps an action on one layer into a callback that looks up the driven layers when it is
    // invoked, not when refresh builds it.
    auto each = [self](std::function<void(InkAnnotationLayer*)> fn) {
        return [self, fn] {
            if (!self) return;
            for (InkAnnotationLayer* l : self->driven()) fn(l);
        };
    };
    in.onPickHighlight = each([](InkAnnotationLayer* l) { l->setHighlight(true); });
    in.onPickDraw = each([](InkAnnotationLayer* l) { l->setHighlight(false); });
    // Toggles only where the eraser is off. If one layer has it on and another off, both end up
    // on, whereas a plain toggle would just swap them; the lasso works alike.
    in.onPickEraser = each([](InkAnnotationLayer* l) {
        if (!l->pen().eraser) l->toggleEraser();
    });
    in.onPickLasso = each([](InkAnnotationLayer* l) {
        if (!l->pen().lasso) l->toggleLasso();
    });
    dock_->setInputs(std::move(in));
}
