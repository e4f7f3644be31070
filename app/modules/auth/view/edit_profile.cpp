/*
 * Builds the profile editing page, fills it from a user record, checks the input and sends it to
 * HomeStore. The constructor lays out the widgets; a record passed in fills them at once,
 * otherwise the first showEvent takes the one the store holds. Typed text lives in the line edits,
 * while status, date and the attempt flag are members. From the first submit on, a change of
 * status or date runs validate again, which rewrites all five messages. submit starts save as a
 * coroutine with a running number, so an overtaken save stays silent. Phone and e-mail are
 * read-only and change through a separate sheet.
 */
#include "app/modules/auth/view/edit_profile.h"
#include "app/helpers/wording.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/contact_shapes.h"
#include "app/modules/auth/view/auth_format.h"
#include "app/modules/auth/view/auth_view_kit.h"
#include "app/modules/auth/view/registration_parts.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/custom_change_mobile_bottom_sheet.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

using sheet_parts::CtaButton;
using registration_parts::fieldMessage;
using registration_parts::setMessage;

namespace edit_profile_detail {

// The values are indexes into errors_, and the last one is their count. A new message goes before
// the count; it then also needs a place in one of the build methods and a line in validate.
enum ProfileMessage { profileNameMsg, profileDateMsg, profileStatusMsg, profileMobileMsg, profileEmailMsg, profileMessageCount };

KitText* profileText(const QString& text, std::function<TextStyle(const QObject*)> style, QWidget* parent) {
    return sheet_parts::text(text, std::move(style), parent);
}
KitText* profileCaption(const QString& text, QWidget* parent) {
    return profileText(text, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 600).withColor(AppTokens::ink2(c)); }, parent);
}
// The photo circle: a blue diagonal gradient in a ring of the surface colour, the initial in
// white; a photo, when the profile has one, covers it.
class ProfileAvatar : public QWidget {
public:
    explicit ProfileAvatar(QWidget* parent) : QWidget(parent) { setFixedSize(96, 96); }
    void setInitial(const QString& initial) {
        initial_ = initial;
        update();
    }
    QString initial() const { return initial_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 3-pixel pen is centred on the outline, so half of it would fall outside the widget
        // without this inset of 1.5. The ring then covers 0 to 3 at the edge of the 96-pixel
        // widget and leaves a disc of 90 inside, the size at which fillFromProfile places the
        // photo.
        const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        QLinearGradient g(box.topLeft(), box.bottomRight());
        g.setColorAt(0, sheet_parts::gradientStart());
        g.setColorAt(1, sheet_parts::gradientEnd());
        p.setPen(QPen(AppTokens::surface(this), 3));
        p.setBrush(g);
        p.drawEllipse(box);
        const TextStyle s = AppTokens::base(this, 700, 32, QColor(Qt::white));
        p.setFont(s.font);
        p.setPen(s.color);
        p.drawText(box, Qt::AlignCenter, initial_);
    }

private:
    QString initial_;
};

// A read-only pill for one exam on the summary card.
class ProfileTagChip : public QWidget {
public:
    // The text is measured through the member, because the parameter has been moved from by then.
    ProfileTagChip(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
        setAccessibleName(text_);
        setFixedHeight(28);
        // The width is fixed once from the text: its advance plus 12 on either side, so a text 50
        // wide gives a chip of 74. The weight and size used here must stay equal to those in
        // paintEvent, or the text would no longer fit its pill.
        setFixedWidth(QFontMetrics(AppTokens::base(this, 600, 13).font).horizontalAdvance(text_) + 24);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        // A radius of 14 is half the fixed height of 28, which makes the ends full half circles.
        p.drawRoundedRect(QRectF(rect()), 14, 14);
        const TextStyle s = AppTokens::base(this, 600, 13, AppTokens::accent(this));
        p.setFont(s.font);
        p.setPen(s.color);
        p.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

// A rounded card in the surface colour with a hairline border.
class ProfileCard : public QWidget {
public:
    explicit ProfileCard(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface(this));
        // The half-pixel inset puts the 1-pixel border on pixel centres, so it stays sharp and is
        // not cut off at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
};

// A small teal tick and "Verified".
QWidget* verifiedBadge(QWidget* parent) {
    auto* badge = new QWidget(parent);
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new sheet_parts::IconBadge(QStringLiteral("check_circle"), [](const QObject* c) { return AppTokens::success(c); },
                                              [](const QObject*) { return QColor(Qt::transparent); }, 18, 16, 0, badge));
    row->addWidget(profileText(QStringLiteral("Verified"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c), 600).withColor(AppTokens::success(c)); }, badge));
    badge->setAccessibleName(QStringLiteral("Verified"));
    return badge;
}

