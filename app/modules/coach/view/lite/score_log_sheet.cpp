#include "app/modules/coach/view/lite/score_log_sheet.h"

#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

using namespace coach_parts;
using Kind = sheet_parts::CtaButton::Kind;
using Band = ScoreLogDraft::Band;

namespace {

KitText* scoreCaption(const QString& t, QWidget* p) { return text(t, [](const QObject* o) { return tone(AppTokens::caption(o), AppTokens::ink2(o), 700); }, p); }

// The accuracy bands' own hues, the same in light and dark.
QColor bandColor(Band band, const QObject*) {
    switch (band) {
        case Band::good: return QColor(0x34, 0xC7, 0x59);
        case Band::fair: return QColor(0xFF, 0x95, 0x00);
        case Band::poor: return QColor(0xFF, 0x3B, 0x30);
    }
    return QColor(0xFF, 0x3B, 0x30);
}

}  // namespace

ScoreLogSheet::ScoreLogSheet(BrainService* service, std::optional<QString> taskId, std::optional<QString> topicId, QString topicName,
                             QWidget* parent)
    : QWidget(parent), service_(service) {
    draft_.taskId = std::move(taskId);
    draft_.topicId = std::move(topicId);
    draft_.topicName = std::move(topicName);
    setObjectName(QStringLiteral("liteScoreLog"));
    setAccessibleName(draft_.title());
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 12, 20, 20);
    col->setSpacing(10);
    col->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    auto* title = text(draft_.title(), [](const QObject* o) { return tone(AppTokens::titleMd(o), AppTokens::ink(o), 800); }, this);
    title->setObjectName(QStringLiteral("scoreLogTitle"));
    col->addWidget(title);

    auto* boxes = row(Space::s12);
    boxes->addWidget(stepper(QStringLiteral("Attempted"), QStringLiteral("scoreAttempted"), attempted_, [this] { draft_.lessAttempted(); },
                             [this] { draft_.moreAttempted(); }), 1);
    boxes->addWidget(stepper(QStringLiteral("Correct"), QStringLiteral("scoreCorrect"), correct_, [this] { draft_.lessCorrect(); },
                             [this] { draft_.moreCorrect(); }), 1);
    col->addLayout(boxes);

    strip_ = new Tile([this](const QObject* o) { return alpha(bandColor(draft_.band(), o), 0.08); },
                      [this](const QObject* o) { return alpha(bandColor(draft_.band(), o), 0.30); }, 12, this);
    strip_->setObjectName(QStringLiteral("scoreAccuracyStrip"));
    strip_->body()->setContentsMargins(14, 10, 14, 10);
    auto* line = row(Space::s8);
    line->addWidget(new KitIconView(QStringLiteral("percent"), 18, &AppTokens::ink2, strip_));
    line->addWidget(text(QStringLiteral("Accuracy"), [](const QObject* o) { return tone(AppTokens::body(o), AppTokens::ink(o), 700); }, strip_), 1);
    accuracy_ = text(QString(), [this](const QObject* o) { return tone(AppTokens::numeric(o, 20), bandColor(draft_.band(), o), 800); }, strip_);
    accuracy_->setObjectName(QStringLiteral("scoreAccuracy"));
    line->addWidget(accuracy_);
    strip_->body()->addLayout(line);
    col->addWidget(strip_);

    minutesText_ = scoreCaption(QString(), this);
    minutesText_->setObjectName(QStringLiteral("scoreMinutes"));
    col->addWidget(minutesText_);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("scoreSlider"));
    slider_->setAccessibleName(QStringLiteral("Time spent"));
    // One step is five minutes: 5 … 180 in 35 steps.
    slider_->setRange(ScoreLogDraft::kMinMinutes / 5, ScoreLogDraft::kMaxMinutes / 5);
    slider_->setPageStep(3);
    slider_->setValue(draft_.minutes / 5);
    connect(slider_, &QSlider::valueChanged, this, [this](int v) {
        draft_.setMinutes(v * 5);
        refresh();
    });
    // The slider's value label: the minutes it stands at.
    sliderLabel_ = text(QString(), [](const QObject* o) { return tone(AppTokens::caption(o), AppTokens::accent(o), 800); }, this);
    sliderLabel_->setObjectName(QStringLiteral("scoreSliderLabel"));
    auto* sliderRow = row(Space::s8);
    sliderRow->addWidget(slider_, 1);
    sliderRow->addWidget(sliderLabel_);
    col->addLayout(sliderRow);

    col->addWidget(scoreCaption(QStringLiteral("Source (optional)"), this));
    source_ = new KitTextField(QStringLiteral("e.g. another question bank, a coaching test series"), this);
    source_->setObjectName(QStringLiteral("scoreSource"));
    source_->lineEdit()->setAccessibleName(QStringLiteral("Source (optional)"));
    connect(source_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) { draft_.source = t; });
    source_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    col->addWidget(source_);

    saveButton_ = new sheet_parts::CtaButton(Kind::accent, QStringLiteral("Save score"), QString(), [this] { save(); }, 44, this);
    saveButton_->setObjectName(QStringLiteral("scoreLogSave"));
    col->addWidget(saveButton_);
    sheet_parts::keepCentred(this, 620);
    refresh();
}

