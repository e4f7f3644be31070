#include "app/modules/recall/view/concept_map_mode.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/rounded_box.h"
#include "app/modules/recall/store/recall_answer.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace {

// The square map: edges first (numbered at 55 % of the way), then the nodes over them.
class ConceptMapCanvas : public QWidget {
public:
    ConceptMapCanvas(const VozazaConceptMap& map, const bool* revealed, QWidget* parent) : QWidget(parent), map_(map), revealed_(revealed) {
        setObjectName(QStringLiteral("conceptMapCanvas"));
        setMinimumHeight(240);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    // A square as wide as the card, but never taller than 420: beside the connections on a wide
    // desktop window a full-width square would stand taller than the window and push the rows
    // out of sight, while the nodes and their texts keep their fixed sizes anyway. The map is
    // drawn in the largest square the canvas holds, centred.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return qMin(w, 420); }
    QSize sizeHint() const override { return {360, 360}; }

protected:
    //        (2)
    //   (1)──[root]──(3)     ring nodes on a circle of radius min(w, h) / 2.4, the first above
    //        (4)
    void paintEvent(QPaintEvent*) override {
        const double side = qMin(width(), height());
        const QPointF origin((width() - side) / 2.0, (height() - side) / 2.0);
        const QHash<QString, QPointF> at = ConceptMapMode::layout(map_, side, side);
        if (at.isEmpty()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(origin);
        const QColor accent = AppTokens::accent(this);
        for (int i = 0; i < map_.edges.size(); ++i) {
            const VozazaConceptMapEdge& e = map_.edges[i];
            if (!at.contains(e.from) || !at.contains(e.to)) continue;
            const QPointF a = at[e.from], b = at[e.to];
            QPen pen(*revealed_ ? kit_color::at(accent, 230.0 / 255.0) : AppTokens::border(this), *revealed_ ? 2.4 : 1.6);
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            p.drawLine(a, b);
            QFont f = font();
            f.setPixelSize(11);
            f.setWeight(QFont::ExtraBold);
            p.setFont(f);
            const QString tag = QString::number(i + 1);
            const QSizeF ts = QFontMetricsF(f).size(0, tag);
            const QPointF mid = a + (b - a) * 0.55;
            const QRectF box(mid.x() - (ts.width() + 8) / 2, mid.y() - (ts.height() + 4) / 2, ts.width() + 8, ts.height() + 4);
            p.setPen(QPen(accent, 1));
            p.setBrush(AppTokens::surface(this));
            p.drawRoundedRect(box, 4, 4);
            p.setPen(accent);
            p.drawText(box, Qt::AlignCenter, tag);
        }
        const int root = ConceptMapMode::rootIndex(map_);
        for (int i = 0; i < map_.nodes.size(); ++i) {
            const VozazaConceptMapNode& n = map_.nodes[i];
            if (!at.contains(n.id)) continue;
            const bool isRoot = i == root;
            const QFont f = ConceptMapMode::nodeFont(font(), isRoot);
            const ConceptMapMode::NodeLook look = ConceptMapMode::nodeLook(n.label, isRoot, f);
            const double r = look.radius;
            const QPointF c = at[n.id];
            p.setPen(QPen(accent, 2));
            p.setBrush(isRoot ? accent : AppTokens::surface(this));
            p.drawEllipse(c, r, r);
            p.setFont(f);
            p.setPen(isRoot ? AppTokens::onAccent(this) : accent);
            const double wrap = 2 * r - 6;
            const double lineHeight = QFontMetricsF(f).height();
            double y = c.y() - lineHeight * look.lines.size() / 2;
            for (const QString& line : look.lines) {
                p.drawText(QRectF(c.x() - wrap / 2, y, wrap, lineHeight), Qt::AlignCenter, line);
                y += lineHeight;
            }
        }
    }

    // The full label of a node whose text was shortened, under the pointer.
    bool event(QEvent* e) override {
        if (e->type() != QEvent::ToolTip) return QWidget::event(e);
        auto* help = static_cast<QHelpEvent*>(e);
        const QString label = labelAt(help->pos());
        if (label.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), label, this);
        return true;
    }

public:
    // The label of the node drawn at `pos`, when its text on the map is shortened; else empty.
    QString labelAt(QPointF pos) const {
        const double side = qMin(width(), height());
        const QPointF origin((width() - side) / 2.0, (height() - side) / 2.0);
        const QHash<QString, QPointF> at = ConceptMapMode::layout(map_, side, side);
        const int root = ConceptMapMode::rootIndex(map_);
        for (int i = map_.nodes.size() - 1; i >= 0; --i) {  // the node drawn last lies on top
            const VozazaConceptMapNode& n = map_.nodes[i];
            if (!at.contains(n.id)) continue;
            const ConceptMapMode::NodeLook look = ConceptMapMode::nodeLook(n.label, i == root, ConceptMapMode::nodeFont(font(), i == root));
            const QPointF d = pos - origin - at[n.id];
            if (std::hypot(d.x(), d.y()) <= look.radius) return look.elided ? n.label : QString();
        }
        return {};
    }

private:
    VozazaConceptMap map_;
    const bool* revealed_;
};

QString nodeLabel(const VozazaConceptMap& map, const QString& id) {
    for (const VozazaConceptMapNode& n : map.nodes)
        if (n.id == id) return n.label;
    return id;
}

}  // namespace