// The photo options: each row closes the sheet with its number.
QWidget* photoOptions(bool hasPhoto) {
    // Created without a parent; askPhoto passes it straight to Overlays::showSheet.
    auto* sheet = new QWidget;
    sheet->setAccessibleName(QStringLiteral("Change profile photo"));
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(24, 20, 24, 20);
    col->setSpacing(8);
    col->addWidget(profileText(QStringLiteral("Change profile photo"), [](const QObject* c) { return AppTokens::titleMd(c); }, sheet));
    col->addWidget(profileText(QStringLiteral("Pick a clear, recent photo of yourself."), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, sheet));
    col->addSpacing(8);
    // The click handler runs long after this function has returned, so it captures the sheet and
    // the number by value. The numbers must agree with the switch in askPhoto: 0 is the camera, 1
    // the library, and 2 lands in its default branch.
    const auto row = [sheet, col](int result, const QString& icon, const QString& label, CtaButton::Kind kind) {
        auto* b = new CtaButton(kind, label, icon, [sheet, result] { Overlays::close(sheet, result); }, 48, sheet);
        b->setAccessibleName(label);
        col->addWidget(b);
    };
    row(0, QStringLiteral("photo_camera"), QStringLiteral("Take photo"), CtaButton::Kind::ghost);
    row(1, QStringLiteral("photo_library"), QStringLiteral("Choose from library"), CtaButton::Kind::ghost);
    // Removal is offered only when there is a photo to remove.
    if (hasPhoto) row(2, QStringLiteral("delete"), QStringLiteral("Remove current photo"), CtaButton::Kind::danger);
    return sheet;
}

}  // namespace edit_profile_detail

using namespace edit_profile_detail;

QString EditProfile::savedMessage() { return QStringLiteral("Successfully update user..."); }

// Sorts a reply by its exact text, the three dots of savedMessage included: "Successfully update
// user" without them would count as failed. A missing message equals neither text and is failed
// too, which save relies on when no reply came.
EditProfile::SaveOutcome EditProfile::outcomeOf(const std::optional<QString>& msg) {
    if (msg == savedMessage()) return SaveOutcome::saved;
    if (msg == QLatin1String("queued")) return SaveOutcome::queued;
    return SaveOutcome::failed;
}

QString EditProfile::initialOf(const QString& fullName) {
    // The first of the initials the profile and the settings show: a title such as "Dr." is not
    // part of the name, so the same person reads the same letter on every screen.
    const QString letters = Wording::initials(fullName);
    // Initials of "RS" give "R"; a name that yields no letters gives "U", so the circle is not
    // left blank.
    return letters.isEmpty() ? QStringLiteral("U") : letters.left(1);
}

// An empty optional means that the page was opened without a record. Filling then waits for the
// first showEvent, where the store is looked up from the page. profileGiven_ keeps that choice,
// because profile_ itself is overwritten there.
EditProfile::EditProfile(std::optional<GetUserDetailsModel> profile, QWidget* parent)
    : QWidget(parent), profile_(std::move(profile)), profileGiven_(profile_.has_value()) {
    setAccessibleName(QStringLiteral("Edit profile"));
    // The widgets have to exist before fillFromProfile writes into them.
    build();
    if (profileGiven_) fillFromProfile();
}

