/*
 * Builds a small form for a poll and turns what was typed into the Json record a post carries. The
 * constructor lays out the fields and fills them from an existing poll if one is passed, so the
 * same form serves a new poll and a changed one. The marked option lives in correct_ as a position
 * among the fields, with -1 for none, and drawCorrect() redraws the chips from it. submit() reads
 * the fields, checks the mark, lets build() drop blanks and renumber, then closes the host with
 * the poll as Json text.
 */
#include "app/modules/discussion/view/discussion_poll_compose_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/helpers/wording.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;
namespace dr = discussion_records;

// `correct` counts the fields as typed, `correct_index` the options that are kept. With "", "Yes",
// "No" and correct 2, the blank is skipped, "Yes" becomes 0 and "No" 1, so the poll carries
// correct_index 1.
Json DiscussionPollComposeDialog::build(const QString& question, const QStringList& options, int correct) {
    Json list = Json::array();
    int correctIndex = -1;
    // The limit counts kept options, so a blank in the input does not use up a place.
    for (int i = 0; i < options.size() && int(list.size()) < kMaxOptions; ++i) {
        const QString t = options[i].trimmed();
        if (t.isEmpty()) continue;
        if (i == correct) correctIndex = int(list.size());
        list.push_back(Json{{"text", t.left(200).toStdString()}});
    }
    // The null Json is the failure signal that submit() tests for.
    if (list.size() < 2) return Json();
    Json poll{{"question", question.trimmed().left(300).toStdString()}, {"options", list}};
    // The key is left out when no kept option is marked, so an unmarked poll has no correct_index
    // rather than -1.
    if (correctIndex >= 0) poll["correct_index"] = correctIndex;
    return poll;
}

QString DiscussionPollComposeDialog::summary(const Json& poll) {
    if (!poll.is_object()) return {};
    // A missing or malformed list counts as 0 options instead of failing.
    const int n = poll.contains("options") && poll["options"].is_array() ? int(poll["options"].size()) : 0;
    const QString q = dr::trimmed(poll, "question");
    return QStringLiteral("Poll · ") + (q.isEmpty() ? QString() : q + QStringLiteral(" · ")) + Wording::count(n, QStringLiteral("option"), QStringLiteral("options"));
}

DiscussionPollComposeDialog::DiscussionPollComposeDialog(const Json& poll, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiscussionPollComposeDialog"));
    setMinimumWidth(420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s8);
    column->addWidget(sheet_parts::text(QStringLiteral("Add a poll"), [](const QObject* c) { return AppTokens::titleSm(c); }, this));
    question_ = new KitTextField(QStringLiteral("Question (optional)"), this);
    question_->lineEdit()->setAccessibleName(QStringLiteral("Poll question"));
    question_->lineEdit()->setMaxLength(300);
    question_->lineEdit()->setText(dr::text(poll, "question"));
    column->addWidget(question_);
    // Anything but an array counts as no options, and the fields below then start empty.
    const Json given = poll.is_object() && poll.contains("options") && poll["options"].is_array() ? poll["options"] : Json::array();
    for (int i = 0; i < kMaxOptions; ++i) {
        const QString letter(QChar(u'A' + i));
        auto* field = new KitTextField(i < 2 ? QStringLiteral("Option %1").arg(letter) : QStringLiteral("Option %1 (optional)").arg(letter), this);
        field->lineEdit()->setAccessibleName(QStringLiteral("Option %1").arg(letter));
        field->lineEdit()->setMaxLength(200);
        if (i < int(given.size())) field->lineEdit()->setText(dr::text(given[std::size_t(i)], "text"));
        options_ << field;
        column->addWidget(field);
    }
    // Read before drawCorrect() runs, which lights the chip from it. A stored index past the last
    // field lights no chip and is turned away in submit().
    if (poll.is_object() && poll.contains("correct_index") && poll["correct_index"].is_number_integer()) correct_ = poll["correct_index"].get<int>();
    column->addWidget(sheet_parts::text(QStringLiteral("Correct option (optional)"), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this));
    correctBox_ = new QWidget(this);
    auto* correctRow = new QHBoxLayout(correctBox_);
    correctRow->setContentsMargins(0, 0, 0, 0);
    correctRow->setSpacing(Space::s4);
    column->addWidget(correctBox_);
    drawCorrect();
    error_ = new KitText(QString(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::danger(c)); }, this);
    error_->setObjectName(QStringLiteral("DiscussionPollError"));
    error_->hide();
    column->addWidget(error_);
    auto* row = new QHBoxLayout;
    auto* cancel = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] { kit_host::close(this); }, 40, this);
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    auto* add = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Add poll"), QStringLiteral("poll"), [this] { submit(); }, 40, this);
    add->setAccessibleName(QStringLiteral("Add poll"));
    row->addStretch(1);
    row->addWidget(cancel);
    row->addWidget(add);
    column->addLayout(row);
    // Focus is asked for from the event loop, once the constructor has returned. The line edit is
    // the timer's context, so the call is dropped if it is destroyed first.
    QTimer::singleShot(0, question_->lineEdit(), [e = question_->lineEdit()] { e->setFocus(); });
}

void DiscussionPollComposeDialog::drawCorrect() {
    clearLayout(correctBox_->layout());
    // Starts at -1 so that "None" writes the very value that means no mark.
    for (int i = -1; i < kMaxOptions; ++i) {
        const bool on = i == correct_;
        const QString label = i < 0 ? QStringLiteral("None") : QString(QChar(u'A' + i));
        auto* chip = new CtaButton(on ? CtaButton::Kind::accent : CtaButton::Kind::outline, label, QString(), [this, i] {
            correct_ = i;
            drawCorrect();
        }, 30, correctBox_);
        chip->setAccessibleName(QStringLiteral("Correct: ") + label + (on ? QStringLiteral(", selected") : QString()));
        correctBox_->layout()->addWidget(chip);
    }
    static_cast<QHBoxLayout*>(correctBox_->layout())->addStretch(1);
}

void DiscussionPollComposeDialog::submit() {
    QStringList texts;
    for (KitTextField* f : options_) texts << f->text();
    // Checked on the raw fields before build(), which would drop a marked blank option and return
    // the poll without its mark.
    if (correct_ >= 0 && (correct_ >= texts.size() || texts[correct_].trimmed().isEmpty())) {
        error_->setText(QStringLiteral("The correct option has no text."));
        error_->show();
        return;
    }
    const Json poll = build(question_->text(), texts, correct_);
    if (poll.is_null()) {
        error_->setText(QStringLiteral("Add at least two options."));
        error_->show();
        return;
    }
    kit_host::close(this, QString::fromStdString(poll.dump()));
}
