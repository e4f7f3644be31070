/*
 * Lays out one scrolling form in the constructor, with a hidden message line under each group of
 * input, and keeps the answers partly in the widgets and partly in date_ and status_. Setters,
 * edits and the agreement box lead back to validate(), but only after a first submit() has set
 * attempted_. submit() copies the answers into a RegistrationData and pushes the next page with it
 * as a route argument. The first show starts the exam load in SignupStore and ties its loading
 * state to the Continue button. applyWidth() switches between the wide and the narrow arrangement
 * on show and on resize.
 */
#include "app/modules/auth/view/sign_up_with_phone_screen.h"

#include <QApplication>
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
#include "app/helpers/app_build_settings.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/auth/store/auth_log.h"
#include "app/modules/auth/store/signup_store.h"
#include "app/modules/auth/view/auth_brand_panel.h"
#include "app/modules/auth/view/auth_format.h"
#include "app/modules/auth/view/auth_view_kit.h"
#include "app/modules/auth/view/registration_parts.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/query_controls.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/content_links.h"
#include "app/widgets/token_font.h"

using query_controls::FlagCheck;

using sheet_parts::CtaButton;

namespace sign_up_phone_detail {

// Indexes into errors_, in the order the fields stand on the page, because messages() reads
// errors_ from front to back. messageCount must stay last: the constructor creates that many
// message lines, 7 at present.
enum Message { nameMsg, dateMsg, stateMsg, statusMsg, mobileMsg, emailMsg, agreementMsg, messageCount };

// The agreement's box with its words, keeping no more room after them than a link has; measured
// at the text size in force whenever the layout asks.
class AgreementCheck : public FlagCheck {
public:
    using FlagCheck::FlagCheck;
    // Six pixels come off the width only, and the Fixed size policy set in the constructor holds
    // the box to this hint.
    QSize sizeHint() const override { return FlagCheck::sizeHint() - QSize(6, 0); }
};

// A link of the agreement's sentence, as wide as its label whole and no wider, so the same gap
// stands on either side; an optional closing mark (the full stop) sits in its right margin and
// lets clicks through to it.
class AgreementLink : public CtaButton {
public:
    // The Fixed policy keeps a layout from stretching the link past sizeHint(), which would widen
    // the gap on both sides of its label.
    AgreementLink(const QString& label, std::function<void()> onTap, QWidget* parent)
        : CtaButton(CtaButton::Kind::link, label, QString(), std::move(onTap), 28, parent) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAccessibleName(label);
    }
    // Takes 14 pixels off the base width, leaving the narrow side margins that placeMark()
    // measures.
    QSize sizeHint() const override { return CtaButton::sizeHint() - QSize(14, 0); }
    // The link becomes the mark's parent and so its owner; the pointer must not be null. The mark
    // needs placing by hand because it is in no layout.
    void setClosingMark(QWidget* mark) {
        mark_ = mark;
        mark_->setParent(this);
        placeMark();
    }

protected:
    // The margin depends on the final width, which is known only once the layout has sized the
    // link, so the mark is placed again on each resize.
    void resizeEvent(QResizeEvent* event) override {
        CtaButton::resizeEvent(event);
        placeMark();
    }

private:
    void placeMark() {
        // A link without a mark, such as Terms, passes here on its resizes too.
        if (!mark_) return;
        // The label is taken as centred, so half of the leftover width lies on each side. The font
        // measured here has to match the one the label is drawn with, or the mark drifts from the
        // last letter. With a width of 100 and a label of 86 the margin is 7, and the mark starts
        // at x = 93.
        const int margin = (width() - QFontMetrics(sheet_parts::weighted(AppTokens::body(this), 700).font).horizontalAdvance(label())) / 2;
        // The mark gets at least its own hinted width, even where the margin is narrower, and the
        // full height so that its vertical centring works against the link's.
        mark_->setGeometry(width() - margin, 0, std::max(margin, mark_->sizeHint().width()), height());
    }
    QWidget* mark_ = nullptr;
};

}  // namespace sign_up_phone_detail

using namespace sign_up_phone_detail;
using registration_parts::fieldMessage;
using registration_parts::textField;