void EditProfile::build() {
    auto* content = new QWidget(this);
    content->setMaximumWidth(640);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    // The message labels come first because the build methods below place them in the column by
    // index.
    for (int i = 0; i < profileMessageCount; ++i) errors_ << fieldMessage(content);
    buildTopBar(col, content);
    buildPhotoHeader(col, content);
    buildPersonal(col, content);
    buildSummary(col, content);
    buildStatus(col, content);
    buildContact(col, content);

    save_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Save"), QString(), [this] { submit(); }, 52, this);
    save_->setAccessibleName(QStringLiteral("Save"));
    save_->setMaximumWidth(640);
    // The content scrolls while Save stays in view below it; both are limited to 640, so they keep
    // the same width on a wide window.
    auth_view_kit::layOutPage(this, content, QMargins(24, 16, 24, 16), save_);
    // Enter in the name field saves just like the button. The connection has to follow
    // buildPersonal, which creates name_.
    connect(name_->lineEdit(), &QLineEdit::returnPressed, this, &EditProfile::submit);
}

void EditProfile::buildTopBar(QVBoxLayout* col, QWidget* content) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // A back request: what was typed and not saved is asked about first.
    auto* back = new CtaButton(CtaButton::Kind::outline, QString(), QStringLiteral("arrow_back"), [this] {
        // Without a navigator, or with no page beneath this one, the button does nothing.
        Navigator* nav = Navigator::of(this);
        if (nav && nav->canPop()) nav->maybePop();
    }, 40, content);
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFixedWidth(40);
    row->addWidget(back);
    row->addWidget(profileText(QStringLiteral("Edit profile"), [](const QObject* c) { return AppTokens::titleLg(c); }, content), 1);
    col->addLayout(row);
    col->addSpacing(8);
}

void EditProfile::buildPhotoHeader(QVBoxLayout* col, QWidget* content) {
    auto* holder = new QWidget(content);
    // The children are placed by hand, as the holder has no layout. The avatar covers x 4 to 100,
    // and the 32-pixel camera button at (70, 66) ends at (102, 98), just inside 104 × 100. The
    // button is created after the avatar, so it lies on top of it.
    holder->setFixedSize(104, 100);
    avatar_ = new ProfileAvatar(holder);
    avatar_->move(4, 0);
    auto* camera = new CtaButton(CtaButton::Kind::accent, QString(), QStringLiteral("photo_camera"), [this] { changePhoto(); }, 32, holder);
    camera->setAccessibleName(QStringLiteral("Change photo"));
    camera->setFixedSize(32, 32);
    camera->move(70, 66);
    col->addWidget(holder, 0, Qt::AlignHCenter);
    auto* change = new CtaButton(CtaButton::Kind::link, QStringLiteral("Change photo"), QString(), [this] { changePhoto(); }, 32, content);
    change->setAccessibleName(QStringLiteral("Change photo"));
    col->addWidget(change, 0, Qt::AlignHCenter);
}

void EditProfile::buildPersonal(QVBoxLayout* col, QWidget* content) {
    col->addWidget(smallTitle(QStringLiteral("Personal details"), content));
    col->addWidget(profileCaption(QStringLiteral("Full name"), content));
    name_ = registration_parts::textField(QStringLiteral("Your full name"), content);
    name_->setAccessibleName(QStringLiteral("Full name"));
    col->addWidget(name_);
    col->addWidget(errors_[profileNameMsg]);
    col->addWidget(profileCaption(QStringLiteral("Date of birth"), content));
    // A date picked in the calendar and a date typed into the field both end in setDateOfBirth,
    // which keeps the member and the text in step.
    dob_ = registration_parts::addDateField(col, QStringLiteral("dd/mm/yyyy"), content, [this] { pickDate(); }, QLatin1String(registration_parts::kShortDateFormat),
                                              [this](QDate typed) { setDateOfBirth(typed); });
    col->addWidget(errors_[profileDateMsg]);
}

