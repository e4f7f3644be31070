#pragma once
#include <QFont>
#include <QList>
#include <QPointF>
#include <QStringList>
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
    // The node positions in a w × h square: the root at the centre, the others on a ring of
    // radius min(w, h) / 2.4 from straight above, clockwise; empty when no node but the root
    // exists.
    static QHash<QString, QPointF> layout(const VozazaConceptMap& map, double w, double h);
    // The root: the first node marked root, else the first node.
    static int rootIndex(const VozazaConceptMap& map);
    // How a node is drawn: its circle's radius (32 for the root, 24 for the others) and its
    // label's lines, at most two, each within the radius twice less 6 (58 and 42); a label
    // longer than that ends its second line in "…" and `elided` is set (the full label is then
    // the node's tooltip).
    struct NodeLook {
        double radius = 0;
        QStringList lines;
        bool elided = false;
    };
    static NodeLook nodeLook(const QString& label, bool isRoot, const QFont& font);
    // The font of a node's label: weight 800, 11 pixels on the root and 10 on the others,
    // whatever the text-size setting.
    static QFont nodeFont(const QFont& base, bool isRoot);

private:
    std::optional<VozazaConceptMap> map_;
    bool revealed_ = false;
    QList<KitTextField*> fields_;
    QList<QWidget*> holders_;
    QWidget* canvas_ = nullptr;
    QWidget* actions_ = nullptr;
};