// Built once on the first call and shared afterwards, so the reference stays valid. The order is
// the one in the combo box, and the chosen text goes unchanged into RegistrationData::state, so a
// changed spelling also changes what the next page receives.
const QStringList& SignUpWithPhoneScreen::states() {
    static const QStringList list{
        "Andhra Pradesh", "Arunachal Pradesh", "Assam", "Bihar", "Chhattisgarh", "Goa", "Gujarat", "Haryana", "Himachal Pradesh",
        "Jharkhand", "Karnataka", "Kerala", "Madhya Pradesh", "Maharashtra", "Manipur", "Meghalaya", "Mizoram", "Nagaland", "Odisha",
        "Punjab", "Rajasthan", "Sikkim", "Tamil Nadu", "Telangana", "Tripura", "Uttar Pradesh", "Uttarakhand", "West Bengal",
        "Andaman and Nicobar Islands", "Chandigarh", "Dadra and Nagar Haveli and Daman and Diu", "Delhi", "Lakshadweep", "Puducherry"};
    return list;
}

// The order matters towards the end: signals are connected once their widgets exist, and the
// prefill comes last because it writes into the fields and shows the banner.
SignUpWithPhoneScreen::SignUpWithPhoneScreen(std::optional<QString> prefill, QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Create account"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    brand_ = new AuthBrandPanel(QStringLiteral("YOU'LL UNLOCK"), QStringLiteral("Set up your prep stack — built for\nNEET SS · INI SS-ET aspirants."), this);
    row->addWidget(brand_, 5);

    auto* content = new QWidget(this);
    // Caps the line length of the form on wide windows; addCentred() places the column in the
    // scroll page further down.
    content->setMaximumWidth(600);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    appIcon_ = new auth_view_kit::AppIconCard(QStringLiteral("assets/image/app_icon.jpg"), content);
    col->addWidget(appIcon_, 0, Qt::AlignHCenter);
    col->addSpacing(12);
    header_ = registration_parts::addHeading(col, QStringLiteral("CREATE ACCOUNT"), QStringLiteral("Let's set up your prep"),
                                   QStringLiteral("Tell us about you so we can tailor mocks,\nrevisions, and analytics for your exam."));
    // All message lines exist before any field, so each can be added by its enum index right below
    // the field it belongs to.
    for (int i = 0; i < messageCount; ++i) errors_ << fieldMessage(content);

    col->addWidget(registration_parts::sectionHeader(1, 3, QStringLiteral("About you"), QStringLiteral("Your name, date of birth, and home state."), content));
    name_ = textField(QStringLiteral("Full Name"), content);
    col->addWidget(name_);
    col->addWidget(errors_[nameMsg]);
    // Both ways of entering a date end in setDateOfBirth(): a pick goes through pickDate(), a
    // typed date arrives through the last callback.
    dob_ = registration_parts::addDateField(col, QStringLiteral("Date of birth"), content, [this] { pickDate(); }, QLatin1String(registration_parts::kShortDateFormat),
                                              [this](QDate typed) { setDateOfBirth(typed); });
    col->addWidget(errors_[dateMsg]);
    state_ = new QComboBox(content);
    state_->setAccessibleName(QStringLiteral("Select State"));
    state_->setPlaceholderText(QStringLiteral("Select State"));
    state_->addItems(states());
    // No row is current at the start, so the placeholder shows, and validate() reads an index
    // below 0 as no state chosen.
    state_->setCurrentIndex(-1);
    state_->setMinimumHeight(46);
    token_font::follow(state_, &AppTokens::bodyLg);  // the text size of the form's fields
    col->addWidget(state_);
    col->addWidget(errors_[stateMsg]);

    col->addSpacing(6);
    col->addWidget(registration_parts::sectionHeader(2, 3, QStringLiteral("Your background"), QStringLiteral("Where you are in your medical journey."), content));
    // A tap on the selected card clears the status, a tap on the other one replaces it. The string
    // compared here must equal the card's title, since setStatus() marks a card by comparing
    // status_ with title().
    resident_ = new StatusCard(QStringLiteral("school"), QStringLiteral("PG Resident"), QStringLiteral("Currently pursuing MS / MD"),
                               [this] { setStatus(status_ == QLatin1String("PG Resident") ? QString() : QStringLiteral("PG Resident")); }, content);
    graduate_ = new StatusCard(QStringLiteral("assignment_turned_in"), QStringLiteral("Post-Graduate"), QStringLiteral("Completed PG, preparing for SS"),
                               [this] { setStatus(status_ == QLatin1String("Post-Graduate") ? QString() : QStringLiteral("Post-Graduate")); }, content);
    col->addWidget(resident_);
    col->addWidget(graduate_);
    col->addWidget(errors_[statusMsg]);

    col->addSpacing(6);
    col->addWidget(registration_parts::sectionHeader(3, 3, QStringLiteral("How we reach you"), QStringLiteral("For OTP, exam reminders, and account recovery."), content));
    banner_ = registration_parts::infoBanner(QStringLiteral("We've filled in what you entered on the login screen — just complete the rest."), content);
    banner_->hide();
    col->addWidget(banner_);
    mobile_ = textField(QStringLiteral("Mobile Number"), content);
    // QLineEdit applies the limit to setText() as well, so a prefilled number is also cut to ten
    // characters.
    mobile_->lineEdit()->setMaxLength(10);
    mobile_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    auth_view_kit::addFieldPrefix(mobile_, QStringLiteral("+91"));
    col->addWidget(mobile_);
    col->addWidget(errors_[mobileMsg]);
    email_ = textField(QStringLiteral("Enter Email"), content);
    email_->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    col->addWidget(email_);
    col->addWidget(errors_[emailMsg]);

    // One sentence: the box with its words, then "Terms and Privacy Policy." with the two
    // links set tight, so the gaps read as the spaces between words; at a large text size the
    // pieces wrap onto a further line rather than cut their words.
    auto* agreement = new QWidget(content);
    agreement->setObjectName(QStringLiteral("agreementLine"));
    auto* agreeRow = new ChipFlowLayout(agreement, 0);
    agreeRow->setCentreLines(true);
    agree_ = new AgreementCheck(QStringLiteral("I'm 18+ and I agree to the"), content);
    agree_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The visible words stop before the links, which are separate widgets, so the accessible name
    // carries the whole sentence.
    agree_->setAccessibleName(QStringLiteral("I'm 18+ and I agree to the Terms and Privacy Policy"));
    agreeRow->addWidget(agree_);
    // Held as a local and copied into both link callbacks, which run long after the constructor
    // has returned.
    const QString host = AppBuildSettings::webHosts().value(0);
    // %26 is the percent-encoded ampersand of the path.
    auto* terms = new AgreementLink(QStringLiteral("Terms"),
                                    [host] { content_links::open(QStringLiteral("https://") + host + QStringLiteral("/terms-%26-conditions")); }, content);
    auto* privacy = new AgreementLink(QStringLiteral("Privacy Policy"),
                                      [host] { content_links::open(QStringLiteral("https://") + host + QStringLiteral("/privacy-policy")); }, content);
    // Makes the loose words between the links, all in one style, so that "and" and the full stop
    // match.
    const auto words = [content](const QString& value) {
        KitText* t = sheet_parts::text(value, [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c), 600).withColor(AppTokens::ink2(c)); }, content);
        t->setObjectName(QStringLiteral("agreementWords"));
        return t;
    };
    agreeRow->addWidget(terms);
    agreeRow->addWidget(words(QStringLiteral("and")));
    agreeRow->addWidget(privacy);
    // The full stop closes the sentence right after "Policy": it sits in the link's own margin
    // (a separate piece beside the link stood a word's gap away).
    KitText* stop = words(QStringLiteral("."));
    stop->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // This moves the full stop out of the content widget and into the link, which is why it is not
    // added to agreeRow like the other pieces.
    privacy->setClosingMark(stop);
    col->addWidget(agreement);
    col->addWidget(errors_[agreementMsg]);

    col->addSpacing(8);
    // The accent once the agreement is ticked; before that the accent at 40 %, still pressable
    // (a press shows what is missing).
    continue_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Continue"), QString(), [this] { submit(); }, 54, content);
    // Matches the box's unticked start; from here on the toggled signal keeps the two in step.
    continue_->setFaded(true);
    connect(agree_, &QAbstractButton::toggled, this, [this](bool on) { continue_->setFaded(!on); });
    continue_->setTrailingIcon(QStringLiteral("arrow_forward"));
    continue_->setAccessibleName(QStringLiteral("Continue"));
    col->addWidget(continue_);
    col->addSpacing(8);
    col->addWidget(sheet_parts::text(QStringLiteral("ALREADY WITH US"), [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::muted(c)); },
                                     content, Qt::AlignHCenter));
    // Goes back when a page lies beneath this one; with no navigator, or nothing to pop, the login
    // page replaces the stack.
    auto* signIn = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Sign in instead"), QStringLiteral("login"), [this] {
        Navigator* nav = Navigator::of(this);
        if (nav && nav->canPop()) nav->maybePop();
        else auth_view_kit::replaceAll(this, QStringLiteral("login"));
    }, 48, content);
    signIn->setAccessibleName(QStringLiteral("Sign in instead"));
    col->addWidget(signIn);

    connect(name_->lineEdit(), &QLineEdit::returnPressed, this, &SignUpWithPhoneScreen::submit);
    connect(mobile_->lineEdit(), &QLineEdit::returnPressed, this, &SignUpWithPhoneScreen::submit);
    connect(email_->lineEdit(), &QLineEdit::returnPressed, this, &SignUpWithPhoneScreen::submit);
    // After a refused submit each message follows its field, as the date's and the status's do.
    const auto revalidate = [this] {
        // Before the first submit nothing is flagged, so a student is not told off for fields not
        // reached yet, and a prefill raises no messages either.
        if (attempted_) validate();
    };
    for (KitTextField* f : {name_, mobile_, email_}) connect(f->lineEdit(), &QLineEdit::textChanged, this, revalidate);
    connect(state_, &QComboBox::currentIndexChanged, this, revalidate);
    connect(agree_, &QAbstractButton::toggled, this, revalidate);

    PageScroll scroll = PageScroll::make(this, QMargins(24, 32, 24, 40), 0);
    // Kept because applyWidth() later changes the top margin of this column.
    page_ = scroll.column;
    auth_view_kit::addCentred(scroll.column, content);
    scroll.column->addStretch(1);
    row->addWidget(scroll.area, 6);
    // An empty optional means the page was opened without a prefill; text that splitPrefill()
    // cannot sort is dropped in applyPrefill().
    if (prefill) applyPrefill(*prefill);
}

