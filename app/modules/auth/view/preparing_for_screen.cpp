/*
 * Lets the student pick a group and then one of its exams, has a code sent, and opens the code
 * page with the completed registration data. The lists live in SignupStore: the first show
 * connects to its signals and starts the group load, and choosing a group starts the exam load.
 * Store signals lead back to the refresh methods, which rebuild the option rows. The choice is
 * held here in group_, exam_ and their ids, so it outlasts a rebuild of the rows. Together with
 * sending_ it decides whether Continue is active.
 */
#include "app/modules/auth/view/preparing_for_screen.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <QScrollArea>
#include <QPointer>
#include <QHBoxLayout>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/auth/store/signup_store.h"
#include "app/modules/auth/view/auth_view_kit.h"
#include "app/modules/auth/view/registration_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/reading_order_tab.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

PreparingOptionRow::PreparingOptionRow(QString label, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), label_(std::move(label)), onTap_(std::move(onTap)) {
    setAccessibleName(label_);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(54);
}

namespace {

constexpr int kOptionBlendMs = 160;

// Blends each channel in a straight line, alpha included: t = 0 gives from, t = 1 gives to, and a
// red of 0.2 going to 0.8 is 0.5 at t = 0.5.
QColor optionMix(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t), float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t), float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

}  // namespace

// A row made chosen shows so at once; a change afterwards blends from where the look stands.
void PreparingOptionRow::setSelected(bool selected) {
    const bool changed = selected != selected_;
    selected_ = selected;
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    if (!changed) return;
    // The refresh methods call this on rows that are not on screen yet, so a rebuilt list comes up
    // with its chosen row already filled in and does not replay the blend.
    if (!isVisible()) {
        if (blend_) blend_->stop();
        shown_ = selected ? 1.0 : 0.0;
        update();
        return;
    }
    if (!blend_) {
        blend_ = new QVariantAnimation(this);
        blend_->setDuration(kOptionBlendMs);
        connect(blend_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            shown_ = v.toDouble();
            update();
        });
    }
    blend_->stop();
    // A row deselected while shown_ is 0.4 fades from 0.4 to 0 instead of jumping to 1 first. The
    // duration stays the same for such a shorter way.
    blend_->setStartValue(shown_);
    blend_->setEndValue(selected ? 1.0 : 0.0);
    blend_->start();
}

// A tap does not select the row itself. The callback changes the screen's choice, and the screen
// then calls setSelected on the whole group of rows, which keeps one choice at a time.
void PreparingOptionRow::tap() {
    if (onTap_) onTap_();
}

