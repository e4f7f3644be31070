/*
 * Builds the sign-up form, checks its answers and asks the store to e-mail a code, then opens the
 * code screen with everything that was entered. The constructor lays out the fields and applies a
 * prefill; the first show finds the store, fills the exam list from it and starts a load. Fields,
 * pickers and boxes feed a few members, which submit() gathers into one RegistrationData for
 * sendCode(). Messages stay hidden until the first submit sets attempted_; from then on changes
 * run validate() again. While a code request is pending, sending_ holds back a second one.
 */
#include "app/modules/auth/view/sign_up_screen.h"

#include <QComboBox>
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
#include "app/shell/navigator.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/query_controls.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/token_font.h"

using query_controls::FlagCheck;

using sheet_parts::CtaButton;
using registration_parts::fieldMessage;
using registration_parts::setMessage;
using registration_parts::textField;

namespace sign_up_mail_detail {

// These values index errors_, and the constructor creates one label per value by counting up to
// mailMessageCount. A new message therefore goes before that last entry, or it would have no label
// behind it.
enum MailMessage { mailNameMsg, mailDateMsg, mailExamMsg, mailStatusMsg, mailMobileMsg, mailEmailMsg, mailMessageCount };

// Each string is at once the box's label, the value compared in setStatus() and the status put
// into the registration data, so changing the wording changes all three.
const QString kResident = QStringLiteral("PG Resident");
const QString kGraduate = QStringLiteral("Post-Graduate");

KitText* mailCaption(const QString& text, QWidget* parent) {
    return sheet_parts::text(text, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 600); }, parent);
}

}  // namespace sign_up_mail_detail

using namespace sign_up_mail_detail;

