/*
 * Lays out the quick study log and keeps one draft behind its controls. A chip or the slider
 * changes draft_ and then calls refresh(), which redraws the choices, the minutes and the save
 * button from it; the source text goes into the draft without a redraw. Saving makes an entry from
 * the draft and hands it to lite_log_parts::storeAndClose(), whose close gives show() its answer.
 */
#include "app/modules/coach/view/lite/quick_log_sheet.h"

#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/modules/coach/view/lite/lite_log_parts.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"

using namespace coach_parts;
using Kind = sheet_parts::CtaButton::Kind;

namespace {

// A choice chip: filled with a tick while chosen, ghost otherwise.
void markQuickChosen(sheet_parts::CtaButton* b, const QString& label, bool on) {
    b->setKind(on ? Kind::accent : Kind::ghost);
    // Built from the plain label, not from the current name, so repeated calls don't pile up ",
    // selected".
    b->setAccessibleName(label + (on ? QStringLiteral(", selected") : QString()));
}

sheet_parts::CtaButton* quickChip(const QString& label, const QString& name, std::function<void()> pick, QWidget* parent) {
    auto* b = new sheet_parts::CtaButton(Kind::ghost, label, QString(), std::move(pick), 36, parent);
    b->setObjectName(name);
    // Leaves 40 px beyond the label as measured in the weighted body font: a label 60 px wide asks
    // for at least 100.
    b->setMinimumWidth(QFontMetrics(sheet_parts::weighted(AppTokens::body(b)).font).horizontalAdvance(label) + 40);
    return b;
}

}  // namespace

QuickLogSheet::QuickLogSheet(BrainService* service, const QuickLogArgs& args, QWidget* parent) : QWidget(parent), service_(service) {
    // The draft is filled first, since its title() is read below for the accessible name and the
    // heading.
    draft_.activity = args.defaultActivity;
    draft_.taskId = args.taskId;
    draft_.topicId = args.topicId;
    draft_.topicName = args.topicName;
    setObjectName(QStringLiteral("liteQuickLog"));
    setAccessibleName(draft_.title());
    auto* col = lite_log_parts::sheetColumn(this, draft_.title(), QStringLiteral("quickLogTitle"));

    col->addWidget(lite_log_parts::caption(QStringLiteral("What did you do?"), this));
    auto* chips = new QWidget(this);
    auto* flow = new ChipFlowLayout(chips, 8);
    for (const auto& [key, label] : QuickLogDraft::activities()) {
        // The key is copied into the callback, which outlives the loop and its bindings.
        auto* b = quickChip(label, QStringLiteral("quickLogActivity_") + key, [this, key = key] {
            draft_.activity = key;
            refresh();
        }, chips);
        flow->addWidget(b);
        activityChips_.append({key, b});
    }
    col->addWidget(chips);

    // The callback's refresh() needs minutes_ and the save button, neither of which is set yet.
    // This works because addMinutesSlider() sets the first value before it connects the callback.
    minutes_ = lite_log_parts::addMinutesSlider(col, this, QStringLiteral("quickLog"), QStringLiteral("How long"), QuickLogDraft::kMinMinutes,
                                                QuickLogDraft::kMaxMinutes, draft_.minutes, [this](int minutes) {
                                                    draft_.setMinutes(minutes);
                                                    refresh();
                                                });

    source_ = lite_log_parts::addSourceField(col, this, QStringLiteral("quickLogSource"),
                                             QStringLiteral("e.g. a textbook, another question bank, coaching class notes"),
                                             [this](const QString& t) { draft_.source = t; });

    col->addWidget(lite_log_parts::caption(QStringLiteral("How did it go?"), this));
    auto* ratings = row(Space::s8);
    for (const auto& [key, label] : QuickLogDraft::ratings()) {
        auto* b = quickChip(label, QStringLiteral("quickLogRating_") + key, [this, key = key] {
            draft_.tapRating(key);
            refresh();
        }, this);
        ratings->addWidget(b, 1);
        ratingChips_.append({key, b});
    }
    col->addLayout(ratings);

    saveButton_ = new sheet_parts::CtaButton(Kind::accent, QStringLiteral("Save log"), QString(), [this] { save(); }, 44, this);
    saveButton_->setObjectName(QStringLiteral("quickLogSave"));
    col->addWidget(saveButton_);
    col->addStretch(1);  // any height the host gives beyond the content stays under the button
    sheet_parts::keepCentred(this, 620);
    // Has to come last: it touches the chips, the minutes texts and the button, and gives the
    // still empty minutes texts their first content.
    refresh();
}

QCoro::Task<std::optional<bool>> QuickLogSheet::show(QWidget* context, BrainService* service, QuickLogArgs args) {
    return lite_log_parts::show(context, new QuickLogSheet(service, args));
}

void QuickLogSheet::refresh() {
    for (const auto& [key, b] : activityChips_) markQuickChosen(b, b->label(), key == draft_.activity);
    for (const auto& [key, b] : ratingChips_) markQuickChosen(b, b->label(), draft_.rating == key);
    minutes_.show(QStringLiteral("How long?"), draft_.minutes);
    saveButton_->setLabel(saving_ ? QStringLiteral("Saving\u2026") : QStringLiteral("Save log"));
    saveButton_->setAccessibleName(saveButton_->label());
    saveButton_->setActive(!saving_);
}

void QuickLogSheet::save() {
    // A second press while a save is under way does nothing, so the session isn't sent twice.
    if (saving_) return;
    startTask(QStringLiteral("lite quick log"), runSave());
}

// A plain function, not a coroutine: the flag is set and the button switched off before
// storeAndClose() is entered. The entry is made from the draft at this moment, so edits during the
// save don't reach it.
QCoro::Task<void> QuickLogSheet::runSave() {
    saving_ = true;
    refresh();
    return lite_log_parts::storeAndClose(this, service_, draft_.entry());
}
