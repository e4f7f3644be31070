/*
 * Builds the ink tool strip in two rows and keeps it in step with the layers it drives. A click
 * goes out through forEachLayer to the layers' own pen or stroke operations; a layer that changes
 * emits penChanged or strokesChanged, and refresh() reads the state back, so the strip keeps no
 * pen of its own. The pen shown is the primary's, while undo, redo and clear also look at the
 * visible extras. refresh() finds most buttons by their label, so all of them must exist before it
 * first runs.
 */
#include "app/widgets/ink_annotation_toolbar.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>
#include <tuple>

#include "app/helpers/app_tokens.h"
#include "app/widgets/annotation_legend_sheet.h"
#include "app/widgets/annotation_tool_button.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/ink_purpose_chip.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/stroke_manager_sheet.h"
#include "app/widgets/kit_menu.h"

namespace {
QWidget* toolbarDivider(QWidget* parent) {
    auto* line = new RoundedBox(&AppTokens::border, [](const QObject*) { return QColor(Qt::transparent); }, 0, parent);
    line->setFixedSize(1, 22);
    return line;
}
}  // namespace

// `primary` may be null: the strip is still built, and refresh() then shows a default pen.
// Connecting the layers and the first refresh() come last, because refresh() uses the buttons and
// chips of both rows without null checks.
InkAnnotationToolbar::InkAnnotationToolbar(InkAnnotationLayer* primary, QList<InkAnnotationLayer*> extras, std::function<void()> onClose,
                                           QWidget* parent)
    : QWidget(parent), primary_(primary), onClose_(std::move(onClose)) {
    for (InkAnnotationLayer* l : extras) extras_.append(l);
    setAccessibleName(QStringLiteral("Ink tools"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new RoundedBox(&AppTokens::surface, &AppTokens::border, 18, this);
    outer->addWidget(panel);
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(10, 6, 10, 6);
    col->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    // The label is also the key by which button() finds the tool later, so a label changed here
    // must change in refresh() and setOnManageHighlights() too. The button is returned so that a
    // caller can adjust it, as "Manage highlights" does to start hidden.
    auto add = [&](const char* icon, const char* label, AnnotationToolButton::Look look, std::function<void()> action) {
        auto* b = new AnnotationToolButton(QString::fromLatin1(icon), QString::fromUtf8(label), look, panel);
        connect(b, &QAbstractButton::clicked, this, std::move(action));
        buttons_.append(b);
        row->addWidget(b);
        return b;
    };
    // Highlighter and pen sit together in one rounded group: one of the two is the pen's kind.
    auto* segments = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 18, panel);
    segments->setObjectName(QStringLiteral("inkPenSegments"));
    auto* segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(2, 2, 2, 2);
    segmentRow->setSpacing(0);
    for (const auto& [icon, label, on] : {std::tuple{"brush", "Highlight", true}, std::tuple{"edit", "Draw", false}}) {
        auto* b = new AnnotationToolButton(QString::fromLatin1(icon), QString::fromLatin1(label), AnnotationToolButton::Look::plain, segments);
        // `on = on` copies the flag into the handler, which runs long after the loop's tuple is
        // gone: true for "Highlight", false for "Draw".
        connect(b, &QAbstractButton::clicked, this, [this, on = on] { setHighlight(on); });
        buttons_.append(b);
        segmentRow->addWidget(b);
    }
    row->addWidget(segments);
    row->addWidget(toolbarDivider(panel));
    // The dots are appended in the order of allPurposes(); refresh() pairs dot i with purpose i of
    // the same list, so nothing may be skipped or reordered here.
    for (ink::InkPurpose p : ink::allPurposes()) {
        auto* dot = AnnotationToolButton::swatch(ink::purposeColor(p), ink::purposeLabel(p), 22, panel);
        dot->setGlowWhenActive(true);
        connect(dot, &QAbstractButton::clicked, this, [this, p] { pickPurpose(p); });
        purposeDots_.append(dot);
        row->addWidget(dot);
    }
    row->addWidget(toolbarDivider(panel));
    add("cleaning_services", "Eraser", AnnotationToolButton::Look::plain, [this] { toggleEraser(); });
    add("gesture", "Lasso select", AnnotationToolButton::Look::plain, [this] { toggleLasso(); });
    add("undo", "Undo", AnnotationToolButton::Look::plain, [this] { undo(); });
    add("redo", "Redo", AnnotationToolButton::Look::plain, [this] { redo(); });
    add("layers_clear", "Clear all", AnnotationToolButton::Look::plain, [this] { clear(); });
    add("notes", "Manage strokes", AnnotationToolButton::Look::accent, [this] { openStrokeManager(); });
    // Hidden until setOnManageHighlights() gives an action. The handler reads the member at the
    // click, so an action set or replaced after construction is the one that runs.
    add("format_color_text", "Manage highlights", AnnotationToolButton::Look::accent, [this] {
        if (onManageHighlights_) onManageHighlights_(this);
    })->hide();
    add("help_outline", "How annotations work", AnnotationToolButton::Look::plain, [this] { openHelp(); });
    // The fallback to onClose_ also covers a strip that was given no onDone_ while its layer is
    // alive. At most one of the two runs per click.
    add("close", "Done", AnnotationToolButton::Look::plain, [this] {
        // Without its layer the strip is inert and stands outside any dock: "Done" ends the mode.
        if (onDone_ && primary_) onDone_();
        else if (onClose_) onClose_();
    });
    row->addStretch(1);
    col->addLayout(row);

    // Second row: what the pen is tagging, the eraser modes, the selection and the time filter.
    auto* second = new QHBoxLayout;
    second->setSpacing(6);
    purposeChip_ = new InkPurposeChip(panel);
    second->addWidget(purposeChip_);
    eraserModes_ = new QWidget(panel);
    auto* modes = new QHBoxLayout(eraserModes_);
    modes->setContentsMargins(0, 0, 0, 0);
    modes->setSpacing(4);
    areaChip_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Area"), QString(),
                                           [this] { pickEraserMode(ink::EraserMode::area); }, 28, eraserModes_);
    strokeChip_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Stroke"), QString(),
                                             [this] { pickEraserMode(ink::EraserMode::stroke); }, 28, eraserModes_);
    areaChip_->setAccessibleName(QStringLiteral("Area eraser"));
    strokeChip_->setAccessibleName(QStringLiteral("Stroke eraser"));
    modes->addWidget(areaChip_);
    modes->addWidget(strokeChip_);
    second->addWidget(eraserModes_);
    deleteSelection_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Delete selection"), QStringLiteral("delete"),
                                                  [this] { deleteSelection(); }, 28, panel);
    deleteSelection_->setAccessibleName(QStringLiteral("Delete selection"));
    second->addWidget(deleteSelection_);
    second->addStretch(1);
    // Created without a text; refresh() fills in the label. The menu is built anew at each click
    // and opens at the button's lower left corner, and 0 days stands for no filter.
    timeFilter_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("schedule"), [this] {
        KitMenu menu(this);
        const std::pair<qint64, const char*> choices[] = {{0, "All time"}, {1, "Last 24 hours"}, {7, "Last 7 days"}, {30, "Last 30 days"}};
        for (const auto& [days, label] : choices) {
            QAction* a = menu.addAction(QString::fromLatin1(label));
            connect(a, &QAction::triggered, this, [this, d = days] { setRecentDays(d); });
        }
        menu.exec(timeFilter_->mapToGlobal(QPoint(0, timeFilter_->height())));
    }, 28, panel);
    timeFilter_->setToolTip(QStringLiteral("Time filter"));
    timeFilter_->setAccessibleName(QStringLiteral("Time filter"));
    second->addWidget(timeFilter_);
    col->addLayout(second);

    // Extras are watched even while out of sight, so the strip needs no new connections when one
    // shows again.
    if (primary_) watch(primary_);
    for (const auto& l : extras_)
        if (l) watch(l);
    refresh();
}

