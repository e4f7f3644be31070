/*
 * Builds the form that sets a custom test's name, description, question count, minutes and shuffle
 * order, then opens the preview with them. The counts and the shuffle flag live in members;
 * buttons, sliders and the switch change a member and call sync(), which writes the state back to
 * the widgets and the footer. Both counts start at their maximum and stay between 0 and the limits
 * derived from the route arguments. The preview opens only once pressPreview finds the required
 * fields filled.
 */
#include "app/modules/custom_tests/view/custom_configuration.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/modules/custom_tests/store/custom_test_durations.h"
#include "app/modules/custom_tests/store/custom_wizard_picks.h"
#include "app/modules/custom_tests/view/custom_view_parts.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/mcq_wizard_footer.h"
#include "app/widgets/mcq_wizard_header.h"
#include "app/widgets/sheet_parts.h"

namespace {
// A role is a function of the widget rather than a fixed style, so the danger colour is looked up
// for the label that uses it.
custom_view_parts::Role configurationErrorRole() {
    return [](const QObject* c) { return AppTokens::base(c, 500, 12, AppTokens::danger(c)); };
}
}  // namespace

// The order matters: durationCeiling() reads both totals, so they are set before minutes_, and the
// closing sync() needs the boxes, sliders and shuffle line to exist.
CustomConfiguration::CustomConfiguration(QVariantMap args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("CustomConfiguration"));
    // A missing or non-numeric argument becomes 0 and a negative one is raised to 0, which keeps
    // the upper bound of the later clamp from falling below its lower bound.
    totalQuestions_ = std::max(0, args_.value(QStringLiteral("totalQuestions")).toInt());
    totalDurations_ = args_.value(QStringLiteral("totalDurations")).toString();
    questions_ = totalQuestions_;
    minutes_ = durationCeiling();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new McqWizardHeader(QStringLiteral("Configure test"), 5, QStringLiteral("Name, count, time and shuffle order."), this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto* form = new QWidget;
    form->setMaximumWidth(600);
    column_ = new QVBoxLayout(form);
    column_->setContentsMargins(16, 12, 16, 16);
    column_->setSpacing(8);

    column_->addWidget(custom_view_parts::text(QStringLiteral("Name of Test"), custom_view_parts::titleRole(), form));
    name_ = new KitTextField(QStringLiteral("Enter test name"), form);
    name_->lineEdit()->setAccessibleName(QStringLiteral("Name of Test"));
    column_->addWidget(name_);
    // The error labels are created empty and hidden; pressPreview gives them their text and
    // decides whether they show.
    nameError_ = custom_view_parts::text(QString(), configurationErrorRole(), form);
    nameError_->hide();
    column_->addWidget(nameError_);
    column_->addWidget(custom_view_parts::text(QStringLiteral("Description"), custom_view_parts::titleRole(), form));
    description_ = new sheet_parts::NoteField(QStringLiteral("Enter test description"), 2, 5, form);
    description_->editor()->setAccessibleName(QStringLiteral("Description"));
    column_->addWidget(description_);
    descriptionError_ = custom_view_parts::text(QString(), configurationErrorRole(), form);
    descriptionError_->hide();
    column_->addWidget(descriptionError_);

    // The section fills the three member pointers through their addresses, so both calls must come
    // before anything that reads the boxes or sliders.
    column_->addWidget(countSection(QStringLiteral("No. of Questions"), totalQuestions_, &questionBox_, &questionSlider_, &questionError_));
    column_->addWidget(countSection(QStringLiteral("Duration"), durationCeiling(), &durationBox_, &durationSlider_, &durationError_));

    auto* shuffleRow = new QHBoxLayout;
    shuffleRow->setSpacing(12);
    auto* shuffleIcon = new KitIconView(QStringLiteral("shuffle"), 22, &AppTokens::accent, form);
    shuffleIcon->setObjectName(QStringLiteral("ShuffleIcon"));
    shuffleRow->addWidget(shuffleIcon, 0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->addWidget(custom_view_parts::text(QStringLiteral("Shuffle question order"), custom_view_parts::titleRole(), form));
    shuffleLine_ = custom_view_parts::text(QString(), custom_view_parts::captionRole(), form);
    lines->addWidget(shuffleLine_);
    shuffleRow->addLayout(lines, 1);
    switch_ = new KitSwitch(form);
    switch_->setAccessibleName(QStringLiteral("Shuffle question order"));
    // Set before the signal is connected, so this first state does not run setShuffle and sync()
    // on a half-built page.
    switch_->setChecked(true);
    connect(switch_, &QAbstractButton::toggled, this, [this](bool on) { setShuffle(on); });
    shuffleRow->addWidget(switch_, 0, Qt::AlignVCenter);
    column_->addLayout(shuffleRow);
    column_->addStretch(1);
    // The form is at most 600 wide, centred on wide windows.
    auto* holder = new QWidget;
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addStretch(1);
    // Stretch 100 against 1 on each side gives the form nearly the whole width of a narrow window.
    // Once it reaches its maximum of 600 the two spacers share the rest: a holder 1000 wide leaves
    // about 200 on each side.
    centre->addWidget(form, 100);
    centre->addStretch(1);
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    scroll->setWidget(holder);
    holder->setAutoFillBackground(false);  // setWidget turns it on
    outer->addWidget(scroll, 1);
    footer_ = new McqWizardFooter(summaryText(), QStringLiteral("Preview"), true, [this] { pressPreview(); }, this);
    outer->addWidget(footer_);
    sync();
}

// The most minutes the user may choose, worked out from the picked tests' total duration and total
// question count. It uses totalQuestions_, not the chosen questions_, so lowering the question
// count changes neither this limit nor minutes_.
int CustomConfiguration::durationCeiling() const {
    return custom_test_durations::convertDurationToMinutes(totalDurations_, totalQuestions_);
}

// Builds one counter: value box, minus and plus buttons, a hidden error line and a slider from 0
// to `max` with its end labels. The box, slider and error are returned through the pointer
// arguments, as sync() and pressPreview need them later.
QWidget* CustomConfiguration::countSection(const QString& title, int max, KitText** box, QSlider** slider, KitText** error) {
    // The title decides which counter the section drives, so this text must match the one the
    // constructor passes; if only one of them were changed, the question buttons would alter the
    // duration.
    const bool questions = title == QStringLiteral("No. of Questions");
    auto* section = new QWidget(this);
    auto* col = new QVBoxLayout(section);
    col->setContentsMargins(0, 8, 0, 0);
    col->addWidget(custom_view_parts::text(title, custom_view_parts::titleRole(), section));
    auto* row = new QHBoxLayout;
    *box = custom_view_parts::text(QString(), custom_view_parts::boldRole(16), section);
    (*box)->setObjectName(questions ? QStringLiteral("QuestionCountBox") : QStringLiteral("DurationBox"));
    row->addWidget(*box, 1);
    // The handlers run long after this function has returned, so they capture `questions` by value
    // and leave the out-pointers alone.
    auto* minus = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("-"), QString(), [this, questions] {
        questions ? counterQuestionDecrement() : counterDurationsDecrement();
    }, 46, section);
    minus->setAccessibleName(title + QStringLiteral(" minus"));
    minus->setFixedWidth(45);
    auto* plus = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("+"), QString(), [this, questions] {
        questions ? counterQuestionIncrement() : counterDurationsIncrement();
    }, 46, section);
    plus->setAccessibleName(title + QStringLiteral(" plus"));
    plus->setFixedWidth(45);
    row->addWidget(minus);
    row->addWidget(plus);
    col->addLayout(row);
    *error = custom_view_parts::text(QString(), configurationErrorRole(), section);
    (*error)->hide();
    col->addWidget(*error);
    *slider = new QSlider(Qt::Horizontal, section);
    (*slider)->setAccessibleName(title);
    (*slider)->setRange(0, std::max(0, max));
    // Reacts to the user moving the slider; sync() blocks the slider's signals while it sets the
    // value itself.
    connect(*slider, &QSlider::valueChanged, this, [this, questions](int v) {
        questions ? setQuestionsFromSlider(v) : setDurationFromSlider(v);
    });
    col->addWidget(*slider);
    auto* ends = new QHBoxLayout;
    ends->addWidget(custom_view_parts::text(QStringLiteral("0"), custom_view_parts::captionRole(), section));
    ends->addStretch(1);
    ends->addWidget(custom_view_parts::text(QString::number(std::max(0, max)), custom_view_parts::captionRole(), section));
    col->addLayout(ends);
    return section;
}

