/*
 * Lays out the score log around one draft that holds the counts, the minutes and the source. The
 * counter buttons and the slider change the draft and then call refresh(), which writes the
 * numbers and asks the accuracy strip to repaint in the colour of the draft's current band. Saving
 * makes an entry from the draft and passes it to lite_log_parts::storeAndClose(), and the value
 * the sheet closes with is what show() returns to the opener.
 */
#include "app/modules/coach/view/lite/score_log_sheet.h"

#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/modules/coach/view/lite/lite_log_parts.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

using namespace coach_parts;
using Kind = sheet_parts::CtaButton::Kind;
using Band = ScoreLogDraft::Band;

namespace {

// The accuracy bands' own hues, the same in light and dark.
QColor bandColor(Band band, const QObject*) {
    switch (band) {
        case Band::good: return QColor(0x34, 0xC7, 0x59);
        case Band::fair: return QColor(0xFF, 0x95, 0x00);
        case Band::poor: return QColor(0xFF, 0x3B, 0x30);
    }
    // Reached by a value outside the three named bands, which is coloured like poor.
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
    auto* col = lite_log_parts::sheetColumn(this, draft_.title(), QStringLiteral("scoreLogTitle"));

    auto* boxes = row(Space::s12);
    // stepper() puts the count's text widget into attempted_, and the next call does the same for
    // correct_; refresh() writes to both.
    boxes->addWidget(stepper(QStringLiteral("Attempted"), QStringLiteral("scoreAttempted"), attempted_, [this] { draft_.lessAttempted(); },
                             [this] { draft_.moreAttempted(); }), 1);
    boxes->addWidget(stepper(QStringLiteral("Correct"), QStringLiteral("scoreCorrect"), correct_, [this] { draft_.lessCorrect(); },
                             [this] { draft_.moreCorrect(); }), 1);
    col->addLayout(boxes);

    // Fill and border ask the draft for its band when they are called, so no colour is fixed at
    // construction. Both use the same hue, at 0.08 for the fill and 0.30 for the border.
    strip_ = new Tile([this](const QObject* o) { return alpha(bandColor(draft_.band(), o), 0.08); },
                      [this](const QObject* o) { return alpha(bandColor(draft_.band(), o), 0.30); }, 12, this);
    strip_->setObjectName(QStringLiteral("scoreAccuracyStrip"));
    strip_->body()->setContentsMargins(14, 10, 14, 10);
    auto* line = row(Space::s8);
    line->addWidget(new KitIconView(QStringLiteral("percent"), 18, &AppTokens::ink2, strip_));
    line->addWidget(styledText(QStringLiteral("Accuracy"), &AppTokens::body, strip_, 700, &AppTokens::ink), 1);
    // The figure takes its hue from the draft in the same way, so it agrees with the strip around
    // it.
    accuracy_ = new KitText(
        QString(), [this](const QObject* o) { return tone(AppTokens::numeric(o, 20), bandColor(draft_.band(), o), 800); }, strip_);
    accuracy_->setObjectName(QStringLiteral("scoreAccuracy"));
    line->addWidget(accuracy_);
    strip_->body()->addLayout(line);
    col->addWidget(strip_);

    // Moving the slider calls refresh(), which uses the save button made further down. The slider
    // reports nothing while the sheet is built, as its first value is set ahead of the connection.
    minutes_ = lite_log_parts::addMinutesSlider(col, this, QStringLiteral("score"), QStringLiteral("Time spent"), ScoreLogDraft::kMinMinutes,
                                                ScoreLogDraft::kMaxMinutes, draft_.minutes, [this](int minutes) {
                                                    draft_.setMinutes(minutes);
                                                    refresh();
                                                });

    source_ =
        lite_log_parts::addSourceField(col, this, QStringLiteral("scoreSource"), QStringLiteral("e.g. another question bank, a coaching test series"),
                                       [this](const QString& t) { draft_.source = t; });

    saveButton_ = new sheet_parts::CtaButton(Kind::accent, QStringLiteral("Save score"), QString(), [this] { save(); }, 44, this);
    saveButton_->setObjectName(QStringLiteral("scoreLogSave"));
    col->addWidget(saveButton_);
    sheet_parts::keepCentred(this, 620);
    // Fills the counts, the accuracy and the minutes, which were created with empty texts; the
    // widgets it writes to must exist by now.
    refresh();
}

QCoro::Task<std::optional<bool>> ScoreLogSheet::show(QWidget* context, BrainService* service, std::optional<QString> taskId,
                                                     std::optional<QString> topicId, QString topicName) {
    return lite_log_parts::show(context, new ScoreLogSheet(service, std::move(taskId), std::move(topicId), std::move(topicName)));
}

// Makes one counter box and hands its number widget back through `value`, a reference to the
// member that refresh() writes to. The box keeps no count and checks no limits: `less` and `more`
// change the draft, and whatever the draft then holds is shown. With the name scoreCorrect, the
// parts are named scoreCorrectLess, scoreCorrectValue and scoreCorrectMore.
QWidget* ScoreLogSheet::stepper(const QString& caption, const QString& name, KitText*& value, std::function<void()> less, std::function<void()> more) {
    auto* box = flatCard(this);
    box->setObjectName(name);
    auto* head = styledText(caption, &AppTokens::caption, box, 700);
    head->setAlignment(Qt::AlignCenter);
    box->body()->addWidget(head);
    auto* r = row(Space::s8);
    auto* minus = new IconButton(QStringLiteral("remove"), &AppTokens::ink2, QStringLiteral("Less"), box);
    minus->setObjectName(name + QStringLiteral("Less"));
    minus->setAccessibleName(caption + QStringLiteral(": less"));
    // The draft is changed first and the whole sheet redrawn after it, since a step can move the
    // accuracy and its band as well as the count. The callback is copied into the connection
    // because the parameter ends with this call.
    connect(minus, &IconButton::clicked, this, [this, less] { less(); refresh(); });
    r->addWidget(minus);
    value = new KitText(QString(), [](const QObject* o) { return tone(AppTokens::numeric(o, 26), AppTokens::ink(o), 800); }, box);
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

// Brings the sheet's display in line with the draft. Code that changes the draft through the
// non-const draft() has to call this itself, as nothing here watches the draft.
void ScoreLogSheet::refresh() {
    attempted_->setText(QString::number(draft_.attempted));
    correct_->setText(QString::number(draft_.correct));
    // Just %1 is a placeholder; the last percent sign stays as text, so an accuracy of 75 reads
    // "75%".
    accuracy_->setText(QStringLiteral("%1%").arg(draft_.accuracy()));
    strip_->setAccessibleName(QStringLiteral("Accuracy %1%").arg(draft_.accuracy()));
    // The colours come from functions that read the draft, so a change of band sets nothing on the
    // widgets; both are asked to repaint instead.
    strip_->update();
    accuracy_->update();
    minutes_.show(QStringLiteral("Time spent"), draft_.minutes);
    saveButton_->setLabel(saving_ ? QStringLiteral("Saving\u2026") : QStringLiteral("Save score"));
    saveButton_->setAccessibleName(saveButton_->label());
    saveButton_->setActive(!saving_);
}

void ScoreLogSheet::save() {
    // Presses during a running save are dropped, so the block isn't sent twice.
    if (saving_) return;
    startTask(QStringLiteral("lite score log"), runSave());
}

// Runs as an ordinary function up to the call below, so the button already reads "Saving…" when
// the store begins. The entry is taken from the draft here and isn't touched by later edits.
QCoro::Task<void> ScoreLogSheet::runSave() {
    saving_ = true;
    refresh();
    return lite_log_parts::storeAndClose(this, service_, draft_.entry());
}
