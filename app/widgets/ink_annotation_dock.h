#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <functional>

class FloatingAnnotationDock;
class InkAnnotationLayer;
class InkAnnotationToolbar;
class QWidget;

// The ink tool strip in its floating dock, driving a primary layer and its extra layers: the
// round button shows the primary pen's tool and colour and the strokes of all driven layers;
// tapping it opens the strip and brings every layer in eraser or lasso mode back to drawing;
// the fan's picks apply to every driven layer; "Done" folds the strip back to the button.
//
// Two placements: a screen lays it over itself for its layers (`Options::screen`), and a layer
// shows its own while drawing is on (`Options::ownDock`, see InkAnnotationLayer).
class APP_EXPORT InkAnnotationDock : public QObject {
    Q_OBJECT
public:
    struct Options {
        // Names the stored button position (the question is not part of it).
        QString positionKey;
        // Where the expanded flag lives (a layer keeps its own across docks); none: in the dock.
        std::function<bool()> expanded;
        std::function<void(bool)> setExpanded;
        bool manageStrokes = true;
        std::function<void(QWidget*)> onManageHighlights;
        bool selectionFromPrimaryOnly = false;
        // What ends annotation on the host (the inline strip's "Done"); may be empty.
        std::function<void()> onClose;

        // A screen's toolbar: position "floating:" + collection + ":" + surface of the primary.
        static Options screen(const InkAnnotationLayer* primary, std::function<void()> onClose = {});
        // A layer's own dock: position collection + ":" + surface, no stroke manager.
        static Options ownDock(InkAnnotationLayer* layer);
    };

    // The dock covers `over` (it must outlive the dock or take it along as a child).
    InkAnnotationDock(InkAnnotationLayer* primary, QList<InkAnnotationLayer*> extras, QWidget* over, Options options,
                      QObject* parent = nullptr);
    ~InkAnnotationDock() override;

    FloatingAnnotationDock* dock() const;
    InkAnnotationToolbar* toolbar() const { return toolbar_; }
    bool expanded() const;
    // The layers driven now, the primary first.
    QList<InkAnnotationLayer*> driven() const;
    int strokeCount() const;

    // The round button's tap: the strip opens, erasers and lassos go back to drawing.
    void open();
    // "Done": the strip folds back to the button.
    void fold();
    void refresh();

private:
    void setExpanded(bool on);
    void watch(InkAnnotationLayer* layer);

    QPointer<InkAnnotationLayer> primary_;
    QList<QPointer<InkAnnotationLayer>> extras_;
    Options options_;
    bool expanded_ = false;
    QPointer<FloatingAnnotationDock> dock_;
    InkAnnotationToolbar* toolbar_ = nullptr;
};