void CustomConfiguration::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

QString CustomConfiguration::summaryText() const { return custom_wizard_picks::configurationSummary(questions_, minutes_, shuffle_); }

// Pushes the members to the widgets, never the other way, so a handler must update its member
// before calling this.
void CustomConfiguration::sync() {
    questionBox_->setText(QString::number(questions_));
    durationBox_->setText(QString::number(minutes_));
    // Without the blockers, setValue after a button press would emit valueChanged, enter the
    // slider handler and run sync() again inside this one.
    const QSignalBlocker a(questionSlider_), b(durationSlider_);
    questionSlider_->setValue(questions_);
    durationSlider_->setValue(minutes_);
    shuffleLine_->setText(shuffle_ ? QStringLiteral("Questions appear in a random sequence each attempt.")
                                   : QStringLiteral("Questions follow the original order from the source qbanks."));
    // The footer receives its summary on construction, so a new one is made for every change.
    // footer_ therefore points to a different widget after each sync() and should not be kept
    // elsewhere.
    if (footer_) {
        auto* footer = new McqWizardFooter(summaryText(), QStringLiteral("Preview"), true, [this] { pressPreview(); }, this);
        layout()->replaceWidget(footer_, footer);
        footer_->deleteLater();
        footer_ = footer;
    }
}

