/*
 * Builds a sign-up form around a given user name and e-mail address and hands the finished profile
 * to the signup store. The constructor creates the message labels, lays out the fields, then wires
 * them; the first show ties the submit button to the store's loading state. Choices and typed text
 * end up in members and line edits, which validate() checks and registerAccount() collects. A
 * submit that passes starts that coroutine, which ends in a sign-in or an error toast. Field
 * messages stay empty until the first submit and follow later changes.
 */
#include "app/modules/auth/view/google_sign_up_form.h"

#include "app/shell/navigator.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/auth/store/signup_store.h"
#include "app/modules/auth/view/auth_format.h"
#include "app/modules/auth/view/auth_view_kit.h"
#include "app/modules/auth/view/registration_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/token_font.h"

using sheet_parts::CtaButton;
using registration_parts::fieldMessage;
using registration_parts::setMessage;

namespace google_sign_up_detail {

// These values index errors_, so they must keep the form's order from top to bottom; the last one
// is no message but the number of labels to create.
enum CompletionMessage { completionNameMsg, completionDateMsg, completionStreamMsg, completionStatusMsg, completionMobileMsg, completionMessageCount };

KitText* completionCaption(const QString& text, QWidget* parent) {
    return sheet_parts::text(text.toUpper(), [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::ink2(c)); }, parent);
}

}  // namespace google_sign_up_detail

using namespace google_sign_up_detail;

// The match is exact and case-sensitive, so the names must equal the items put in the stream box.
// An empty or unknown stream gives an empty list, which leaves the chip row without chips.
QStringList GoogleSignUpForm::examsFor(const QString& stream) {
    if (stream == QLatin1String("Surgical")) return {QStringLiteral("NEET SS"), QStringLiteral("INI SS"), QStringLiteral("MR CS")};
    if (stream == QLatin1String("Medical")) return {QStringLiteral("NEET SS"), QStringLiteral("INI SS")};
    return {};
}

GoogleSignUpForm::GoogleSignUpForm(QString username, QString email, QWidget* parent)
    : QWidget(parent), username_(std::move(username)), email_(std::move(email)) {
    setAccessibleName(QStringLiteral("Finish your profile"));
    auto* content = new QWidget(this);
    content->setMaximumWidth(600);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    // The labels must exist before buildForm(), which places errors_[...] under each field by
    // index.
    for (int i = 0; i < completionMessageCount; ++i) errors_ << fieldMessage(content);
    buildHeading(col, content);
    buildForm(col, content);

    // Submit stays in view below the scrolling form.
    submit_ = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Submit"), QString(), [this] { submit(); }, 54, this);
    submit_->setAccessibleName(QStringLiteral("Submit"));
    submit_->setMaximumWidth(600);
    auth_view_kit::layOutPage(this, content, QMargins(24, 16, 24, 16), submit_);
    // Both fields exist only after buildForm(). Wiring them here also means that the prefilled
    // name does not fire textChanged into the form.
    for (KitTextField* f : {name_, mobile_}) {
        connect(f->lineEdit(), &QLineEdit::returnPressed, this, &GoogleSignUpForm::submit);
        // After a refused submit each message follows its field, as the pickers' do.
        connect(f->lineEdit(), &QLineEdit::textChanged, this, [this] {
            if (attempted_) validate();
        });
    }
}