SignUpScreen::SignUpScreen(std::optional<QString> prefill, QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Create your account"));
    auto* content = new QWidget(this);
    content->setMaximumWidth(600);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    col->addWidget(sheet_parts::text(QStringLiteral("Create your account"), [](const QObject* c) { return AppTokens::displayMd(c); }, content));
    col->addWidget(sheet_parts::text(QStringLiteral("Welcome to Morventa ZQD — let's set up your prep."),
                                     [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, content));
    col->addSpacing(12);
    // The labels must exist before buildFields() runs, because it places errors_[...] under each
    // field by index.
    for (int i = 0; i < mailMessageCount; ++i) errors_ << fieldMessage(content);
    buildFields(col, content);

    col->addSpacing(12);
    next_ = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Next"), QString(), [this] { submit(); }, 54, content);
    next_->setAccessibleName(QStringLiteral("Next"));
    col->addWidget(next_);
    auto* loginRow = new QHBoxLayout;
    loginRow->addStretch(1);
    loginRow->addWidget(sheet_parts::text(QStringLiteral("Already have An Account? "),
                                          [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, content));
    auto* login = new CtaButton(CtaButton::Kind::link, QStringLiteral("Login"), QString(),
                                [this] { auth_view_kit::push(this, QStringLiteral("loginwithpass")); }, 32, content);
    login->setAccessibleName(QStringLiteral("Login"));
    loginRow->addWidget(login);
    loginRow->addStretch(1);
    col->addLayout(loginRow);

    // The date field is not in this list; its changes reach validate() through setDateOfBirth()
    // instead.
    for (KitTextField* f : {name_, mobile_, email_}) {
        connect(f->lineEdit(), &QLineEdit::returnPressed, this, &SignUpScreen::submit);
        // After a refused submit each message follows its field, as the pickers' do.
        connect(f->lineEdit(), &QLineEdit::textChanged, this, [this] {
            if (attempted_) validate();
        });
    }
    auth_view_kit::layOutPage(this, content, QMargins(24, 32, 24, 40));

    // The block is skipped both when no prefill was given and when splitPrefill() returns nothing.
    // Otherwise one field is filled: the e-mail if the split holds one, else the mobile number.
    // The setText() calls do fire textChanged, but attempted_ is still false here, so a fresh form
    // shows no messages.
    if (const std::optional<auth_format::Prefill> split = prefill ? auth_format::splitPrefill(*prefill) : std::nullopt) {
        if (!split->email.isEmpty()) email_->lineEdit()->setText(split->email);
        else mobile_->lineEdit()->setText(split->mobile);
        banner_->show();
        QPointer<QWidget> banner(banner_);
        // The screen can be gone before the timer fires, so the lambda holds a guarded pointer and
        // does nothing once the banner has been destroyed.
        Clock::singleShot(auth_format::kPrefillBannerMs, banner_, [banner] {
            if (banner) banner->hide();
        });
    }
}

// Name, date of birth, exam and sub-exams, status, the prefill banner, mobile and e-mail.
void SignUpScreen::buildFields(QVBoxLayout* col, QWidget* content) {
    col->addWidget(mailCaption(QStringLiteral("Full name"), content));
    name_ = textField(QStringLiteral("Full name"), content);
    col->addWidget(name_);
    col->addWidget(errors_[mailNameMsg]);

    col->addWidget(mailCaption(QStringLiteral("Date of birth"), content));
    dob_ = registration_parts::addDateField(col, QStringLiteral("Date of birth"), content, [this] { pickDate(); }, QLatin1String(registration_parts::kLongDateFormat),
                                              [this](QDate typed) { setDateOfBirth(typed); });
    col->addWidget(errors_[mailDateMsg]);

    col->addWidget(mailCaption(QStringLiteral("Preparing for"), content));
    exam_ = new QComboBox(content);
    exam_->setAccessibleName(QStringLiteral("Preparing for"));
    exam_->setPlaceholderText(QStringLiteral("Preparing for"));
    exam_->setMinimumHeight(46);
    token_font::follow(exam_, &AppTokens::bodyLg);
    // The activated signal comes only from a choice by the user, so the setCurrentIndex() calls in
    // fillExams() and chooseExam() do not lead back into chooseExam().
    connect(exam_, &QComboBox::activated, this, [this](int index) { chooseExam(exam_->itemText(index)); });
    col->addWidget(exam_);
    subExams_ = new QWidget(content);
    // The layout is installed on subExams_ by its constructor; rebuildSubExams() reaches it again
    // through subExams_->layout().
    new QVBoxLayout(subExams_);
    subExams_->layout()->setContentsMargins(8, 0, 0, 0);
    subExams_->hide();
    col->addWidget(subExams_);
    col->addWidget(errors_[mailExamMsg]);

    buildStatus(col, content);

    banner_ = registration_parts::infoBanner(QStringLiteral("We've filled in what you entered on the login screen — just complete the rest."), content);
    banner_->hide();
    col->addWidget(banner_);
    col->addWidget(mailCaption(QStringLiteral("Mobile number"), content));
    mobile_ = textField(QStringLiteral("Mobile number"), content);
    mobile_->lineEdit()->setMaxLength(10);
    mobile_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    col->addWidget(mobile_);
    col->addWidget(errors_[mailMobileMsg]);
    col->addWidget(mailCaption(QStringLiteral("Enter email"), content));
    email_ = textField(QStringLiteral("Enter email"), content);
    email_->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    col->addWidget(email_);
    col->addWidget(errors_[mailEmailMsg]);
}

// Two boxes that act as one choice: ticking one unticks the other; unticking leaves none.
void SignUpScreen::buildStatus(QVBoxLayout* col, QWidget* content) {
    col->addSpacing(4);
    col->addWidget(mailCaption(QStringLiteral("What Are You Currently Doing"), content));
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    resident_ = new FlagCheck(kResident, content);
    graduate_ = new FlagCheck(kGraduate, content);
    for (FlagCheck* box : {resident_, graduate_}) {
        connect(box, &FlagCheck::clicked, this, [this, box](bool ticked) { setStatus(box->label(), ticked); });
        row->addWidget(box);
    }
    row->addStretch(1);
    col->addLayout(row);
    col->addWidget(errors_[mailStatusMsg]);
}

// Looked up on each call and may be null, so every caller tests the result before using it.
SignupStore* SignUpScreen::store() const {
    return AppScope::find<SignupStore>(this);
}

void SignUpScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget is shown again each time it is revisited; without this flag the signals would be
    // connected twice and the exams requested again.
    if (started_) return;
    started_ = true;
    // The zero delay moves the focus call to the next pass of the event loop, after this show
    // event has been handled. With the line edit as context, the call is dropped if the edit is
    // destroyed first.
    QTimer::singleShot(0, name_->lineEdit(), [edit = name_->lineEdit()] { edit->setFocus(Qt::OtherFocusReason); });
    SignupStore* s = store();
    if (!s) return;
    // Connected before the load starts, so a list that arrives at once is not missed. The direct
    // fillExams() call below covers exams the store already holds.
    connect(s, &SignupStore::preparingexamsChanged, this, &SignUpScreen::fillExams);
    connect(s, &SignupStore::isLoadingChanged, this, [this](bool loading) { next_->setLoading(loading); });
    fillExams();
    startTask(QStringLiteral("SignupStore.onGetPreparingExams"), [store = QPointer<SignupStore>(s)]() -> QCoro::Task<void> {
        // The captured pointer is read only before the co_await: a lambda's captures live in the
        // lambda object, not in the coroutine frame, so they must not be relied on after a
        // suspension.
        if (!store) co_return;
        auto load = store->onGetPreparingExams();
        co_await std::move(load);
    });
}

// The store's exams by name, in its order; a nameless entry cannot be chosen and is left out.
void SignUpScreen::fillExams() {
    SignupStore* s = store();
    if (!s) return;
    QStringList names;
    for (const PreparingForModel& m : s->preparingexams())
        if (m.preparingFor && !m.preparingFor->isEmpty()) names << *m.preparingFor;
    exam_->clear();
    exam_->addItems(names);
    // Refilling loses the selection, so it is restored by name. With nothing chosen yet,
    // chosenExam_ is empty; names holds no empty entry, so indexOf() gives -1 and the placeholder
    // shows.
    exam_->setCurrentIndex(int(names.indexOf(chosenExam_)));
}

void SignUpScreen::chooseExam(const QString& name) {
    // Ticks belong to the exam they were made under. Kept across a change, they would be submitted
    // as sub-exams of the new exam.
    ticked_.clear();
    chosenExam_ = name;
    subChoices_.clear();
    if (SignupStore* s = store()) {
        for (const PreparingForModel& m : s->preparingexams()) {
            // The first entry with this name wins. An entry without a sub-exam list gives an empty
            // one, which makes rebuildSubExams() hide the whole block.
            if (m.preparingFor == name) {
                subChoices_ = m.checkbox.value_or(QStringList());
                break;
            }
        }
    }
    exam_->setCurrentIndex(int(exam_->findText(name)));
    rebuildSubExams();
    if (attempted_) validate();
}

void SignUpScreen::rebuildSubExams() {
    clearLayout(subExams_->layout());
    // Drops the pointers to the boxes just cleared from the layout, so the list holds only the
    // current exam's boxes.
    subBoxes_.clear();
    for (const QString& choice : std::as_const(subChoices_)) {
        auto* box = new FlagCheck(choice, subExams_);
        connect(box, &FlagCheck::toggled, this, [this, choice](bool ticked) {
            // ticked_ keeps the order of ticking, not of display: with choices A and B, ticking B
            // and then A gives B, A. Unticking B leaves A.
            if (ticked && !ticked_.contains(choice)) ticked_ << choice;
            if (!ticked) ticked_.removeAll(choice);
        });
        subExams_->layout()->addWidget(box);
        subBoxes_ << box;
    }
    subExams_->setVisible(!subChoices_.isEmpty());
}

void SignUpScreen::setStatus(const QString& status, bool ticked) {
    status_ = ticked ? status : QString();
    // Both boxes are set from status_, which keeps them exclusive. With "PG Resident" ticked,
    // ticking "Post-Graduate" replaces status_ and unticks the first box; unticking the second
    // then empties status_ and leaves both off.
    resident_->setChecked(status_ == kResident);
    graduate_->setChecked(status_ == kGraduate);
    if (attempted_) validate();
}

// Asks for the banner's own hidden state, since isVisible() would also be false while the screen
// itself is not shown.
bool SignUpScreen::prefillBannerShown() const { return !banner_->isHidden(); }

QStringList SignUpScreen::messages() const { return registration_parts::shownMessages(errors_); }

void SignUpScreen::setDateOfBirth(const QDate& date) {
    // Typed and picked dates both arrive here. date_ is assigned before the text is written, so a
    // repeat call with the same date ends at this check and leaves the text alone.
    if (date_ == date) return;
    date_ = date;
    dob_->lineEdit()->setText(registration_parts::longDate(date));
    if (attempted_) validate();
}

void SignUpScreen::pickDate() {
    registration_parts::pickDateThen(this, Clock::now().date(), [this](QDate picked) { setDateOfBirth(picked); });
}

// Every field shows its own message; the status is asked for but does not hold the student back.
bool SignUpScreen::validate() {
    const QString emailError = auth_format::emailError(email_->text());
    setMessage(errors_[mailNameMsg], name_->text().isEmpty() ? QStringLiteral("Please enter full name.") : QString());
    setMessage(errors_[mailDateMsg], dob_->text().isEmpty() ? QStringLiteral("Please select date of birth.") : QString());
    setMessage(errors_[mailExamMsg], chosenExam_.isEmpty() ? QStringLiteral("Please choose one.") : QString());
    setMessage(errors_[mailStatusMsg], status_.isEmpty() ? QStringLiteral("Please select at least one option.") : QString());
    setMessage(errors_[mailMobileMsg], mobile_->text().isEmpty() ? QStringLiteral("Please enter mobile number.") : QString());
    setMessage(errors_[mailEmailMsg], emailError);
    // The result matches the messages above except for the status: with everything else filled in
    // and no box ticked, the status message shows and the result is still true.
    return !name_->text().isEmpty() && !dob_->text().isEmpty() && !chosenExam_.isEmpty() && !mobile_->text().isEmpty() && emailError.isEmpty();
}

void SignUpScreen::submit() {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    attempted_ = true;
    // validate() comes first so that the messages are refreshed even when a pending request stops
    // the submit.
    if (!validate() || sending_) return;
    RegistrationData data;
    data.fullName = name_->text();
    data.dateOfBirth = dob_->text();
    data.preparingFor = chosenExam_;
    data.standards = ticked_;
    data.currentStatus = status_;
    data.phone = mobile_->text();
    data.email = email_->text();
    startTask(QStringLiteral("SignUpScreen.sendCode"), sendCode(data));
}

// The code screen opens only once the server said the code went out: a refusal (a taken
// address, too many codes) or no connection keeps the student on the form with the reason.
QCoro::Task<void> SignUpScreen::sendCode(RegistrationData data) {
    // The screen and the store can both be destroyed while the request is awaited, so each is held
    // by a guarded pointer and tested after the co_await before any member is touched. The data is
    // taken by value for the same reason: the coroutine keeps its own copy across the suspension.
    QPointer<SignUpScreen> self(this);
    QPointer<SignupStore> s(store());
    if (!s) co_return;
    sending_ = true;
    auto send = s->onSendOtpToMail(data.email, data.fullName);
    const bool published = co_await std::move(send);
    if (!self || !s) co_return;
    sending_ = false;
    // First of two checks: false means the call gave no reply to judge, and the connection state
    // picks the wording.
    if (!published) {
        auth_view_kit::toastError(this, s->isConnected() ? QStringLiteral("An error occurred.")
                                                         : QStringLiteral("You're offline. Check your internet connection and try again."));
        co_return;
    }
    const std::optional<ErrorMessageModel>& reply = s->errorMessageOtp();
    // Second check, on the reply itself: success needs a reply with a message and no error. A
    // reply with an error shows that text; a missing reply, or one with neither, shows the general
    // wording.
    if (!reply || reply->error || !reply->message) {
        auth_view_kit::toastError(this, reply && reply->error ? *reply->error : QStringLiteral("An error occurred."));
        co_return;
    }
    auth_view_kit::toastInfo(this, QStringLiteral("OTP Sent Successfully!"));
    // The request above used only the address and the name; the remaining answers travel to the
    // next screen inside registrationObj.
    auth_view_kit::push(this, QStringLiteral("verifyotp"), {{QStringLiteral("email"), data.email},
                                                            {QStringLiteral("registrationObj"), QVariant::fromValue(data)},
                                                            {QStringLiteral("email2"), data.email}});
}