// Both signals lead to the same full refresh(), so one pick that changes the pens of three layers
// refreshes the strip three times. Qt drops the connections when the layer or the strip is
// destroyed.
void InkAnnotationToolbar::watch(InkAnnotationLayer* layer) {
    connect(layer, &InkAnnotationLayer::penChanged, this, &InkAnnotationToolbar::refresh);
    connect(layer, &InkAnnotationLayer::strokesChanged, this, &InkAnnotationToolbar::refresh);
}

// Resolved at each use: an extra layer out of sight (its section folded away, its page not
// shown) is left out of every count and action until it shows again.
QList<InkAnnotationLayer*> InkAnnotationToolbar::driven() const {
    QList<InkAnnotationLayer*> out;
    // The primary is not tested for visibility, unlike the extras: with a hidden primary, one
    // visible and one folded extra, the list holds the primary and the visible extra.
    if (primary_) out.append(primary_);
    for (const auto& l : extras_)
        if (l && l->isVisible()) out.append(l);
    return out;
}

// Judged by the strokes present, not by a history: one stroke in any driven layer is enough.
// Strokes hidden by the time filter count too, since strokeCount() does not look at the pen.
// refresh() uses the same answer for "Clear all".
bool InkAnnotationToolbar::canUndo() const {
    const auto layers = driven();
    return std::any_of(layers.begin(), layers.end(), [](InkAnnotationLayer* l) { return l->strokeCount() > 0; });
}
// One layer with something to redo is enough; redo() on a layer whose state has nothing to redo
// returns false and neither saves nor signals.
bool InkAnnotationToolbar::canRedo() const {
    const auto layers = driven();
    return std::any_of(layers.begin(), layers.end(), [](InkAnnotationLayer* l) { return l->redoCount() > 0; });
}
void InkAnnotationToolbar::setOnDone(std::function<void()> onDone) { onDone_ = std::move(onDone); }