// Back, the greeting, and the account the student signed in with.
void GoogleSignUpForm::buildHeading(QVBoxLayout* col, QWidget* content) {
    auto* back = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"), [this] {
        // The navigator is looked up at the tap, and without one the button does nothing.
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
    }, 40, content);
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFixedWidth(40);
    col->addWidget(back, 0, Qt::AlignLeft);
    col->addSpacing(8);
    col->addWidget(sheet_parts::text(QStringLiteral("Hello,"), [](const QObject* c) { return AppTokens::titleMd(c).withColor(AppTokens::muted(c)); }, content));
    // Three runs in one line, a word space apart: the product name in the accent colour.
    auto* title = new QHBoxLayout;
    // The layout's spacing stands in for the space character between the three labels, so it is
    // measured in the same display font.
    title->setSpacing(QFontMetrics(AppTokens::displayMd(content).font).horizontalAdvance(QLatin1Char(' ')));
    title->addWidget(sheet_parts::text(QStringLiteral("Finish your"), [](const QObject* c) { return AppTokens::displayMd(c); }, content));
    title->addWidget(sheet_parts::text(QStringLiteral("Morventa ZQD"), [](const QObject* c) { return AppTokens::displayMd(c).withColor(AppTokens::accent(c)); }, content));
    title->addWidget(sheet_parts::text(QStringLiteral("profile"), [](const QObject* c) { return AppTokens::displayMd(c); }, content));
    title->addStretch(1);
    col->addLayout(title);
    col->addWidget(sheet_parts::text(QStringLiteral("A few more details and you are in."),
                                     [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, content));
    auto* chip = new QHBoxLayout;
    chip->setSpacing(6);
    chip->addWidget(new sheet_parts::IconBadge(QStringLiteral("verified"), [](const QObject* c) { return AppTokens::accent(c); },
                                               [](const QObject* c) { return AppTokens::accentSoft(c); }, 28, 18, 14, content));
    KitText* signedIn = sheet_parts::text(QStringLiteral("Signed in as ") + email_,
                                          [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::ink2(c)); }, content);
    signedIn->setSingleLine();
    chip->addWidget(signedIn, 1);
    col->addLayout(chip);
    col->addSpacing(12);
}

void GoogleSignUpForm::buildForm(QVBoxLayout* col, QWidget* content) {
    col->addWidget(completionCaption(QStringLiteral("Full name"), content));
    name_ = registration_parts::textField(QStringLiteral("Enter your full name"), content);
    name_->setAccessibleName(QStringLiteral("Full name"));
    // The account's user name is only a starting value; the student can edit it, and registration
    // sends what the field then holds.
    name_->lineEdit()->setText(username_);
    col->addWidget(name_);
    col->addWidget(errors_[completionNameMsg]);

    col->addWidget(completionCaption(QStringLiteral("Date of birth"), content));
    // A typed date and a picked one both arrive in setDateOfBirth(), so date_, the text and the
    // message are updated in one place.
    dob_ = registration_parts::addDateField(col, QStringLiteral("dd - month - yyyy"), content, [this] { pickDate(); }, QLatin1String(registration_parts::kLongDateFormat),
                                              [this](QDate typed) { setDateOfBirth(typed); });
    col->addWidget(errors_[completionDateMsg]);

    col->addWidget(completionCaption(QStringLiteral("Preparing for"), content));
    stream_ = new QComboBox(content);
    stream_->setAccessibleName(QStringLiteral("Preparing for"));
    stream_->setPlaceholderText(QStringLiteral("Select stream"));
    stream_->addItems({QStringLiteral("Surgical"), QStringLiteral("Medical")});
    // Index -1 means no item is chosen, so the placeholder shows and matches the empty
    // streamValue_; the student has to make a choice.
    stream_->setCurrentIndex(-1);
    stream_->setMinimumHeight(46);
    token_font::follow(stream_, &AppTokens::bodyLg);
    // activated fires on the user's choice and not on setCurrentIndex(), so chooseStream() can set
    // the index without calling itself again. It also fires when the same item is picked again,
    // which clears the target exams too.
    connect(stream_, &QComboBox::activated, this, [this](int index) { chooseStream(stream_->itemText(index)); });
    col->addWidget(stream_);
    col->addWidget(errors_[completionStreamMsg]);
    chipBox_ = new QWidget(content);
    auto* chipCol = new QVBoxLayout(chipBox_);
    chipCol->setContentsMargins(0, 4, 0, 4);
    chipCol->setSpacing(6);
    chipCol->addWidget(completionCaption(QStringLiteral("Target exam(s)"), chipBox_));
    chipRow_ = new QHBoxLayout;
    chipRow_->setSpacing(8);
    chipCol->addLayout(chipRow_);
    // Hidden until rebuildChips() runs with a stream chosen, since the exams depend on it.
    chipBox_->hide();
    col->addWidget(chipBox_);

    col->addWidget(completionCaption(QStringLiteral("Current status"), content));
    // The row hands back its two cards through the last arguments; setStatus() dereferences both,
    // so it must not run before this.
    col->addLayout(registration_parts::statusCardRow(content, [this](const QString& status) { setStatus(status); }, &resident_, &graduate_));
    col->addWidget(errors_[completionStatusMsg]);

    col->addWidget(completionCaption(QStringLiteral("Mobile number"), content));
    mobile_ = registration_parts::textField(QStringLiteral("10-digit mobile"), content);
    mobile_->setAccessibleName(QStringLiteral("Mobile number"));
    // The field cannot hold more than 10 characters, which is why validate() tests the length only
    // for too few.
    mobile_->lineEdit()->setMaxLength(10);
    mobile_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    auto* mobileRow = new QHBoxLayout;
    mobileRow->setSpacing(10);
    auto* code = sheet_parts::text(QStringLiteral("+91"), [](const QObject* c) { return AppTokens::titleSm(c).withColor(AppTokens::ink2(c)); }, content,
                                   Qt::AlignCenter);
    code->setFixedWidth(44);
    mobileRow->addWidget(code);
    mobileRow->addWidget(mobile_, 1);
    col->addLayout(mobileRow);
    col->addWidget(errors_[completionMobileMsg]);
}