void SignUpWithPhoneScreen::applyPrefill(const QString& prefill) {
    const std::optional<auth_format::Prefill> split = auth_format::splitPrefill(prefill);
    if (!split) return;
    // Only one of the two fields is filled, and the e-mail address wins when the split yields one.
    if (!split->email.isEmpty()) email_->lineEdit()->setText(split->email);
    else mobile_->lineEdit()->setText(split->mobile);
    banner_->show();
    QPointer<QWidget> banner(banner_);
    // The banner is a notice for a limited time; the filled text stays after it has gone.
    Clock::singleShot(auth_format::kPrefillBannerMs, banner_, [banner] {
        if (banner) banner->hide();
    });
}

// Asks for the explicit hidden flag rather than isVisible(), so the answer also holds while the
// page itself is not on screen.
bool SignUpWithPhoneScreen::prefillBannerShown() const { return !banner_->isHidden(); }

void SignUpWithPhoneScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyWidth();
    if (started_) return;
    // A page can be shown many times; the flag keeps the exam load and the loading connection to a
    // single run. Without a scope or a store the form still works, just without the ring.
    started_ = true;
    AppScope* scope = AppScope::of(this);
    if (SignupStore* store = scope ? scope->get<SignupStore>() : nullptr) {
        // The ring turns on Continue while the store works (the exam groups load as the page opens).
        continue_->setLoading(store->isLoading());
        connect(store, &SignupStore::isLoadingChanged, continue_, &CtaButton::setLoading);
        startTask(QStringLiteral("SignupStore.onGetPreparingExams"), [store = QPointer<SignupStore>(store)]() -> QCoro::Task<void> {
            if (!store) co_return;
            auto load = store->onGetPreparingExams();
            co_await std::move(load);
        });
    }
    // Focus is set from the event loop, after the show has been handled. The line edit is the
    // timer's context, so the call is dropped if the edit is destroyed first.
    QTimer::singleShot(0, name_->lineEdit(), [edit = name_->lineEdit()] { edit->setFocus(Qt::OtherFocusReason); });
}

void SignUpWithPhoneScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyWidth();
}

// Wide: the brand panel beside the form, its heading aligned to the start, 32 above it. Narrow:
// the form alone under the app icon, its heading centred, 62.5 above it (63 on whole pixels).
void SignUpWithPhoneScreen::applyWidth() {
    // A width equal to the limit already counts as wide.
    const bool wide = width() >= auth_view_kit::kWideLayoutFrom;
    brand_->setVisible(wide);
    appIcon_->setVisible(!wide);
    headerCentred_ = !wide;
    for (KitText* line : header_) line->setAlignment((wide ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    // Only the top margin is replaced; the side and bottom margins given to PageScroll stay as
    // they are.
    QMargins margins = page_->contentsMargins();
    margins.setTop(wide ? 32 : 63);
    page_->setContentsMargins(margins);
}

QStringList SignUpWithPhoneScreen::messages() const { return registration_parts::shownMessages(errors_); }

// 15 August 1990 is shown as 15/08/1990. The text has to be written before validate() runs,
// because the check reads the field and not date_. An invalid date gives an empty text and so
// counts as missing.
void SignUpWithPhoneScreen::setDateOfBirth(const QDate& date) {
    date_ = date;
    dob_->lineEdit()->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
    if (attempted_) validate();
}

// An empty status, or one that matches neither title, leaves both cards unselected.
void SignUpWithPhoneScreen::setStatus(const QString& status) {
    status_ = status;
    resident_->setSelected(status_ == resident_->title());
    graduate_->setSelected(status_ == graduate_->title());
    if (attempted_) validate();
}

void SignUpWithPhoneScreen::pickDate() {
    // Opens on the date already held, or on today when there is none. Picking the same date again
    // changes nothing, while with no date held any pick differs from the empty optional.
    registration_parts::pickDateThen(this, date_.value_or(Clock::now().date()), [this](QDate picked) {
        if (picked != date_) setDateOfBirth(picked);
    });
}

// Writes all seven messages on each run instead of stopping at the first problem; an empty string
// clears a message. The result covers name, date, state, e-mail and mobile number. Status and
// agreement get their messages here but do not count in it, and submit() tests the agreement
// itself.
bool SignUpWithPhoneScreen::validate() {
    using registration_parts::setMessage;
    const QString emailError = auth_format::emailError(email_->text());
    setMessage(errors_[nameMsg], name_->text().isEmpty() ? QStringLiteral("Please enter full name.") : QString());
    setMessage(errors_[dateMsg], dob_->text().isEmpty() ? QStringLiteral("Please select date of birth.") : QString());
    setMessage(errors_[stateMsg], state_->currentIndex() < 0 ? QStringLiteral("Please choose one.") : QString());
    setMessage(errors_[emailMsg], emailError);
    setMessage(errors_[mobileMsg], mobile_->text().isEmpty() ? QStringLiteral("Please enter mobile number.") : QString());
    setMessage(errors_[statusMsg], status_.isEmpty() ? QStringLiteral("Please select at least one option.") : QString());
    setMessage(errors_[agreementMsg], agree_->isChecked() ? QString() : QStringLiteral("Please select user agreement."));
    return !name_->text().isEmpty() && !dob_->text().isEmpty() && state_->currentIndex() >= 0 && emailError.isEmpty() &&
           !mobile_->text().isEmpty();
}

void SignUpWithPhoneScreen::submit() {
    // Clearing the focus delivers the focus-out event at once, so an input that commits on
    // leaving, as TypedDateInput does, has settled its text before validate() reads it.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focus->clearFocus();
    // Stays set for the life of the page and switches on the live checking of later edits.
    attempted_ = true;
    const bool fieldsPass = validate();
    qCDebug(lcAuth).noquote() << "isCheck:" << (agree_->isChecked() ? "true" : "false");
    // The status is asked for but does not hold the student back.
    if (!fieldsPass || !agree_->isChecked()) return;
    RegistrationData data;
    data.fullName = name_->text();
    // The date travels as the text shown in the field, not as a QDate.
    data.dateOfBirth = dob_->text();
    data.state = state_->currentText();
    // May be empty, as the status is optional.
    data.currentStatus = status_;
    data.phone = mobile_->text();
    data.email = email_->text();
    // The record is copied into the QVariant, so later edits on this page do not reach the one
    // handed over.
    auth_view_kit::push(this, QStringLiteral("preparingForScreen"), {{QStringLiteral("registrationData"), QVariant::fromValue(data)}});
}