// Group, target and exams, shown as they are; filled from the profile.
void EditProfile::buildSummary(QVBoxLayout* col, QWidget* content) {
    summary_ = new ProfileCard(content);
    // The column is kept as a member because its rows are added only when the profile is known.
    // Until then the card stays hidden, so no empty frame shows.
    summaryCol_ = new QVBoxLayout(summary_);
    summaryCol_->setContentsMargins(16, 12, 16, 12);
    summaryCol_->setSpacing(8);
    summary_->hide();
    col->addSpacing(4);
    col->addWidget(summary_);
}

void EditProfile::buildStatus(QVBoxLayout* col, QWidget* content) {
    col->addSpacing(4);
    col->addWidget(profileCaption(QStringLiteral("What are you currently doing?"), content));
    // The row hands back its two cards through the last arguments. setStatus uses both without a
    // test, so this has to run before fillFromProfile.
    col->addLayout(registration_parts::statusCardRow(content, [this](const QString& status) { setStatus(status); }, &resident_, &graduate_));
    col->addWidget(errors_[profileStatusMsg]);
}

// The contact fields change only through the verified change sheet.
void EditProfile::buildContact(QVBoxLayout* col, QWidget* content) {
    col->addSpacing(4);
    col->addWidget(smallTitle(QStringLiteral("Contact and email details"), content));
    // Builds one contact field with its badge and its Change link inside. The badge is returned
    // through the pointer so that refreshBadges can show or hide it later.
    const auto contactField = [this, content](const QString& hint, const QString& name, bool isPhone, QWidget** badge) {
        KitTextField* f = registration_parts::textField(hint, content);
        f->setAccessibleName(name);
        // Read-only stops typing, but setText still works, which is how the profile's value gets
        // in.
        f->lineEdit()->setReadOnly(true);
        auto* inside = qobject_cast<QHBoxLayout*>(f->layout());
        *badge = verifiedBadge(f);
        auto* change = new CtaButton(CtaButton::Kind::link, QStringLiteral("Change"), QString(), [this, isPhone] {
            startTask(QStringLiteral("CustomChangeMobileBottomSheet.show"), CustomChangeMobileBottomSheet::show(this, isPhone, contactChangeActions()));
        }, 28, f);
        change->setAccessibleName(QStringLiteral("Change ") + name.toLower());
        if (inside) {
            inside->addWidget(*badge);
            inside->addSpacing(8);
            inside->addWidget(change);
        }
        return f;
    };
    col->addWidget(profileCaption(QStringLiteral("Mobile number"), content));
    mobile_ = contactField(QStringLiteral("Mobile number"), QStringLiteral("Mobile number"), true, &mobileBadge_);
    mobile_->lineEdit()->setMaxLength(10);
    auto* mobileRow = new QHBoxLayout;
    mobileRow->setSpacing(10);
    // The country code is a label beside the field, so mobile_->text(), and with it the phone that
    // save sends, does not contain it.
    auto* code = profileText(QStringLiteral("+91"), [](const QObject* c) { return AppTokens::titleSm(c).withColor(AppTokens::ink2(c)); }, content);
    code->setAlignment(Qt::AlignCenter);
    code->setFixedWidth(44);
    mobileRow->addWidget(code);
    mobileRow->addWidget(mobile_, 1);
    col->addLayout(mobileRow);
    col->addWidget(errors_[profileMobileMsg]);
    col->addWidget(profileCaption(QStringLiteral("Email"), content));
    email_ = contactField(QStringLiteral("Email address"), QStringLiteral("Email"), false, &emailBadge_);
    col->addWidget(email_);
    col->addWidget(errors_[profileEmailMsg]);
}

// The changed contact reaches the profile: the signed-in user's details are loaded again into
// the app-wide store the profile pages show.
contact_change::ContactChangeActions EditProfile::contactChangeActions() {
    // Starts from the kit's ready actions and replaces just the reload, which here goes to the
    // HomeStore of the scope.
    contact_change::ContactChangeActions actions = kit_sheet_actions::contactChange();
    actions.reloadUserDetails = [](QWidget* context) {
        QPointer<HomeStore> store = AppScope::find<HomeStore>(context);
        if (!store) return;
        QPointer<QWidget> where(context);
        // The store is held weakly and tested again inside, since it may be destroyed between this
        // call and the run of the task.
        startTask(QStringLiteral("HomeStore.onGetUserDetailsCall"), [store, where]() -> QCoro::Task<void> {
            if (!store) co_return;
            auto load = store->onGetUserDetailsCall(where.data());
            co_await std::move(load);
        });
    };
    return actions;
}