SignupStore* GoogleSignUpForm::store() const {
    return AppScope::find<SignupStore>(this);
}

void GoogleSignUpForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again; without this guard the store would
    // be connected once more and the focus pulled back to the name.
    if (started_) return;
    started_ = true;
    // Focus is set once control returns to the event loop. With the line edit as context, the call
    // is dropped if the edit is destroyed first.
    QTimer::singleShot(0, name_->lineEdit(), [edit = name_->lineEdit()] { edit->setFocus(Qt::OtherFocusReason); });
    if (SignupStore* s = store()) {
        // The current state is copied before connecting, because the signal reports only later
        // changes and a call may already be running.
        submit_->setLoading(s->isLoading());
        connect(s, &SignupStore::isLoadingChanged, submit_, &CtaButton::setLoading);
    }
}

// A new stream starts with no target exams.
void GoogleSignUpForm::chooseStream(const QString& stream) {
    streamValue_ = stream;
    targets_.clear();
    // After a pick in the box this index is already set; when other code calls the method, it
    // brings the box in line. findText() gives -1 for a name not in the list, which clears the
    // selection.
    stream_->setCurrentIndex(int(stream_->findText(stream)));
    rebuildChips();
    if (attempted_) validate();
}

void GoogleSignUpForm::rebuildChips() {
    // The row and chips_ are emptied together, because toggleExam() walks chips_ and must find
    // only the chips of the current row.
    clearLayout(chipRow_);
    chips_.clear();
    for (const QString& exam : examsFor(streamValue_)) {
        // The exam name is captured by value, since the loop variable is gone by the time the chip
        // is tapped.
        auto* chip = new SelectChip(exam, [this, exam] { toggleExam(exam); }, chipBox_);
        chip->setSelected(targets_.contains(exam));
        chipRow_->addWidget(chip);
        chips_ << chip;
    }
    chipRow_->addStretch(1);
    chipBox_->setVisible(!streamValue_.isEmpty());
}

void GoogleSignUpForm::toggleExam(const QString& exam) {
    // removeOne() reports whether it found the exam, so one call both tests and removes. Tapping
    // INI SS and then NEET SS gives [INI SS, NEET SS], in tap order; tapping INI SS again leaves
    // [NEET SS]. Target exams are optional, so validate() is not called.
    if (!targets_.removeOne(exam)) targets_ << exam;
    for (SelectChip* chip : std::as_const(chips_)) chip->setSelected(targets_.contains(chip->label()));
}

void GoogleSignUpForm::setStatus(const QString& status) {
    status_ = status;
    // Selection is decided by comparing with each card's title, so choosing one card clears the
    // other. The same string is later sent as the current status.
    resident_->setSelected(status_ == resident_->title());
    graduate_->setSelected(status_ == graduate_->title());
    if (attempted_) validate();
}

void GoogleSignUpForm::setDateOfBirth(const QDate& date) {
    // A repeat of the current date stops here and leaves the text alone. The first date always
    // passes, because an empty optional equals no date.
    if (date_ == date) return;
    date_ = date;
    dob_->lineEdit()->setText(registration_parts::longDate(date));
    if (attempted_) validate();
}

