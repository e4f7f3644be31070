#pragma once
#include <QList>
#include <QPointF>
#include <optional>

#include "app/modules/recall/view/recall_mode_view.h"

class KitTextField;

// A concept map: nodes on a ring around the root, numbered connections; the student names each
// connection and "Reveal" marks them and rates by the share of right ones. Without map data it
// only says so and never rates.
class ConceptMapMode : public RecallModeView {
    Q_OBJECT
public:
    ConceptMapMode(VozazaItem item, RecallRate rate, QWidget* parent = nullptr);
    bool revealed() const { return revealed_; }
    void reveal();
    const QList<KitTextField*>& fields() const { return fields_; }
    // The node positions in a w × h square: the root at the centre, the others on the ring from
    // straight above, clockwise; empty when no node but the root exists.
    static QHash<QString, QPointF> layout(const VozazaConceptMap& map, double w, double h);
    // The root: the first node marked root, else the first node.
    static int rootIndex(const VozazaConceptMap& map);

private:
    std::optional<VozazaConceptMap> map_;
    bool revealed_ = false;
    QList<KitTextField*> fields_;
    QList<QWidget*> holders_;
    QWidget* canvas_ = nullptr;
    QWidget* actions_ = nullptr;
};
