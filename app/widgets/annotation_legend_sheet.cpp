/*
 * Builds the help sheet that explains the annotation tools: a grab handle, a title, a scrolling
 * list and a closing button. The texts live as plain data in sections(), and the constructor turns
 * each section into a header followed by one legendRowView per row, so wording can change without
 * touching the layout. open creates the sheet, sets its height limits and shows it from a task.
 * Closing goes through kit_host, as opening does.
 */
#include "app/widgets/annotation_legend_sheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace {

using LegendRow = AnnotationLegendSheet::Row;

// Icon names are read as Latin-1, while titles and descriptions are read as UTF-8 because they
// contain dashes, middle dots and arrows. A row without a tint is drawn in the accent colour.
LegendRow legendRow(const char* icon, const char* title, const char* description, std::optional<quint32> tint = std::nullopt) {
    return LegendRow{QString::fromLatin1(icon), QString::fromUtf8(title), QString::fromUtf8(description), tint};
}

// An icon in a rounded square tinted at 14 % of its tint, a bold title and a muted description.
QWidget* legendRowView(const LegendRow& row, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(12);
    const std::optional<quint32> tint = row.tint;
    // The tint is copied into the function, since row is only a reference and the badge may ask
    // for its colour after this call has returned. A tinted row ignores the widget it is asked
    // for: 0xFFFFC107 gives red 255, green 193, blue 7 everywhere. An untinted one asks AppTokens.
    ColorRole fg = tint ? ColorRole([argb = *tint](const QObject*) { return QColor::fromRgba(argb); }) : ColorRole(&AppTokens::accent);
    // The background is derived from a copy of the foreground function, so the two stay matched
    // whichever colour the row uses.
    ColorRole bg = [fg](const QObject* c) { return kit_color::at(fg(c), 0.14); };
    // Aligned to the top so that the badge stays beside the title when the description makes the
    // row taller.
    line->addWidget(new sheet_parts::IconBadge(row.icon, fg, bg, 34, 18, 10, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(row.title, [](const QObject* c) { return AppTokens::base(c, 700, 13.5, AppTokens::ink(c)); }, box));
    texts->addWidget(new KitText(row.description, [](const QObject* c) { return AppTokens::base(c, 500, 12, AppTokens::muted(c)); }, box));
    // The stretch gives the texts all the width the badge leaves over.
    line->addLayout(texts, 1);
    return box;
}

}  // namespace

// Builds the whole list anew at each call. Sections and rows appear on the sheet in the order
// written here, and the tints are full ARGB values, so the leading FF is needed for an opaque
// colour.
QList<AnnotationLegendSheet::Section> AnnotationLegendSheet::sections() {
    return {
        {QStringLiteral("TOOLS"),
         {legendRow("brush", "Highlight", "Wide translucent marker — for underlining text."),
          legendRow("edit", "Draw", "Thin opaque pen — for arrows, scribbles, notes."),
          legendRow("cleaning_services", "Eraser", "Two modes — Area drags across to erase, Stroke deletes one tap at a time."),
          legendRow("gesture", "Lasso", "Drag a loop around strokes to select, then move or delete them."),
          legendRow("undo", "Undo / Redo / Clear", "Undo your last stroke, redo, or clear the whole question.")}},
        {QStringLiteral("COLOURS — each is a purpose tag"),
         {legendRow("circle", "Yellow · Highlight", "Default emphasis.", 0xFFFFC107),
          legendRow("circle", "Red · Mistake", "Mark what you got wrong.", 0xFFE53935),
          legendRow("circle", "Orange · Core", "Critical clinical fact.", 0xFFFB8C00),
          legendRow("circle", "Blue · Concept", "Key concept or mechanism.", 0xFF1976D2),
          legendRow("circle", "Green · Mnemonic", "Memory aid.", 0xFF2E7D32),
          legendRow("circle", "Purple · Ask Vidir", "Flag to ask later.", 0xFF7B1FA2)}},
        {QStringLiteral("SMART RENDERING"),
         {legendRow("gesture", "Catmull-Rom smoothing",
                    "Strokes are smoothed with cubic interpolation, so fast hand motion still looks clean — no jagged polylines."),
          legendRow("line_weight", "Pressure sensitivity",
                    "Apple Pencil, S Pen, Surface Pen all supported — segment width scales with how hard you press."),
          legendRow("auto_fix_high", "Tail-out + RDP simplification",
                    "Strokes thin at the lift-off (natural pen feel) and are simplified before save so files stay small."),
          legendRow("layers", "Shared pen across stem · options · explanation",
                    "One pen state, three drawing surfaces — pick a colour once and all three areas use it.")}},
        {QStringLiteral("TEXT HIGHLIGHTER"),
         {legendRow("format_color_text", "4 highlight colours · range merge",
                    "Select text, pick yellow / blue / pink / green. Overlapping highlights merge automatically."),
          legendRow("schedule", "Survives layout + font shifts",
                    "Highlights are saved as character offsets, not pixel coords — they stay anchored after font-scale or theme changes.")}},
        {QStringLiteral("HIDDEN GESTURES"),
         {legendRow("touch_app", "Apple Pencil double-tap", "Toggles the eraser instantly — same as the OS gesture."),
          legendRow("open_with", "Drag the toolbar FAB", "Long-press and drag the FAB to park it anywhere on screen. Position is remembered."),
          legendRow("text_fields", "Select text → AI shortcuts",
                    "Long-press to select text in the explanation, then tap \"Ask Vidir\" or \"Define\" in the popup."),
          legendRow("sticky_note_2", "Sticky note → flashcard",
                    "Add a sticky note from the More menu, then tap \"Save as flashcard\" to convert it to an SRS card."),
          legendRow("filter_list", "Recent-only filter",
                    "Tap the Recent chip to show only strokes from the last 24h / 7d / 30d — handy when revisiting an old Q."),
          legendRow("cloud_done", "Saves cross-device",
                    "Strokes + highlights + sticky notes sync to your account — open the same question on any device.")}},
    };
}