HomeStore* EditProfile::homeStore() const {
    return AppScope::find<HomeStore>(this);
}

void EditProfile::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown more than once, for instance after being hidden. Filling and loading
    // must happen on the first show only, or typed text would be overwritten.
    if (started_) return;
    started_ = true;
    HomeStore* store = homeStore();
    if (!profileGiven_) {
        // With no store, or a store without details, the profile stays empty; fillFromProfile then
        // leaves blank fields and the initial "U".
        profile_ = store ? store->userDetails() : std::nullopt;
        fillFromProfile();
    }
    if (store) {
        startTask(QStringLiteral("HomeStore.onGetStanderdList"), [store = QPointer<HomeStore>(store)]() -> QCoro::Task<void> {
            if (!store) co_return;
            auto load = store->onGetStanderdList();
            co_await std::move(load);
        });
    }
    // Focus is set in the next turn of the event loop, after the show has been handled. The line
    // edit is the timer's context, so the call is dropped if the edit is destroyed first.
    QTimer::singleShot(0, name_->lineEdit(), [edit = name_->lineEdit()] { edit->setFocus(Qt::OtherFocusReason); });
}

// Must run once per page: from the constructor when a record was given, otherwise from the first
// showEvent. It appends summary rows and lays a photo over the avatar without removing earlier
// ones, so a second call would double them.
void EditProfile::fillFromProfile() {
    // Without a record an empty model stands in, so each value below falls back to its own empty
    // default.
    const GetUserDetailsModel p = profile_.value_or(GetUserDetailsModel{});
    name_->lineEdit()->setText(p.fullname.value_or(QString()));
    dob_->lineEdit()->setText(p.dateOfBirth.value_or(QString()));
    mobile_->lineEdit()->setText(p.phone.value_or(QString()));
    email_->lineEdit()->setText(p.email.value_or(QString()));
    setStatus(p.currentData.value_or(QString()));
    static_cast<ProfileAvatar*>(avatar_)->setInitial(initialOf(p.fullname.value_or(QString())));
    const QString image = p.Image.value_or(QString()).trimmed();
    if (!image.isEmpty()) {
        MorventaImage::Props props;
        props.url = image;
        props.width = 90;
        props.height = 90;
        props.borderRadius = 45;
        // While loading and when it fails, the initial beneath shows through.
        props.placeholder = new QWidget;
        props.errorWidget = new QWidget;
        auto* photo = new MorventaImage(props, avatar_);
        // The photo covers the disc inside the ring: 3 + 90 + 3 makes the avatar's 96, and the
        // corner radius of 45, half the side, turns the square into a circle.
        photo->setGeometry(3, 3, 90, 90);
    }
    // The summary: group, target, and the exams as chips; hidden when all three are empty.
    const QString group = p.preparingFor.value_or(QString());
    const QString target = p.standerdFor.value_or(QString());
    const QStringList exams = p.exams.value_or(QStringList());
    const auto addRow = [this](const QString& label, const QString& value) {
        auto* row = new QHBoxLayout;
        row->addWidget(profileText(label, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, summary_));
        row->addStretch(1);
        row->addWidget(profileText(value, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 600); }, summary_));
        summaryCol_->addLayout(row);
    };
    if (!group.isEmpty()) addRow(QStringLiteral("Group"), group);
    if (!target.isEmpty()) addRow(QStringLiteral("Preparing for"), target);
    if (!exams.isEmpty()) {
        auto* chips = new QHBoxLayout;
        chips->setSpacing(6);
        for (const QString& exam : exams) chips->addWidget(new ProfileTagChip(exam, summary_));
        // The trailing stretch takes the rest of the row, so the chips stay together on the left.
        chips->addStretch(1);
        summaryCol_->addLayout(chips);
    }
    summary_->setVisible(!group.isEmpty() || !target.isEmpty() || !exams.isEmpty());
    // Comes after the texts are set, because the badges are decided from what the fields hold.
    refreshBadges();
}