QCoro::Task<std::optional<bool>> ScoreLogSheet::show(QWidget* context, BrainService* service, std::optional<QString> taskId,
                                                     std::optional<QString> topicId, QString topicName) {
    auto shown = kit_host::showSheet(context, new ScoreLogSheet(service, std::move(taskId), std::move(topicId), std::move(topicName)));
    const QVariant result = co_await std::move(shown);
    if (!result.isValid()) co_return std::nullopt;
    co_return result.toBool();
}

QWidget* ScoreLogSheet::stepper(const QString& caption, const QString& name, KitText*& value, std::function<void()> less, std::function<void()> more) {
    auto* box = flatCard(this);
    box->setObjectName(name);
    auto* head = text(caption, [](const QObject* o) { return tone(AppTokens::caption(o), AppTokens::muted(o), 700); }, box);
    head->setAlignment(Qt::AlignCenter);
    box->body()->addWidget(head);
    auto* r = row(Space::s8);
    auto* minus = new IconButton(QStringLiteral("remove"), &AppTokens::ink2, QStringLiteral("Less"), box);
    minus->setObjectName(name + QStringLiteral("Less"));
    minus->setAccessibleName(caption + QStringLiteral(": less"));
    connect(minus, &IconButton::clicked, this, [this, less] { less(); refresh(); });
    r->addWidget(minus);
    value = text(QString(), [](const QObject* o) { return tone(AppTokens::numeric(o, 26), AppTokens::ink(o), 800); }, box);
    value->setObjectName(name + QStringLiteral("Value"));
    value->setAlignment(Qt::AlignCenter);
    r->addWidget(value, 1);
    auto* plus = new IconButton(QStringLiteral("add"), &AppTokens::ink2, QStringLiteral("More"), box);
    plus->setObjectName(name + QStringLiteral("More"));
    plus->setAccessibleName(caption + QStringLiteral(": more"));
    connect(plus, &IconButton::clicked, this, [this, more] { more(); refresh(); });
    r->addWidget(plus);
    box->body()->addLayout(r);
    return box;
}

void ScoreLogSheet::refresh() {
    attempted_->setText(QString::number(draft_.attempted));
    correct_->setText(QString::number(draft_.correct));
    accuracy_->setText(QStringLiteral("%1%").arg(draft_.accuracy()));
    strip_->setAccessibleName(QStringLiteral("Accuracy %1%").arg(draft_.accuracy()));
    strip_->update();
    accuracy_->update();
    minutesText_->setText(QStringLiteral("Time spent \u00b7 %1 min").arg(draft_.minutes));
    sliderLabel_->setText(QStringLiteral("%1 min").arg(draft_.minutes));
    slider_->setAccessibleDescription(sliderLabel_->text());
    saveButton_->setLabel(saving_ ? QStringLiteral("Saving\u2026") : QStringLiteral("Save score"));
    saveButton_->setAccessibleName(saveButton_->label());
    saveButton_->setActive(!saving_);
}

void ScoreLogSheet::save() {
    if (saving_) return;
    startTask(QStringLiteral("lite score log"), runSave());
}

QCoro::Task<void> ScoreLogSheet::runSave() {
    saving_ = true;
    refresh();
    QPointer<ScoreLogSheet> self(this);
    bool ok = false;
    if (service_) {
        auto call = service_->appendStudyLog(draft_.entry());
        ok = co_await std::move(call);
    }
    // Dismissed meanwhile: the opener has had its answer. Otherwise the sheet ends with the
    // result; saving stays set, as nothing follows on it.
    if (self) kit_host::close(self, ok);
}
