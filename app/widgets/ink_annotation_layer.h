#pragma once
#include "app/core/app_export.h"
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/services/annotations/ink_annotation_layer_state.h"
#include "app/widgets/ink_painter.h"

namespace solution_annotation {
class AnnotationService;
}
class QPointerEvent;
class InkPane;
class InkAnnotationDock;

// A view laid over one surface of a question (stem, options, explanation, AI insights) on which
// the student writes with a mouse, a pen (its eraser end too) or a finger. It shows the content
// it covers unchanged, draws the stored strokes of its (collection, question, surface) over it,
// captures new strokes while drawing is on, and stores every change through the annotation
// service. Tool bars drive it through its pen operations and listen to `penChanged`.
//
// With drawing off it takes no input at all: the strokes stay visible and the content works.
//
// A layer can carry its own floating tool dock (`setHideFloatingDock(false)`): while drawing is
// on it shows the dock over its window, driving itself and its extra layers (an explanation
// layer that leads the stem and options layers of its question). Hosts that place a screen-level
// toolbar leave it hidden, which is the default.
class APP_EXPORT InkAnnotationLayer : public QWidget {
    Q_OBJECT
public:
    struct Address {
        QString collection;
        QString questionId;
        QString surface;
        bool operator==(const Address&) const = default;
    };

    // `service` is not owned and may be null (nothing loads or saves); `child` is owned.
    InkAnnotationLayer(solution_annotation::AnnotationService* service, Address address, QWidget* child, bool enabled,
                       QWidget* parent = nullptr);
    ~InkAnnotationLayer() override;

    // The service, when the host finds it only once on screen (before the first show's load).
    void setService(solution_annotation::AnnotationService* service);
    // Another question, collection or surface: forgets everything and loads again.
    void setAddress(const Address& address);
    const Address& address() const { return address_; }
    // Drawing mode: only then the layer captures pointers.
    void setDrawingEnabled(bool on);
    bool drawingEnabled() const { return enabled_; }
    QWidget* child() const { return child_; }

    // The layers its own dock drives together with it (those gone are skipped; the dock leaves
    // out those out of sight each time it counts or acts).
    void setExtraLayers(const QList<InkAnnotationLayer*>& extras);
    QList<InkAnnotationLayer*> extraLayers() const;
    // False: the layer shows its own dock while drawing is on.
    void setHideFloatingDock(bool hide);
    bool hideFloatingDock() const { return hideDock_; }
    // The dock's "Manage highlights" action (shown only when given).
    void setOnManageHighlights(std::function<void(QWidget*)> action);
    const std::function<void(QWidget*)>& onManageHighlights() const { return onManageHighlights_; }
    // Whether its dock shows the strip; kept while the dock goes and comes back.
    bool dockExpanded() const { return dockExpanded_; }
    void setDockExpanded(bool on);
    // The dock shown now, or null.
    InkAnnotationDock* ownDock() const;

    const ink::PenState& pen() const { return pen_; }
    // Replaces the pen (a tool bar that drives several layers); repaints on a new time filter.
    void setPen(const ink::PenState& pen);
    void setColor(quint32 argb);
    void setPurpose(ink::InkPurpose purpose);
    void setHighlight(bool on);
    void setEraserMode(ink::EraserMode mode);
    void toggleEraser();
    void toggleLasso();
    void setRecentDays(qint64 days);

    const QList<ink::InkStroke>& strokes() const { return state_.strokes(); }
    int strokeCount() const { return int(state_.strokes().size()); }
    int redoCount() const { return int(state_.redoStack().size()); }
    int selectedCount() const { return int(state_.selected().size()); }
    bool loaded() const { return loaded_; }
    bool undo();
    bool redo();
    bool clear();
    bool deleteSelectedStrokes();
    bool retagStrokeAt(int index, ink::InkPurpose purpose);
    bool removeStrokeAt(int index);

    // What the pane draws now (tests compare it with reference images).
    InkPaintInput paintInput() const;
    QWidget* pane() const;

    // Pointer input from the pane, in layer pixels.
    enum class DeviceKind { mouse, stylus, touch };
    void pointerDown(int id, const QPointF& at, DeviceKind kind, double pressure, bool primaryButtonOnly = true);
    void pointerMove(int id, const QPointF& at, double pressure);
    void pointerUp(int id);
    void pointerCancel(int id);
    // The active touch was judged a scroll: the rest of its gesture goes to the content.
    bool passingThrough() const { return passThrough_; }

signals:
    void penChanged();
    // The strokes, the history or the selection changed.
    void strokesChanged();
    void loadedChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void load();
    void persist();
    void changed(bool save);
    void syncFlags();
    void releasePointer();
    void layoutPane();
    double pressureFor(DeviceKind kind, double reported) const;
    void syncDockOverlayVisibility();

    QPointer<solution_annotation::AnnotationService> service_;
    Address address_;
    QWidget* child_ = nullptr;
    InkPane* pane_ = nullptr;
    bool enabled_ = false;
    ink::PenState pen_;
    ink::InkAnnotationLayerState state_;
    bool loaded_ = false;
    bool loadStarted_ = false;
    // A change made before the stored strokes arrived, saved once they have.
    bool saveAfterLoad_ = false;
    int loadGeneration_ = 0;
    std::optional<QList<QPointF>> currentPoints_;
    std::optional<QList<double>> currentPressures_;
    std::optional<int> activePointer_;
    QPointF downPosition_;
    qint64 downTime_ = 0;
    DeviceKind downKind_ = DeviceKind::mouse;
    bool passThrough_ = false;
    QList<QPointer<InkAnnotationLayer>> extras_;
    bool hideDock_ = true;
    bool dockExpanded_ = false;
    std::function<void(QWidget*)> onManageHighlights_;
    QPointer<InkAnnotationDock> dock_;
    std::optional<QPointF> lastStylusDown_;
    qint64 lastStylusDownTime_ = 0;
};