void EditProfile::refreshBadges() {
    mobileBadge_->setVisible(!mobile_->text().trimmed().isEmpty());
    emailBadge_->setVisible(contact_shapes::isEmailAddress(email_->text().trimmed()));
}

QString EditProfile::initial() const { return static_cast<ProfileAvatar*>(avatar_)->initial(); }
// isHidden reads the widget's own flag, so these three answers are right even before the page is
// on screen, when isVisible would be false for all children.
bool EditProfile::summaryShown() const { return !summary_->isHidden(); }
bool EditProfile::mobileVerifiedShown() const { return !mobileBadge_->isHidden(); }
bool EditProfile::emailVerifiedShown() const { return !emailBadge_->isHidden(); }

QStringList EditProfile::messages() const { return registration_parts::shownMessages(errors_); }

// The status is stored as the title of a card. Both cards are set on each call, so choosing one
// clears the other. A text that matches neither title selects none, and validate then asks for a
// choice.
void EditProfile::setStatus(const QString& status) {
    status_ = status;
    resident_->setSelected(status_ == resident_->title());
    graduate_->setSelected(status_ == graduate_->title());
    if (attempted_) validate();
}

void EditProfile::setDateOfBirth(const QDate& date) {
    // A date equal to the stored one ends here. The member is set before the text below, so if the
    // field reports the new text back as a typed date, the second call stops at this test.
    if (date_ == date) return;
    date_ = date;
    // 5 March 2001 becomes "05/03/2001". An invalid date gives an empty text, which validate
    // reports as a missing date.
    dob_->lineEdit()->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
    if (attempted_) validate();
}

void EditProfile::pickDate() {
    // The picker opens at the date already set, or at 1 January 2000 when there is none.
    registration_parts::pickDateThen(this, date_.value_or(QDate(2000, 1, 1)), [this](QDate picked) { setDateOfBirth(picked); });
}

void EditProfile::changePhoto() {
    // Uses the same trimmed test as fillFromProfile, so an image text of only spaces counts as no
    // photo in both places.
    const bool hasPhoto = profile_ && !profile_->Image.value_or(QString()).trimmed().isEmpty();
    startTask(QStringLiteral("EditProfile.changePhoto"), askPhoto(hasPhoto));
}

// Every option only announces itself for now: uploads come with the photo service.
QCoro::Task<void> EditProfile::askPhoto(bool hasPhoto) {
    QPointer<EditProfile> self(this);
    auto shown = Overlays::showSheet(this, photoOptions(hasPhoto));
    const QVariant picked = co_await std::move(shown);
    // The page may have been destroyed while the sheet was open, so self is tested before this is
    // used again. An invalid result means that no option was chosen, and nothing is announced.
    if (!self || !picked.isValid()) co_return;
    switch (picked.toInt()) {
    case 0: auth_view_kit::toastInfo(this, QStringLiteral("Camera upload is coming in the next update.")); break;
    case 1: auth_view_kit::toastInfo(this, QStringLiteral("Library upload is coming in the next update.")); break;
    default: auth_view_kit::toastError(this, QStringLiteral("Remove photo will arrive with the upload drop.")); break;
    }
}