void InkAnnotationToolbar::setManageStrokesEnabled(bool on) {
    manageStrokes_ = on;
    refresh();
}

// An empty function hides the button again. refresh() never touches this button's visibility, so
// it is decided here alone after construction.
void InkAnnotationToolbar::setOnManageHighlights(std::function<void(QWidget*)> action) {
    onManageHighlights_ = std::move(action);
    button(QStringLiteral("Manage highlights"))->setVisible(bool(onManageHighlights_));
}

// Changes only what hasSelection() looks at, and with it when "Delete selection" is shown.
void InkAnnotationToolbar::setSelectionFromPrimaryOnly(bool on) {
    primarySelectionOnly_ = on;
    refresh();
}

// The guard repeats the condition under which refresh() makes the button usable, so a direct call
// obeys it too. The sheet gets every extra that still exists, also those out of sight, which
// driven() would leave out.
void InkAnnotationToolbar::openStrokeManager() {
    if (!manageStrokes_ || !primary_) return;
    QList<InkAnnotationLayer*> extras;
    for (const auto& l : extras_)
        if (l) extras.append(l);
    StrokeManagerSheet::open(this, primary_, extras);
}

void InkAnnotationToolbar::openHelp() { AnnotationLegendSheet::open(this); }

bool InkAnnotationToolbar::hasSelection() const {
    if (primarySelectionOnly_) return primary_ && primary_->selectedCount() > 0;
    const auto layers = driven();
    return std::any_of(layers.begin(), layers.end(), [](InkAnnotationLayer* l) { return l->selectedCount() > 0; });
}

// These calls change nothing in the strip itself. Each layer works out its new pen from its own
// current one, and a layer whose pen comes out equal emits nothing.
void InkAnnotationToolbar::pickPurpose(ink::InkPurpose purpose) { forEachLayer([purpose](InkAnnotationLayer* l) { l->setPurpose(purpose); }); }
void InkAnnotationToolbar::setHighlight(bool on) { forEachLayer([on](InkAnnotationLayer* l) { l->setHighlight(on); }); }
void InkAnnotationToolbar::toggleEraser() { forEachLayer([](InkAnnotationLayer* l) { l->toggleEraser(); }); }
void InkAnnotationToolbar::pickEraserMode(ink::EraserMode mode) { forEachLayer([mode](InkAnnotationLayer* l) { l->setEraserMode(mode); }); }
void InkAnnotationToolbar::toggleLasso() { forEachLayer([](InkAnnotationLayer* l) { l->toggleLasso(); }); }
// Each layer steps back in its own history, so one tap can take back a step in several layers at
// once.
void InkAnnotationToolbar::undo() { forEachLayer([](InkAnnotationLayer* l) { l->undo(); }); }
void InkAnnotationToolbar::redo() { forEachLayer([](InkAnnotationLayer* l) { l->redo(); }); }
void InkAnnotationToolbar::clear() { forEachLayer([](InkAnnotationLayer* l) { l->clear(); }); }
void InkAnnotationToolbar::deleteSelection() { forEachLayer([](InkAnnotationLayer* l) { l->deleteSelectedStrokes(); }); }
void InkAnnotationToolbar::setRecentDays(qint64 days) { forEachLayer([days](InkAnnotationLayer* l) { l->setRecentDays(days); }); }

