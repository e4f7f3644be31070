/*
 * Builds a scrollable, read-only sheet that lists what a module was made from. The constructor
 * lays out a fixed head, then fills one scrolling column top to bottom with three sections:
 * content selection, filters and configuration. Small helpers append headings, label/value rows
 * and chip groups to that column, so call order is display order. Values come from the hub
 * arguments, the question count and an optional insight response, and the sheet still opens when
 * that response is missing. The static opener creates the sheet and hands it to the sheet host
 * without waiting.
 */
#include "app/modules/custom_module_hub/view/module_metadata_sheet.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_hub/store/module_config_labels.h"
#include "app/modules/custom_module_hub/view/hub_parts.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

namespace {

// Takes the title in normal case and upper-cases it here, so callers pass "Filters applied" and
// the sheet shows "FILTERS APPLIED".
void metadataSection(QVBoxLayout* col, QWidget* parent, const QString& title) {
    col->addSpacing(Space::s8);
    col->addWidget(styledText(title.toUpper(), &AppTokens::overline, parent, 800, &AppTokens::accent));
}

// Label and value share the width 4 to 5, which keeps the value column lined up from row to row. A
// row flagged as muted has its value drawn in the label's colour instead of the stronger ink.
void metadataRow(QVBoxLayout* col, QWidget* parent, const module_config_labels::SheetRow& r) {
    auto* row = new QHBoxLayout;
    row->addWidget(styledText(r.label, &AppTokens::body, parent, 0, &AppTokens::muted), 4);
    auto* v = styledText(r.value, &AppTokens::body, parent, 700, r.muted ? &AppTokens::muted : &AppTokens::ink);
    v->setAlignment(Qt::AlignRight);
    row->addWidget(v, 5);
    col->addLayout(row);
}

// A bordered box with an info icon: a group or list the module left empty.
QWidget* metadataEmptyHint(const QString& text, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 10, parent);
    box->setObjectName(QStringLiteral("metadataEmptyHint"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(QStringLiteral("info_outline"), 16, &AppTokens::muted, box));
    row->addWidget(styledText(text, &AppTokens::caption, box, 0, &AppTokens::ink2), 1);
    return box;
}

// The label is added even when there are no names, so an empty group stays visible with a hint
// under it rather than vanishing from the sheet.
void metadataGroup(QVBoxLayout* col, QWidget* parent, const QString& label, const QStringList& names) {
    col->addWidget(styledText(label, &AppTokens::caption, parent, 700, &AppTokens::muted));
    if (names.isEmpty()) {
        col->addWidget(metadataEmptyHint(QStringLiteral("None selected"), parent));
        return;
    }
    // Rows of four chips (the kit has no flowing layout).
    for (int i = 0; i < names.size(); i += 4) {
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s6);
        // mid() returns fewer than four names at the end of the list, so no bounds check is
        // needed: nine names give rows of 4, 4 and 1. The stretch after the chips keeps a short
        // last row packed to the left.
        for (const QString& n : names.mid(i, 4)) row->addWidget(hub_parts::pill(n, &AppTokens::ink2, parent));
        row->addStretch();
        col->addLayout(row);
    }
}

}  // namespace