// At the limit the count stays and a toast tells the user: with 25 available, 24 becomes 25 and
// the next press only shows the message. The duration counter stops silently instead.
void CustomConfiguration::counterQuestionIncrement() {
    if (questions_ < totalQuestions_) {
        ++questions_;
        sync();
        return;
    }
    startTask(QStringLiteral("custom configuration toast"),
              BottomToast::showBottomToastOverlay(AppTokens::danger(this), this, QStringLiteral("Too few questions available!!")));
}

void CustomConfiguration::counterQuestionDecrement() {
    if (questions_ <= 0) return;
    --questions_;
    sync();
}

void CustomConfiguration::counterDurationsIncrement() {
    if (minutes_ >= durationCeiling()) return;
    ++minutes_;
    sync();
}

void CustomConfiguration::counterDurationsDecrement() {
    if (minutes_ <= 0) return;
    --minutes_;
    sync();
}

// The fraction is dropped, not rounded, and the result is held within the available questions:
// with 25 available, 7.9 gives 7 and 30 gives 25.
void CustomConfiguration::setQuestionsFromSlider(double value) {
    questions_ = std::clamp(int(std::trunc(value)), 0, totalQuestions_);
    sync();
}

// Same rule as for the questions, with the limit taken from durationCeiling().
void CustomConfiguration::setDurationFromSlider(double value) {
    minutes_ = std::clamp(int(std::trunc(value)), 0, durationCeiling());
    sync();
}

void CustomConfiguration::setShuffle(bool on) {
    shuffle_ = on;
    // When the switch itself was tapped it already has the new state and this is skipped. For a
    // call from code the switch is brought in line with its signal blocked, so toggled does not
    // call this method a second time.
    if (switch_->isChecked() != on) {
        const QSignalBlocker block(switch_);
        switch_->setChecked(on);
    }
    sync();
}

// The label keeps its text after the error is cleared, so visibility is what tells whether there
// is an error. isVisible() is also false while the page itself is not shown, and the result is
// then empty.
QString CustomConfiguration::nameError() const { return nameError_->isVisible() ? nameError_->text() : QString(); }
QString CustomConfiguration::descriptionError() const {
    return descriptionError_->isVisible() ? descriptionError_->text() : QString();
}

// The four pick lists are passed on just as they arrived, so the preview still gets the full
// selection even when fewer questions are chosen. The two counts travel as text, for example "25",
// while the shuffle flag stays a bool.
QVariantMap CustomConfiguration::previewArguments() const {
    QVariantMap next;
    for (const char* key : {"selectedCategoryItems", "selectedChapterItems", "selectedTopicItems", "selectedExamItems"})
        next.insert(QLatin1String(key), args_.value(QLatin1String(key)));
    next.insert(QStringLiteral("counterQuestion"), QString::number(questions_));
    next.insert(QStringLiteral("counterDurations"), QString::number(minutes_));
    next.insert(QStringLiteral("testName"), name_->text());
    next.insert(QStringLiteral("testDesc"), description_->text());
    next.insert(QStringLiteral("shuffleQuestions"), shuffle_);
    return next;
}

// Checks every field before deciding, so one press marks all the empty ones together and clears
// the errors of those since filled. Returns true when the preview route was opened, false when the
// toast was shown instead.
bool CustomConfiguration::pressPreview() {
    const bool nameOk = !name_->text().isEmpty();
    const bool descriptionOk = !description_->text().isEmpty();
    nameError_->setText(QStringLiteral("Please enter name of test"));
    nameError_->setVisible(!nameOk);
    descriptionError_->setText(QStringLiteral("Please enter description"));
    descriptionError_->setVisible(!descriptionOk);
    // The boxes always hold the counts' digits; the check stays so that every field is judged.
    bool boxesOk = true;
    for (auto [box, error] : {std::pair{questionBox_, questionError_}, std::pair{durationBox_, durationError_}}) {
        const bool ok = !box->text().isEmpty();
        error->setText(QStringLiteral("Please enter a value"));
        error->setVisible(!ok);
        boxesOk = boxesOk && ok;
    }
    if (nameOk && descriptionOk && boxesOk) {
        kit_host::openRoute(this, custom_tests::previewRoute(), previewArguments());
        return true;
    }
    startTask(QStringLiteral("custom configuration toast"),
              BottomToast::showBottomToastOverlay(AppTokens::danger(this), this, QStringLiteral("Please fill all required fields correctly")));
    return false;
}