// Zero and negative values both mean no filter. 0 gives "All", 1 gives "24h", 7 gives "7d" and 30
// gives "30d".
QString InkAnnotationToolbar::recentDaysChip(qint64 days) {
    if (days <= 0) return QStringLiteral("All");
    if (days == 1) return QStringLiteral("24h");
    return QString::number(days) + QLatin1Char('d');
}

QWidget* InkAnnotationToolbar::deleteSelectionButton() const { return deleteSelection_; }
QString InkAnnotationToolbar::timeFilterLabel() const { return timeFilter_->label(); }

// Compares the accessible name exactly and searches the tools before the purpose dots, so a tool
// wins if both carry the same name. An unknown label gives null, which the callers here do not
// check: the labels they pass must match those set in the constructor.
AnnotationToolButton* InkAnnotationToolbar::button(const QString& label) const {
    for (AnnotationToolButton* b : buttons_)
        if (b->accessibleName() == label) return b;
    for (AnnotationToolButton* b : purposeDots_)
        if (b->accessibleName() == label) return b;
    return nullptr;
}

// Only reads from the layers and never sets anything on them, so it cannot set off the signals
// that call it.
void InkAnnotationToolbar::refresh() {
    const ink::PenState pen = primary_ ? primary_->pen() : ink::PenState{};
    // Eraser and lasso each suspend drawing: "Highlight", "Draw" and all purpose dots then go
    // inactive and the purpose chip hides, while the pen keeps its kind and colour.
    const bool drawing = !pen.eraser && !pen.lasso;
    button(QStringLiteral("Highlight"))->setActive(drawing && pen.highlight);
    button(QStringLiteral("Draw"))->setActive(drawing && !pen.highlight);
    const auto purposes = ink::allPurposes();
    // Matched by colour, not by purpose: a pen whose colour belongs to no purpose lights no dot,
    // while the chip below still shows the pen's purpose.
    for (int i = 0; i < purposeDots_.size(); ++i) purposeDots_[i]->setActive(drawing && pen.color == ink::purposeColor(purposes[i]));
    button(QStringLiteral("Eraser"))->setActive(pen.eraser);
    button(QStringLiteral("Lasso select"))->setActive(pen.lasso);
    button(QStringLiteral("Lasso select"))->setUsable(bool(primary_));
    button(QStringLiteral("Undo"))->setUsable(canUndo());
    button(QStringLiteral("Redo"))->setUsable(canRedo());
    button(QStringLiteral("Clear all"))->setUsable(canUndo());
    button(QStringLiteral("Manage strokes"))->setUsable(manageStrokes_ && primary_);
    purposeChip_->setVisible(drawing);
    purposeChip_->setPurpose(pen.purpose);
    eraserModes_->setVisible(pen.eraser);
    // The chosen mode in the accent outline, the other plain.
    const bool area = pen.eraserMode == ink::EraserMode::area;
    // The two chips get opposite looks, so exactly one is marked. This is set even while their row
    // is hidden, so the row is right as soon as the eraser shows it.
    areaChip_->setKind(area ? sheet_parts::CtaButton::Kind::outline : sheet_parts::CtaButton::Kind::ghost);
    strokeChip_->setKind(area ? sheet_parts::CtaButton::Kind::ghost : sheet_parts::CtaButton::Kind::outline);
    // The choice is also given in words, for screen readers that cannot convey the outline.
    areaChip_->setAccessibleDescription(area ? QStringLiteral("selected") : QString());
    strokeChip_->setAccessibleDescription(area ? QString() : QStringLiteral("selected"));
    deleteSelection_->setVisible(hasSelection());
    timeFilter_->setLabel(recentDaysChip(pen.recentDays));
    // In the accent colours while a filter hides older strokes.
    timeFilter_->setKind(pen.recentDays > 0 ? sheet_parts::CtaButton::Kind::outline : sheet_parts::CtaButton::Kind::ghost);
}