// Everything is read from the arguments while the sheet is being built and nothing is stored, so
// an open sheet does not follow later changes to the module.
ModuleMetadataSheet::ModuleMetadataSheet(const CustomModuleHubArgs& args, qint64 questionCount, const std::optional<CustomModuleInsightResponse>& insight,
                                         QWidget* parent)
    : QWidget(parent) {
    using namespace hub_parts;
    setObjectName(QStringLiteral("moduleMetadataSheet"));
    setMinimumWidth(520);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    outer->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    auto* head = new QHBoxLayout;
    auto* tile = new RoundedBox(&AppTokens::accentSoft, {}, 10, this);
    tile->setFixedSize(36, 36);
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->setContentsMargins(0, 0, 0, 0);
    tileRow->addWidget(new KitIconView(QStringLiteral("info_outline"), 20, &AppTokens::accent, tile), 0, Qt::AlignCenter);
    head->addWidget(tile);
    auto* names = new QVBoxLayout;
    names->addWidget(styledText(QStringLiteral("Module configuration"), &AppTokens::titleMd, this, 800));
    auto* name = styledText(args.moduleName, &AppTokens::caption, this, 0, &AppTokens::muted);
    name->setSingleLine();
    names->addWidget(name);
    head->addLayout(names, 1);
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::ink, QStringLiteral("Close"), this);
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QAbstractButton::clicked, this, [this] { kit_host::close(this); });
    head->addWidget(close);
    outer->addLayout(head);
    auto* divider = new RoundedBox(&AppTokens::border, {}, 0, this);
    divider->setFixedHeight(1);
    outer->addWidget(divider);
    // The scroll area alone gets a stretch factor, so the grab handle, title row and divider stay
    // in place while the sections below scroll. The rows that follow take the scroll body as
    // parent, not the sheet.
    const PageScroll scroll = PageScroll::make(this, QMargins(0, 0, 0, 0), Space::s6);
    outer->addWidget(scroll.area, 1);
    QWidget* body = scroll.body;
    QVBoxLayout* col = scroll.column;
    // The duration arrives as text that may already carry its unit: "45" becomes "45 min", while
    // "45 min" and "45 minutes" are left alone. An empty duration would show only the unit.
    const QString duration = args.timeDuration + (args.timeDuration.contains(QLatin1String("min")) ? QString() : QStringLiteral(" min"));
    metadataSection(col, body, QStringLiteral("Content selection"));
    metadataRow(col, body, {QStringLiteral("Question count"), QStringLiteral("%1 Qs").arg(questionCount)});
    metadataRow(col, body, {QStringLiteral("Estimated duration"), duration});
    // Insight data counts only if a response exists and reports success. Each read below tests
    // this flag before it dereferences the optional, so a failed response gives the same empty
    // groups and filters as a missing one.
    const bool ok = insight && insight->ok;
    metadataGroup(col, body, QStringLiteral("Topics"), ok ? insight->topics : QStringList());
    metadataGroup(col, body, QStringLiteral("Categories"), ok ? insight->categories : QStringList());
    metadataGroup(col, body, QStringLiteral("Subcategories"), ok ? insight->subcategories : QStringList());
    metadataGroup(col, body, QStringLiteral("Exams"), ok ? insight->exams : QStringList());
    metadataSection(col, body, QStringLiteral("Filters applied"));
    const auto filters = module_config_labels::filterRows(ok ? insight->metadataFilters : std::nullopt);
    if (filters.isEmpty()) col->addWidget(metadataEmptyHint(QStringLiteral("None applied"), body));
    for (const auto& r : filters) metadataRow(col, body, r);
    metadataSection(col, body, QStringLiteral("Configuration"));
    // These rows also draw on the hub arguments, so the section is built without insight too, with
    // no difficulty mode and the challenge flag false.
    for (const auto& r : module_config_labels::configurationRows(args, ok ? insight->difficultyMode : std::nullopt, ok && insight->isChallengeMode))
        metadataRow(col, body, r);
    // Takes up spare height, so a short list stays at the top instead of spreading over the sheet.
    col->addStretch();
}

// The height limits are set before the sheet is handed over to be shown.
void ModuleMetadataSheet::show(QWidget* context, const CustomModuleHubArgs& args, qint64 questionCount,
                               const std::optional<CustomModuleInsightResponse>& insight) {
    auto* sheet = new ModuleMetadataSheet(args, questionCount, insight);
    // Opens at 85 % of the window and can be dragged between half and nearly all of it.
    kit_host::setDraggableSheetHeight(sheet, 0.85, 0.5, 0.95);
    // The wrapper drops the QVariant result, turning the host's task into the void task passed to
    // startTask. The lambda captures nothing and takes the task by value, so the coroutine frame
    // owns what it awaits after this function has returned.
    startTask(QStringLiteral("ModuleMetadataSheet.show"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                              kit_host::showSheet(context, sheet)));
}
