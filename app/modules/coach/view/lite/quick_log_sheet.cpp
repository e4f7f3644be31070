#include "app/modules/coach/view/lite/quick_log_sheet.h"

#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"

using namespace coach_parts;
using Kind = sheet_parts::CtaButton::Kind;

namespace {

KitText* quickCaption(const QString& t, QWidget* p) { return text(t, [](const QObject* o) { return tone(AppTokens::caption(o), AppTokens::ink2(o), 700); }, p); }

// A choice chip: filled with a tick while chosen, ghost otherwise.
void markQuickChosen(sheet_parts::CtaButton* b, const QString& label, bool on) {
    b->setKind(on ? Kind::accent : Kind::ghost);
    b->setAccessibleName(label + (on ? QStringLiteral(", selected") : QString()));
}

sheet_parts::CtaButton* quickChip(const QString& label, const QString& name, std::function<void()> pick, QWidget* parent) {
    auto* b = new sheet_parts::CtaButton(Kind::ghost, label, QString(), std::move(pick), 36, parent);
    b->setObjectName(name);
    b->setMinimumWidth(QFontMetrics(sheet_parts::weighted(AppTokens::body(b)).font).horizontalAdvance(label) + 40);
    return b;
}

}  // namespace

QuickLogSheet::QuickLogSheet(BrainService* service, const QuickLogArgs& args, QWidget* parent) : QWidget(parent), service_(service) {
    draft_.activity = args.defaultActivity;
    draft_.taskId = args.taskId;
    draft_.topicId = args.topicId;
    draft_.topicName = args.topicName;
    setObjectName(QStringLiteral("liteQuickLog"));
    setAccessibleName(draft_.title());
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 12, 20, 20);
    col->setSpacing(10);
    col->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    auto* title = text(draft_.title(), [](const QObject* o) { return tone(AppTokens::titleMd(o), AppTokens::ink(o), 800); }, this);
    title->setObjectName(QStringLiteral("quickLogTitle"));
    col->addWidget(title);

    col->addWidget(quickCaption(QStringLiteral("What did you do?"), this));
    auto* chips = new QWidget(this);
    auto* flow = new ChipFlowLayout(chips, 8);
    for (const auto& [key, label] : QuickLogDraft::activities()) {
        auto* b = quickChip(label, QStringLiteral("quickLogActivity_") + key, [this, key = key] {
            draft_.activity = key;
            refresh();
        }, chips);
        flow->addWidget(b);
        activityChips_.append({key, b});
    }
    col->addWidget(chips);

    minutesText_ = quickCaption(QString(), this);
    minutesText_->setObjectName(QStringLiteral("quickLogMinutes"));
    col->addWidget(minutesText_);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("quickLogSlider"));
    slider_->setAccessibleName(QStringLiteral("How long"));
    // One step is five minutes: 5 … 240 in 47 steps.
    slider_->setRange(QuickLogDraft::kMinMinutes / 5, QuickLogDraft::kMaxMinutes / 5);
    slider_->setPageStep(3);
    slider_->setValue(draft_.minutes / 5);
    connect(slider_, &QSlider::valueChanged, this, [this](int v) {
        draft_.setMinutes(v * 5);
        refresh();
    });
    // The slider's value label: the minutes it stands at.
    sliderLabel_ = text(QString(), [](const QObject* o) { return tone(AppTokens::caption(o), AppTokens::accent(o), 800); }, this);
    sliderLabel_->setObjectName(QStringLiteral("quickLogSliderLabel"));
    auto* sliderRow = row(Space::s8);
    sliderRow->addWidget(slider_, 1);
    sliderRow->addWidget(sliderLabel_);
    col->addLayout(sliderRow);

    col->addWidget(quickCaption(QStringLiteral("Source (optional)"), this));
    source_ = new KitTextField(QStringLiteral("e.g. a textbook, another question bank, coaching class notes"), this);
    source_->setObjectName(QStringLiteral("quickLogSource"));
    source_->lineEdit()->setAccessibleName(QStringLiteral("Source (optional)"));
    connect(source_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) { draft_.source = t; });
    source_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    col->addWidget(source_);

    col->addWidget(quickCaption(QStringLiteral("How did it go?"), this));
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
    refresh();
}

QCoro::Task<std::optional<bool>> QuickLogSheet::show(QWidget* context, BrainService* service, QuickLogArgs args) {
    auto shown = kit_host::showSheet(context, new QuickLogSheet(service, args));
    const QVariant result = co_await std::move(shown);
    if (!result.isValid()) co_return std::nullopt;
    co_return result.toBool();
}

void QuickLogSheet::refresh() {
    for (const auto& [key, b] : activityChips_) markQuickChosen(b, b->label(), key == draft_.activity);
    for (const auto& [key, b] : ratingChips_) markQuickChosen(b, b->label(), draft_.rating == key);
    minutesText_->setText(QStringLiteral("How long? \u00b7 %1 min").arg(draft_.minutes));
    sliderLabel_->setText(QStringLiteral("%1 min").arg(draft_.minutes));
    slider_->setAccessibleDescription(sliderLabel_->text());
    saveButton_->setLabel(saving_ ? QStringLiteral("Saving\u2026") : QStringLiteral("Save log"));
    saveButton_->setAccessibleName(saveButton_->label());
    saveButton_->setActive(!saving_);
}

void QuickLogSheet::save() {
    if (saving_) return;
    startTask(QStringLiteral("lite quick log"), runSave());
}

QCoro::Task<void> QuickLogSheet::runSave() {
    saving_ = true;
    refresh();
    QPointer<QuickLogSheet> self(this);
    bool ok = false;
    if (service_) {
        auto call = service_->appendStudyLog(draft_.entry());
        ok = co_await std::move(call);
    }
    // Dismissed meanwhile: the opener has had its answer. Otherwise the sheet ends with the
    // result; saving stays set, as nothing follows on it.
    if (self) kit_host::close(self, ok);
}