QFont ConceptMapMode::nodeFont(const QFont& base, bool isRoot) {
    QFont f = base;
    f.setPixelSize(isRoot ? 11 : 10);
    f.setWeight(QFont::ExtraBold);
    return f;
}

// The label wraps within the circle's width less 3 on each side, breaking inside a word too long
// for one line, onto two lines at most; what does not fit ends the second line with "…" (the
// node's tooltip gives the whole label).
ConceptMapMode::NodeLook ConceptMapMode::nodeLook(const QString& label, bool isRoot, const QFont& font) {
    NodeLook look;
    look.radius = isRoot ? 32 : 24;
    const QString text = label.simplified();
    if (text.isEmpty()) return look;
    const double wrap = 2 * look.radius - 6;
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lastStart = 0, end = 0;
    for (int i = 0; i < 2; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(wrap);
        lastStart = line.textStart();
        end = line.textStart() + line.textLength();
        look.lines << text.mid(lastStart, line.textLength()).trimmed();
    }
    layout.endLayout();
    if (end < text.size()) {
        look.elided = true;
        look.lines.last() = QFontMetricsF(font).elidedText(text.mid(lastStart), Qt::ElideRight, wrap);
    }
    return look;
}

int ConceptMapMode::rootIndex(const VozazaConceptMap& map) {
    for (int i = 0; i < map.nodes.size(); ++i)
        if (map.nodes[i].isRoot) return i;
    return map.nodes.isEmpty() ? -1 : 0;
}

QHash<QString, QPointF> ConceptMapMode::layout(const VozazaConceptMap& map, double w, double h) {
    QHash<QString, QPointF> at;
    const int root = rootIndex(map);
    if (root < 0) return at;
    const QString rootId = map.nodes[root].id;
    QList<const VozazaConceptMapNode*> ring;
    for (const VozazaConceptMapNode& n : map.nodes)
        if (n.id != rootId) ring.append(&n);
    if (ring.isEmpty()) return at;
    const QPointF c(w / 2, h / 2);
    const double R = qMin(w, h) / 2.4;
    at.insert(rootId, c);
    for (int i = 0; i < ring.size(); ++i) {
        const double theta = i * 2 * M_PI / ring.size() - M_PI / 2;
        at.insert(ring[i]->id, c + QPointF(R * std::cos(theta), R * std::sin(theta)));
    }
    return at;
}