void GoogleSignUpForm::pickDate() {
    registration_parts::pickDateThen(this, Clock::now().date(), [this](QDate picked) { setDateOfBirth(picked); });
}

QStringList GoogleSignUpForm::messages() const { return registration_parts::shownMessages(errors_); }

// The four fields and the status, each with its own message; answers whether all pass.
bool GoogleSignUpForm::validate() {
    const QString mobile = mobile_->text();
    // An empty field and a short one get different messages: "" asks for a number, "98765" has 5
    // characters and asks for 10 digits, and 10 characters give an empty string, meaning no error.
    const QString mobileError = mobile.isEmpty()     ? QStringLiteral("Please enter mobile number.")
                                : mobile.size() < 10 ? QStringLiteral("Enter 10-digit mobile number.")
                                                     : QString();
    // All five messages are set before the result is worked out, so the student sees everything
    // that is lacking at once. An empty string clears a message, and a name made only of spaces
    // counts as missing.
    setMessage(errors_[completionNameMsg], name_->text().trimmed().isEmpty() ? QStringLiteral("Please enter full name.") : QString());
    setMessage(errors_[completionDateMsg], dob_->text().isEmpty() ? QStringLiteral("Please select date of birth.") : QString());
    setMessage(errors_[completionStreamMsg], streamValue_.isEmpty() ? QStringLiteral("Please choose one.") : QString());
    setMessage(errors_[completionStatusMsg], status_.isEmpty() ? QStringLiteral("Please pick your current status.") : QString());
    setMessage(errors_[completionMobileMsg], mobileError);
    // The conditions for name, date, stream and status are written out again here, so a changed
    // rule must be changed both above and in this result.
    return !name_->text().trimmed().isEmpty() && !dob_->text().isEmpty() && !streamValue_.isEmpty() && !status_.isEmpty() &&
           mobileError.isEmpty();
}

void GoogleSignUpForm::submit() {
    // Return in the name or mobile field also lands here, not just the button, so the loading
    // state is tested to keep a second registration from starting during the first.
    if (submit_->loading()) return;
    // Set before the check, so that after a refusal each further edit refreshes the messages.
    attempted_ = true;
    if (!validate()) return;
    startTask(QStringLiteral("GoogleSignUpForm.register"), registerAccount());
}

// The registration call of the other roads: the mobile number is the account's user name, so
// the student can later sign in with it; a token signs the student in like any sign-in.
QCoro::Task<void> GoogleSignUpForm::registerAccount() {
    // The form or the store can be destroyed while the coroutine waits; these pointers then become
    // null, where a plain pointer would dangle.
    QPointer<GoogleSignUpForm> self(this);
    QPointer<SignupStore> s(store());
    if (!s) co_return;
    // Counted before the call is made, so refused and failed attempts are included; a missing
    // store is not.
    ++registrations_;
    RegistrationData data;
    data.fullName = name_->text();
    data.dateOfBirth = dob_->text();
    data.preparingFor = streamValue_;
    data.standards = targets_;
    data.currentStatus = status_;
    data.phone = mobile_->text();
    data.email = email_;
    // The mobile number goes in twice, as part of the data and as the user name. The last argument
    // is "tab" on a tablet and empty otherwise.
    auto create = s->onRegisterWithPhoneApiCall(data, data.phone, auth_format::isTablet(this) ? QStringLiteral("tab") : QString());
    const bool published = co_await std::move(create);
    // Nothing of the form or the store may be touched after the wait until both are known to be
    // alive.
    if (!self || !s) co_return;
    // Refused, failed or offline: the form has one message for all of them.
    const std::optional<QString> token = published ? s->createdToken() : std::nullopt;
    // The token is empty both when the call did not succeed and when it succeeded without leaving
    // a token; either way the form stays open for another try.
    if (!token) {
        auth_view_kit::toastError(this, QStringLiteral("User Registration Failed!"));
        co_return;
    }
    auto done = auth_view_kit::completeSignIn(this, *token, QStringLiteral("User Registered Successfully"));
    // No member is used after this wait, so the form may be gone by the time it ends.
    co_await std::move(done);
}