// Lays the sheet out from top to bottom. Only the scroll area has a stretch in the outer column,
// so the handle, title and button keep their places while the list takes the remaining height.
AnnotationLegendSheet::AnnotationLegendSheet(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("How annotations work"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 8, 0, 12);
    outer->setSpacing(10);
    auto* handle = new RoundedBox(&AppTokens::border, [](const QObject*) { return QColor(Qt::transparent); }, 2, this);
    handle->setFixedSize(40, 4);
    outer->addWidget(handle, 0, Qt::AlignHCenter);
    auto* title = new QHBoxLayout;
    title->setContentsMargins(20, 0, 20, 0);
    title->setSpacing(10);
    title->addWidget(new KitIconView(QStringLiteral("brush"), 20, &AppTokens::accent, this));
    title->addWidget(new KitText(QStringLiteral("How annotations work"), [](const QObject* c) { return AppTokens::base(c, 800, 16, AppTokens::ink(c)); }, this), 1);
    outer->addLayout(title);
    auto* scroll = new QScrollArea(this);
    // Lets the list follow the width of the scroll area; otherwise it would keep its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    // The layout is installed before setWidget is called, as QScrollArea requires; a layout added
    // afterwards would leave the list invisible.
    auto* col = new QVBoxLayout(inner);
    col->setContentsMargins(20, 0, 20, 0);
    col->setSpacing(4);
    // The temporary list returned by sections() lives until the loop ends, so holding its elements
    // by reference is fine here.
    for (const Section& section : sections()) {
        // Comes on top of the column's spacing of 4 and sets each header apart from the rows of
        // the section before it.
        col->addSpacing(8);
        col->addWidget(new KitText(section.header, [](const QObject* c) { return AppTokens::base(c, 800, 11, AppTokens::muted(c)); }, inner));
        for (const Row& row : section.rows) col->addWidget(legendRowView(row, inner));
    }
    // Takes up spare height at the end, so that the rows stay together at the top when the sheet
    // is taller than the list.
    col->addStretch(1);
    // The scroll area takes ownership of the list here.
    scroll->setWidget(inner);
    outer->addWidget(scroll, 1);
    // The button is a child of the sheet, so the captured pointer cannot outlive the sheet it
    // closes. No result is passed, as open does not read one.
    auto* gotIt = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Got it"), QStringLiteral("check"),
                                             [this] { kit_host::close(this); }, 44, this);
    gotIt->setAccessibleName(QStringLiteral("Got it"));
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(20, 0, 20, 0);
    bottom->addWidget(gotIt);
    outer->addLayout(bottom);
}

// A null context is turned away before anything is allocated. The height limits are set before the
// sheet is shown; in a window 1000 high they allow it to open at 820 and be pulled down to 300.
void AnnotationLegendSheet::open(QWidget* context) {
    if (!context) return;
    auto* sheet = new AnnotationLegendSheet;
    // The sheet opens at 82 % of the window and never grows past it: the sections scroll inside.
    // Its grab handle lets the student pull it lower to see the question underneath.
    kit_host::setDraggableSheetHeight(sheet, 0.82, 0.3, 0.82);
    // The context could be destroyed before the task gets to run, so the task holds a QPointer and
    // tests it first.
    QPointer<QWidget> where(context);
    startTask(QStringLiteral("annotation legend"), [where, sheet]() -> QCoro::Task<void> {
        if (!where) {
            // The sheet was created without a parent and has not yet been handed to showSheet, so
            // nothing else would free it on this path.
            delete sheet;
            co_return;
        }
        auto shown = kit_host::showSheet(where, sheet);
        co_await std::move(shown);
    });
}