ConceptMapMode::ConceptMapMode(VozazaItem item, RecallRate rate, QWidget* parent)
    : RecallModeView(std::move(item), std::move(rate), nullptr, parent), map_(item_.conceptMap()) {
    if (!map_) {
        auto* missing = recall_parts::caption(QStringLiteral("Concept map data missing — skip to next item."), this);
        missing->setObjectName(QStringLiteral("conceptMapMissing"));
        missing->setAlignment(Qt::AlignCenter);
        column()->addStretch(1);
        column()->addWidget(missing);
        column()->addStretch(1);
        return;
    }
    column()->addWidget(recall_parts::pill(QStringLiteral("account_tree"), item_.topic.isEmpty() ? QStringLiteral("Concept map") : item_.topic, this,
                                           QStringLiteral("recallChip")),
                        0, Qt::AlignLeft);
    // The two cards scroll together: a map with many connections runs below the window, and
    // each row then keeps the height its wrapped texts need.
    PageScroll scroll = PageScroll::make(this, QMargins(0, 0, 0, 0), 0);
    PageScroll::keepOwnWidth(scroll.area);
    // The map and the connections stand side by side rather than one under the other: the
    // session's window is wide and short, and stacked under a square map the rows would start
    // below the fold, so the student could not see a connection's number on the map while typing
    // its relationship.
    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    auto* mapCard = recall_parts::card(scroll.body, QStringLiteral("conceptMapCard"));
    auto* mc = new QVBoxLayout(mapCard);
    mc->setContentsMargins(12, 12, 12, 12);
    if (!map_->legend.isEmpty()) mc->addWidget(recall_parts::caption(map_->legend, mapCard, true));
    canvas_ = new ConceptMapCanvas(*map_, &revealed_, mapCard);
    mc->addWidget(canvas_, 1);
    body->addWidget(mapCard, 1);
    auto* links = recall_parts::card(scroll.body, QStringLiteral("conceptMapLinks"));
    auto* lc = new QVBoxLayout(links);
    lc->setContentsMargins(12, 12, 12, 12);
    lc->setSpacing(8);
    lc->addWidget(styledText(QStringLiteral("Label each connection"), &AppTokens::body, links, 700, &AppTokens::ink));
    for (int i = 0; i < map_->edges.size(); ++i) {
        const VozazaConceptMapEdge& e = map_->edges[i];
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(recall_parts::numberBadge(i + 1, 22, links));
        row->addWidget(
            styledText(nodeLabel(*map_, e.from) + QStringLiteral(" → ") + nodeLabel(*map_, e.to), &AppTokens::caption, links, 600, &AppTokens::ink2),
            1);
        auto* holder = new QWidget(links);
        auto* hl = new QVBoxLayout(holder);
        hl->setContentsMargins(0, 0, 0, 0);
        auto* f = recall_parts::field(QStringLiteral("relationship…"), holder);
        f->lineEdit()->setAccessibleName(QStringLiteral("Connection ") + QString::number(i + 1));
        hl->addWidget(f);
        holder->setMinimumWidth(150);
        fields_.append(f);
        holders_.append(holder);
        row->addWidget(holder, 1);
        lc->addLayout(row);
    }
    lc->addStretch(1);
    body->addWidget(links, 1);
    scroll.column->addLayout(body);
    scroll.column->addStretch(1);
    column()->addWidget(scroll.area, 1);
    actions_ = new QWidget(this);
    auto* al = new QVBoxLayout(actions_);
    al->setContentsMargins(0, 0, 0, 0);
    al->addWidget(recall_parts::primary(QStringLiteral("Reveal"), QString(), [this] { reveal(); }, actions_, QStringLiteral("conceptMapReveal")));
    column()->addWidget(actions_);
}

void ConceptMapMode::reveal() {
    if (!map_ || revealed_) return;
    revealed_ = true;
    int right = 0;
    for (int i = 0; i < fields_.size(); ++i) {
        const QString expected = map_->edges[i].label;
        const bool passed = recall_answer::conceptMatches(fields_[i]->text(), expected);
        right += passed ? 1 : 0;
        clearLayout(holders_[i]->layout());
        holders_[i]->layout()->addWidget(recall_parts::resultChip(passed, expected, holders_[i], QStringLiteral("conceptResult")));
    }
    fields_.clear();
    clearLayout(actions_->layout());
    canvas_->update();
    const int total = qBound(1, int(map_->edges.size()), 9999);
    const recall_answer::Verdict v = recall_answer::fromPercent(recall_answer::percentOf(right, total));
    report(v.rating, v.correct);
}