// ( • )  Label      on a rounded card; accent fill, border, dot and label when chosen
void PreparingOptionRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 leaves room for the outline: at its widest, 1.4, it reaches 0.7 beyond the
    // box and is not cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor accent = AppTokens::accent(this);
    const double t = shown_;
    p.setPen(QPen(optionMix(AppTokens::border(this), accent, t), 1.0 + 0.4 * t));
    p.setBrush(optionMix(AppTokens::surface(this), AppTokens::accentSoft(this), t));
    p.drawRoundedRect(box, 12, 12);
    const QRectF circle(box.left() + 16, box.center().y() - 10, 20, 20);
    p.setPen(QPen(optionMix(AppTokens::borderStrong(this), accent, t), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
    if (t > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(circle.center(), 5 * t, 5 * t);
    }
    // The weight follows selected_ and switches at once, as the colour alone can be blended by t.
    const TextStyle s = AppTokens::base(this, selected_ ? 700 : 500, 15, optionMix(AppTokens::ink(this), accent, t));
    p.setFont(s.font);
    p.setPen(s.color);
    // In a row 302 wide the box runs from 1 to 301 and the circle ends at 37. The label then
    // starts at 51 and is 300 - 37 - 24 = 239 wide, ending at 290, which is 11 short of the box's
    // right side.
    p.drawText(QRectF(circle.right() + 14, box.top(), box.width() - circle.right() - 24, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label_);
    paintFocusRing(p, box, 12);
}

namespace preparing_for_detail {

// A heading whose key word takes the accent colour ("Which exam?"): one run of text with the
// word coloured in it, so the words and the mark after them keep the font's own spacing (three
// texts side by side left a gap before the "?").
class AccentHeading : public QWidget {
public:
    // The accent range is counted in the joined text: "Which ", "exam" and "?" give start 6 and
    // length 4. Spaces between the words have to be part of lead or tail.
    AccentHeading(QString lead, QString accent, QString tail, QWidget* parent)
        : QWidget(parent), text_(lead + accent + tail), accentFrom_(int(lead.size())), accentLength_(int(accent.size())) {
        setAccessibleName(text_);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QString text() const { return text_; }
    QSize sizeHint() const override {
        const TextStyle s = AppTokens::titleLg(this);
        const QFontMetricsF fm(s.font);
        // Rounding up plus one spare pixel keeps the line from being a fraction too wide for its
        // own hint: an advance of 120.3 asks for 122.
        return QSize(int(std::ceil(fm.horizontalAdvance(text_))) + 1, int(std::ceil(std::max(fm.height(), s.lineHeight()))));
    }

protected:
    // Sketch: | Which [exam]? |  one line, the bracketed run in the accent colour, centred in its height.
    void paintEvent(QPaintEvent*) override {
        const TextStyle s = AppTokens::titleLg(this);
        QTextLayout layout(text_, s.font);
        QTextLayout::FormatRange accent;
        accent.start = accentFrom_;
        accent.length = accentLength_;
        accent.format.setForeground(AppTokens::accent(this));
        layout.setFormats({accent});
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) line.setLineWidth(std::max(1, width()));
        layout.endLayout();
        if (!line.isValid()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(s.color);
        layout.draw(&p, QPointF(0, (height() - line.height()) / 2));
    }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        // The hint is measured from the font, so the layout has to be told to ask for it again.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateGeometry();
    }

private:
    QString text_;
    int accentFrom_ = 0;
    int accentLength_ = 0;
};

QWidget* heading(const QString& lead, const QString& accent, const QString& tail, QWidget* parent) {
    auto* h = new AccentHeading(lead, accent, tail, parent);
    h->setObjectName(QStringLiteral("accentHeading"));
    return h;
}

// A model without a name gives an empty string here, and the refresh methods make no row for it.
QString groupName(const PreparingForModel& m) { return m.preparingFor.value_or(QString()); }
QString examName(const StandardModel& m) { return m.standerdFor.value_or(QString()); }

}  // namespace preparing_for_detail

using namespace preparing_for_detail;

PreparingForScreen::PreparingForScreen(RegistrationData data, QWidget* parent) : QWidget(parent), data_(std::move(data)) {
    setAccessibleName(QStringLiteral("Select your group"));
    auto* content = new QWidget(this);
    content->setMaximumWidth(600);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    auto* back = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"), [this] { auth_view_kit::closePage(this); }, 40, content);
    back->setFixedWidth(40);
    back->setAccessibleName(QStringLiteral("Back"));
    col->addWidget(back, 0, Qt::AlignLeft);
    col->addWidget(heading(QStringLiteral("Select your "), QStringLiteral("group"), QString(), content));
    col->addWidget(sheet_parts::text(QStringLiteral("Pick the qualification stream you're preparing for."),
                                     [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, content));
    groups_ = new QVBoxLayout;
    groups_->setSpacing(12);
    col->addLayout(groups_);
    examSection_ = new QWidget(content);
    auto* e = new QVBoxLayout(examSection_);
    e->setContentsMargins(0, 16, 0, 0);
    e->setSpacing(12);
    e->addWidget(heading(QStringLiteral("Which "), QStringLiteral("exam"), QStringLiteral("?"), examSection_));
    e->addWidget(sheet_parts::text(QStringLiteral("Choose the exam you're targeting in this group."),
                                   [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, examSection_));
    exams_ = new QVBoxLayout;
    exams_->setSpacing(12);
    e->addLayout(exams_);
    examsEmpty_ = sheet_parts::text(QString(), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, examSection_,
                                    Qt::AlignHCenter);
    e->addWidget(examsEmpty_);
    examSection_->hide();
    col->addWidget(examSection_);
    col->addSpacing(12);
    continue_ = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Continue"), QString(), [this] { submit(); }, 54, content);
    continue_->setTrailingIcon(QStringLiteral("arrow_forward"));
    continue_->setAccessibleName(QStringLiteral("Continue"));
    col->addWidget(continue_);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    PageScroll scroll = PageScroll::make(this, QMargins(32, 32, 32, 40), 0);
    auth_view_kit::addCentred(scroll.column, content);
    scroll.column->addStretch(1);
    page->addWidget(scroll.area);
    refreshContinue();
}

bool PreparingForScreen::focusNextPrevChild(bool next) {
    return ReadingOrderTab::move(this, next) || QWidget::focusNextPrevChild(next);
}

SignupStore* PreparingForScreen::store() const {
    return AppScope::find<SignupStore>(this);
}

void PreparingForScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    SignupStore* s = store();
    if (!s) return;
    // Connected before the load starts, so that its signals are not missed. The refreshGroups call
    // below draws what the store already holds, and started_ keeps a later show from connecting a
    // second time.
    connect(s, &SignupStore::preparingexamsChanged, this, &PreparingForScreen::refreshGroups);
    connect(s, &SignupStore::standardListChanged, this, &PreparingForScreen::refreshExams);
    connect(s, &SignupStore::isLoadingChanged, this, [this] {
        refreshExams();
        refreshContinue();
    });
    refreshGroups();
    startTask(QStringLiteral("SignupStore.onGetPreparingExams"), [s = QPointer<SignupStore>(s)]() -> QCoro::Task<void> {
        if (!s) co_return;
        auto load = s->onGetPreparingExams();
        co_await std::move(load);
    });
}

QStringList PreparingForScreen::groupNames() const {
    QStringList out;
    for (const PreparingOptionRow* r : groupRows_) out << r->label();
    return out;
}

QStringList PreparingForScreen::examNames() const {
    QStringList out;
    for (const PreparingOptionRow* r : examRows_) out << r->label();
    return out;
}

// isHidden tells whether the label itself was hidden, whereas isVisible would also be false while
// the section or the page is not shown.
QString PreparingForScreen::examsPlaceholder() const { return examsEmpty_->isHidden() ? QString() : examsEmpty_->text(); }

void PreparingForScreen::refreshGroups() {
    // The rows are destroyed on the spot, so calling this from a group row's own tap would delete
    // the row while its handler still runs. chooseGroup restyles the existing rows instead.
    qDeleteAll(groupRows_);
    groupRows_.clear();
    SignupStore* s = store();
    if (!s) return;
    for (const PreparingForModel& m : s->preparingexams()) {
        const QString name = groupName(m);
        if (name.isEmpty()) continue;
        // The name is captured by value, because the store may replace its list while the row is
        // still there.
        auto* row = new PreparingOptionRow(name, [this, name] { chooseGroup(name); }, groups_->parentWidget());
        row->setSelected(group_ == name);
        groupRows_ << row;
        groups_->addWidget(row);
    }
}

void PreparingForScreen::refreshExams() {
    qDeleteAll(examRows_);
    examRows_.clear();
    SignupStore* s = store();
    if (!s || !group_) return;
    // The list holds the exams of the group asked for last; until they are in, none are offered.
    const bool current = !s->standardList().isEmpty() && s->standardList().first().preparingId == groupId_;
    if (current) {
        for (int i = 0; i < s->standardList().size(); ++i) {
            const QString name = examName(s->standardList()[i]);
            if (name.isEmpty()) continue;
            // The tap passes the position in the store's list, not the one among the rows, as
            // nameless entries are skipped. With A, a nameless entry and B there are two rows, and
            // B calls chooseExam(2). A change of the list rebuilds the rows and with them these
            // positions.
            auto* row = new PreparingOptionRow(name, [this, i] { chooseExam(i); }, examSection_);
            row->setSelected(exam_ == name);
            examRows_ << row;
            exams_->addWidget(row);
        }
    }
    examsEmpty_->setText(examRows_.isEmpty() ? (s->isLoading() ? QStringLiteral("Loading…") : QStringLiteral("No exam options available for this group."))
                                             : QString());
    examsEmpty_->setVisible(examRows_.isEmpty());
}

void PreparingForScreen::refreshContinue() { continue_->setActive(group_ && exam_ && !sending_); }

void PreparingForScreen::chooseGroup(const QString& name) {
    group_ = name;
    // An exam belongs to the group it was picked in, so the old one is dropped here and Continue
    // goes inactive until another is chosen. Tapping the same group again clears the exam as well.
    exam_.reset();
    examId_.reset();
    examSection_->show();
    SignupStore* s = store();
    if (s) {
        for (const PreparingForModel& m : s->preparingexams()) {
            if (groupName(m) != name || !m.sId) continue;
            // Set before the load starts, because refreshExams compares the list with this id to
            // tell whether the exams belong to the chosen group. The first model with this name
            // and an id is taken.
            groupId_ = m.sId;
            startTask(QStringLiteral("PreparingForScreen.loadStandards"), loadStandards(*m.sId));
            break;
        }
    }
    for (PreparingOptionRow* r : groupRows_) r->setSelected(r->label() == name);
    refreshExams();
    refreshContinue();
}

// The id is taken by value, so the coroutine has its own copy while it is suspended. Nothing is
// returned: the exams arrive through the store's standardListChanged signal.
QCoro::Task<void> PreparingForScreen::loadStandards(QString groupId) {
    QPointer<SignupStore> s(store());
    if (!s) co_return;
    auto load = s->onGetStandardsByPreparingId(groupId);
    co_await std::move(load);
}

void PreparingForScreen::chooseExam(int index) {
    SignupStore* s = store();
    // The bounds are checked against the list as it is now, since it may have changed after the
    // row was made.
    if (!s || index < 0 || index >= s->standardList().size()) return;
    const StandardModel& m = s->standardList()[index];
    exam_ = examName(m);
    examId_ = m.sId;
    for (PreparingOptionRow* r : examRows_) r->setSelected(r->label() == *exam_);
    refreshContinue();
}

void PreparingForScreen::submit() {
    // Repeats the conditions of refreshContinue for calls that do not come from the button.
    // sendCode sets sending_ before its first wait, so a second call during a request is dropped
    // and no second code is asked for.
    if (!group_ || !exam_ || sending_) return;
    startTask(QStringLiteral("PreparingForScreen.sendCode"), sendCode());
}

QCoro::Task<void> PreparingForScreen::sendCode() {
    QPointer<PreparingForScreen> self(this);
    QPointer<SignupStore> s(store());
    if (!s) co_return;
    // The choice is copied before the wait, so a tap on another option during the request does not
    // change what the next page receives. data_ itself stays as it was for another attempt.
    RegistrationData next = data_;
    next.preparingFor = group_.value_or(QString());
    next.standards = exam_ ? QStringList{*exam_} : QStringList{};
    next.standardId = examId_;
    next.preparingId = groupId_;
    sending_ = true;
    refreshContinue();
    continue_->setLoading(true);
    auto send = s->onSendOtpToPhone(data_.phone, data_.email);
    const bool published = co_await std::move(send);
    if (!self || !s) co_return;
    // refreshContinue reads sending_, so the flag has to be cleared first or the button would stay
    // inactive after a refusal.
    sending_ = false;
    continue_->setLoading(false);
    refreshContinue();
    // The code screen opens only once a code is on its way (a refusal or a failed request keeps
    // the student here, with the reason).
    const auto& reply = s->errorMessageOtp2();
    if (!published) {
        auth_view_kit::toastError(this, s->isConnected() ? (s->errorMessage().isEmpty() ? QStringLiteral("An error occurred.") : s->errorMessage())
                                                         : QStringLiteral("You're offline. Check your internet connection and try again."));
        co_return;
    }
    // Success needs a reply with a message and no error. If both are present it counts as a
    // refusal and the message is the text shown; the error is shown when there is no message.
    if (!reply || reply->error || !reply->message) {
        auth_view_kit::toastError(this, reply && reply->message ? *reply->message : reply && reply->error ? *reply->error : QStringLiteral("An error occurred."));
        co_return;
    }
    auth_view_kit::toastInfo(this, QStringLiteral("OTP sent — check your email and SMS."));
    Navigator* nav = Navigator::of(this);
    if (!nav) co_return;
    // The push replaces this screen, so the task works on copies and does not capture this.
    startTask(QStringLiteral("PreparingForScreen.open"), [nav = QPointer<Navigator>(nav), next, data = data_]() -> QCoro::Task<void> {
        if (!nav) co_return;
        // The keys do not match their content by name: "email" carries the phone number and
        // "email2" the e-mail address. A change here has to be made together with the page that
        // reads them.
        auto replaced = nav->pushReplacementNamed(QStringLiteral("verifyotp"), QVariantMap{{QStringLiteral("email"), data.phone},
                                                                                           {QStringLiteral("registrationObj"), QVariant::fromValue(next)},
                                                                                           {QStringLiteral("email2"), data.email}});
        co_await std::move(replaced);
    });
}