// Writes every message on each call; an empty text clears the one from an earlier check, so a
// corrected field loses its error.
bool EditProfile::validate() {
    const QString email = email_->text().trimmed();
    const bool statusPicked = status_ == resident_->title() || status_ == graduate_->title();
    setMessage(errors_[profileNameMsg], name_->text().trimmed().isEmpty() ? QStringLiteral("Please enter your full name.") : QString());
    setMessage(errors_[profileDateMsg], dob_->text().isEmpty() ? QStringLiteral("Please select your date of birth.") : QString());
    setMessage(errors_[profileStatusMsg], statusPicked ? QString() : QStringLiteral("Please select one."));
    setMessage(errors_[profileMobileMsg], mobile_->text().trimmed().isEmpty() ? QStringLiteral("Please enter your mobile number.") : QString());
    // Emptiness is tested before the shape, so a blank field is called missing and only a filled
    // one invalid.
    setMessage(errors_[profileEmailMsg], email.isEmpty()                             ? QStringLiteral("Please enter your email address.")
                                  : !contact_shapes::isEmailAddress(email) ? QStringLiteral("Please enter a valid email.")
                                                                            : QString());
    // One remaining message is enough to make the joined text non-empty and the result false; five
    // empty ones join to nothing and give true.
    return messages().join(QString()).isEmpty();
}

void EditProfile::submit() {
    // A line edit emits editingFinished when it loses the focus, so whatever listens for it has
    // run before the values are checked and read.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    // Set before the check, so that after a failed attempt setStatus and setDateOfBirth refresh
    // the messages as the student corrects the input. Before the first attempt they stay quiet.
    attempted_ = true;
    if (!validate()) return;
    // Each save gets its own number: the first runs as 1, the next as 2, while saves_ holds the
    // newest.
    startTask(QStringLiteral("EditProfile.save"), save(++saves_));
}

// Sends the profile; only the newest save of the page speaks, and only a reply of this save
// counts (the store keeps an earlier save's reply when this one fails).
QCoro::Task<void> EditProfile::save(int run) {
    QPointer<EditProfile> self(this);
    QPointer<HomeStore> store(homeStore());
    if (!store) co_return;
    // The update is put together completely before the await. What the student types while the
    // request is under way does not change what is sent.
    const GetUserDetailsModel p = profile_.value_or(GetUserDetailsModel{});
    HomeStore::ProfileUpdate update;
    update.userId = p.sId.value_or(QString());
    update.fullname = name_->text();
    update.dateOfBirth = dob_->text();
    update.preparingFor = p.preparingFor.value_or(QString());
    update.standardFor = p.exams.value_or(QStringList());
    update.currentData = status_;
    update.phone = mobile_->text();
    update.email = email_->text();
    // The flag is shared because the signal handler and this coroutine both hold it, and neither
    // may depend on the other still being there.
    auto replied = std::make_shared<bool>(false);
    // Connected before the call starts, so a reply that is signalled at once is not missed. With
    // the page as context, Qt drops the connection when the page is destroyed.
    const QMetaObject::Connection heard = connect(store.data(), &HomeStore::updateUserDetailsChanged, this, [replied] { *replied = true; });
    auto call = store->onUpdateUserDetailsCall(update, this);
    co_await std::move(call);
    // This test has to come first, since the lines after it read members of the page.
    if (!self) co_return;
    disconnect(heard);
    // When Save is pressed twice, run 1 finds saves_ at 2 and ends without a toast, and run 2
    // reports the outcome. Both requests are still sent.
    if (run != saves_ || !store) co_return;
    // Without a signal during this save, the message stays empty and outcomeOf answers failed,
    // even if the store still holds a successful reply from before.
    const std::optional<QString> msg = *replied && store->updateUserDetails() ? store->updateUserDetails()->msg : std::nullopt;
    switch (outcomeOf(msg)) {
    case SaveOutcome::saved:
        auth_view_kit::toastInfo(this, QStringLiteral("Profile updated successfully."));
        // Only a confirmed save moves on to the dashboard. After a queued or failed one the page
        // stays open with the typed values.
        auth_view_kit::push(this, QStringLiteral("dashboard"));
        break;
    case SaveOutcome::queued:
        auth_view_kit::toastInfo(this, QStringLiteral("You're offline. Your profile will be updated when you're back online."));
        break;
    case SaveOutcome::failed: auth_view_kit::toastError(this, QStringLiteral("Profile not updated. Please try again.")); break;
    }
}
