/*
 * Lists the student's scheduled tutor sessions and lets them be added, paused, resumed and
 * cancelled. The screen does not edit its own list: after each change it loads the list again, so
 * the tiles show what the server holds. New sessions are entered in a separate sheet, which closes
 * with the new session's id, or with an empty value when none was made, and the screen reloads on
 * an id. The requests run in static tasks that hold their widget through a QPointer and test it
 * after each wait.
 */
#include "app/modules/review_queue/view/scheduled_sessions_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/modules/review_queue/store/review_figures.h"
#include "app/modules/review_queue/view/review_view_parts.h"
#include "app/shell/overlays.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tappable.h"
#include "app/widgets/time_picker_dialog.h"

namespace {

// For each kind, the id that is sent to the service and the text shown in the box. The texts hold
// emoji and are read as UTF-8; the ids are plain ASCII.
const char* const kSessionKinds[][2] = {
    {"topic_deep_dive", "🔍 Topic deep-dive"}, {"osce_viva", "🩺 OSCE viva"}, {"review_queue", "🔁 Review queue"}, {"mock_exam", "📝 Mock exam"}};

// Used both to show the topic field and to require a topic in save(). The two must agree, or the
// sheet could refuse to save because of a field the student cannot see.
bool sessionKindTakesTopic(const QString& kind) { return kind == QLatin1String("topic_deep_dive") || kind == QLatin1String("osce_viva"); }

// One round day toggle: filled when in the set.
class SessionDayToggle : public Tappable {
public:
    // The letter is just drawn. The full day name is the accessible name, because S and T each
    // stand for two days.
    SessionDayToggle(QString letter, QString name, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), letter_(std::move(letter)), onTap_(std::move(onTap)) {
        setFixedSize(36, 36);
        setAccessibleName(name);
        setCursor(Qt::PointingHandCursor);
    }
    // Takes its state from the sheet and does not flip it on a tap: the tap changes the sheet's
    // set of days, and the sheet's refresh() then calls this for all toggles. The description
    // tells a screen reader what the fill tells the eye.
    void setOn(bool on) {
        on_ = on;
        setAccessibleDescription(on ? QStringLiteral("on") : QStringLiteral("off"));
        update();
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawn 1 pixel inside the widget, so the outline is not cut off at the edge.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const QColor accent = AppTokens::accent(this);
        p.setPen(QPen(accent, 1.2));
        p.setBrush(on_ ? accent : Qt::transparent);
        p.drawEllipse(box);
        p.setFont(sheet_parts::weighted(AppTokens::caption(this)).font);
        p.setPen(on_ ? QColor(Qt::white) : accent);
        p.drawText(rect(), Qt::AlignCenter, letter_);
        paintFocusRing(p, box, 18);
    }

private:
    QString letter_;
    std::function<void()> onTap_;
    bool on_ = false;
};

// The cancel question: "Keep" answers no, "Cancel" yes.
class SessionCancelDialog : public QWidget {
public:
    SessionCancelDialog() {
        setAccessibleName(QStringLiteral("Cancel this scheduled session?"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s16);
        col->setSpacing(Space::s16);
        col->addWidget(new KitText(QStringLiteral("Cancel this scheduled session?"), [](const QObject* c) { return AppTokens::body(c); }, this));
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        using sheet_parts::CtaButton;
        // The buttons close the dialog with a bool, which removeTask() receives as the answer.
        // Just an explicit true deletes the session.
        auto* keep = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Keep"), QString(), [this] { Overlays::close(this, false); }, 40, this);
        auto* cancel = new CtaButton(CtaButton::Kind::danger, QStringLiteral("Cancel"), QString(), [this] { Overlays::close(this, true); }, 40, this);
        keep->setAccessibleName(QStringLiteral("Keep"));
        cancel->setAccessibleName(QStringLiteral("Cancel"));
        row->addWidget(keep);
        row->addWidget(cancel);
        col->addLayout(row);
    }
};

}  // namespace

// ---- the sheet ----

ScheduledSessionSheet::ScheduledSessionSheet(McqReviewService* service, QWidget* parent) : QWidget(parent), service_(service) {
    // Builds the form from top to bottom. The choices live in kind_, topic_, days_, time_ and
    // minutes_; the controls write to these, and save() reads them rather than the controls.
    setObjectName(QStringLiteral("scheduledSessionSheet"));
    setAccessibleName(QStringLiteral("New session"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s20, Space::s16, Space::s20, Space::s20);
    col->setSpacing(Space::s12);
    col->addWidget(new KitText(QStringLiteral("New session"), [](const QObject* c) { return AppTokens::titleMd(c); }, this));
    col->addWidget(mutedCaption(QStringLiteral("Kind"), this));
    kindBox_ = new QComboBox(this);
    kindBox_->setAccessibleName(QStringLiteral("Kind"));
    // The id travels as the item's data, so the visible text can change without touching what is
    // sent.
    for (const auto& k : kSessionKinds) kindBox_->addItem(QString::fromUtf8(k[1]), QString::fromLatin1(k[0]));
    // QComboBox emits activated for a choice by the user, not for an index set in code.
    connect(kindBox_, &QComboBox::activated, this, [this](int i) { setKind(kindBox_->itemData(i).toString()); });
    col->addWidget(kindBox_);
    topicRow_ = new QWidget(this);
    auto* topicCol = new QVBoxLayout(topicRow_);
    topicCol->setContentsMargins(0, 0, 0, 0);
    topicField_ = new KitTextField(QStringLiteral("Topic (e.g., obstructive jaundice)"), topicRow_);
    topicField_->setAccessibleName(QStringLiteral("Topic"));
    topicField_->lineEdit()->setAccessibleName(QStringLiteral("Topic"));
    topicField_->lineEdit()->setMaxLength(120);
    // textEdited fires for typing, not for setText(), which is why setTopic() stores the topic
    // itself as well.
    connect(topicField_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) { topic_ = t; });
    topicCol->addWidget(topicField_);
    col->addWidget(topicRow_);
    col->addWidget(mutedCaption(QStringLiteral("Days"), this));
    auto* days = new QHBoxLayout;
    days->setSpacing(Space::s8);
    // The position is the day's number, 0 for Sunday to 6 for Saturday. It is what days_ holds and
    // what is sent, so both tables must start with Sunday.
    const char* const letters[] = {"S", "M", "T", "W", "T", "F", "S"};
    const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int d = 0; d < 7; ++d) {
        auto* t = new SessionDayToggle(QString::fromLatin1(letters[d]), QString::fromLatin1(names[d]), [this, d] { toggleDay(d); }, this);
        dayToggles_ << t;
        days->addWidget(t);
    }
    days->addStretch(1);
    col->addLayout(days);
    auto* timing = new QHBoxLayout;
    timing->setSpacing(Space::s8);
    timing->addWidget(mutedCaption(QStringLiteral("Time:"), this));
    QPointer<ScheduledSessionSheet> self(this);
    timeButton_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, time_, QStringLiteral("schedule"), [self] {
        if (!self) return;
        // Always from 19:00, whatever was chosen before.
        TimePickerDialog::pickThen(self, QStringLiteral("Session time"), QTime(19, 0), [self](QTime t) {
            if (self) self->setTime(t.hour(), t.minute());
        });
    }, 40, this);
    timeButton_->setAccessibleName(QStringLiteral("Time"));
    timing->addWidget(timeButton_);
    timing->addStretch(1);
    timing->addWidget(mutedCaption(QStringLiteral("Length:"), this));
    minutesBox_ = new QComboBox(this);
    minutesBox_->setAccessibleName(QStringLiteral("Length"));
    // The number is kept as item data next to its text, so "30 min" never has to be parsed back.
    for (int m : {10, 15, 30, 60}) minutesBox_->addItem(QStringLiteral("%1 min").arg(m), m);
    // Selects 15 minutes in the box. As this emits no activated signal, minutes_ is not set by it:
    // the box and the member's starting value have to be kept the same by hand.
    minutesBox_->setCurrentIndex(1);
    connect(minutesBox_, &QComboBox::activated, this, [this](int i) { setMinutes(minutesBox_->itemData(i).toInt()); });
    timing->addWidget(minutesBox_);
    col->addLayout(timing);
    schedule_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Schedule"), QString(), [self] {
        if (self) self->save();
    }, 48, this);
    schedule_->setAccessibleName(QStringLiteral("Schedule"));
    col->addWidget(schedule_);
    sheet_parts::keepCentred(this, 520);
    // Must come last: it uses the topic row, the day toggles and both buttons, and gives them
    // their first state.
    refresh();
}

void ScheduledSessionSheet::setKind(const QString& kind) {
    kind_ = kind;
    refresh();
}

void ScheduledSessionSheet::setTopic(const QString& topic) {
    topic_ = topic;
    topicField_->lineEdit()->setText(topic);
}

// Adds the day or takes it out again: with days 1 and 3 chosen, a tap on 3 leaves 1, and a tap on
// 5 gives 1, 3 and 5.
void ScheduledSessionSheet::toggleDay(int day) {
    if (days_.contains(day)) days_.remove(day);
    else days_.insert(day);
    refresh();
}

void ScheduledSessionSheet::setTime(int hour, int minute) {
    // The time is kept as text, and the same text serves as the button's label and goes into the
    // request.
    time_ = review_figures::timeOfDay(hour, minute);
    refresh();
}

void ScheduledSessionSheet::setMinutes(int minutes) { minutes_ = minutes; }

// Brings the controls in line with the members. Hiding the topic row does not clear topic_, so a
// topic typed earlier is back when the student returns to a kind that takes one.
void ScheduledSessionSheet::refresh() {
    topicRow_->setVisible(sessionKindTakesTopic(kind_));
    // The cast holds because the constructor puts nothing but SessionDayToggle objects in this
    // list, each at the index of its day.
    for (int d = 0; d < dayToggles_.size(); ++d) static_cast<SessionDayToggle*>(dayToggles_[d])->setOn(days_.contains(d));
    timeButton_->setLabel(time_);
    schedule_->setLoading(saving_);
}

void ScheduledSessionSheet::save() {
    // A second tap while the first request is under way would create the session twice.
    if (saving_) return;
    // A topic session needs a topic: blank spaces are no topic either.
    if (topic_.trimmed().isEmpty() && sessionKindTakesTopic(kind_)) return;
    // Set before refresh(), which puts the button in its loading state from this flag.
    saving_ = true;
    refresh();
    startTask(QStringLiteral("schedule session"), saveTask(this));
}

// A session the server refused closes the sheet with none; one that never reached it keeps the
// sheet open with what the student entered, and says so.
QCoro::Task<void> ScheduledSessionSheet::saveTask(QPointer<ScheduledSessionSheet> self) {
    // Uses the client it was given, else the scope's, else one of its own that is destroyed with
    // the sheet.
    if (!self->service_) self->service_ = AppScope::find<McqReviewService>(self);
    if (!self->service_) self->service_ = new McqReviewService(nullptr, self);
    QList<int> days(self->days_.begin(), self->days_.end());
    // The days are sent in ascending order, whatever order they were tapped in: Friday, Monday,
    // Wednesday goes out as 1, 3, 5.
    std::sort(days.begin(), days.end());
    // A copy of the entries, taken before the wait, so edits made while the request runs do not
    // reach it.
    mcq_review::NewSession session{self->kind_, self->topic_, days, self->time_, self->minutes_};
    try {
        auto call = self->service_->createScheduledSession(session);
        std::optional<ScheduledSession> created = co_await std::move(call);
        if (!self) co_return;
        // Sent before the close, after which the sheet may no longer exist.
        emit self->settled();
        // An id means created and an empty value means refused; createTask() tells the two apart
        // to decide whether to reload. saving_ stays set, so the button cannot start another
        // request while the sheet closes.
        Overlays::close(self, created ? QVariant::fromValue(created->id) : QVariant());
    } catch (const std::exception&) {
        if (!self) co_return;
        // Unlocks the button for another try; the entries were not touched.
        self->saving_ = false;
        self->refresh();
        review_view_parts::toast(self, QStringLiteral("Couldn't schedule the session. Try again."));
        emit self->settled();
    }
}

// ---- the screen ----

ScheduledSessionsScreen::ScheduledSessionsScreen(McqReviewService* service, QWidget* parent) : QWidget(parent), service_(service) {
    // Builds the app bar and, below it, the spinner and the content, of which refresh() shows one.
    // The "New session" button is a child of the screen but is in no layout, so placeNewSession()
    // has to give it its place.
    setObjectName(QStringLiteral("scheduledSessionsScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    QPointer<ScheduledSessionsScreen> self(this);
    auto* add = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("New session"), QStringLiteral("add"), [self] {
        if (self) self->create();
    }, 40, this);
    add->setAccessibleName(QStringLiteral("New session"));
    add->setObjectName(QStringLiteral("newSession"));
    newSession_ = add;
    root->addWidget(review_view_parts::appBar(this, QStringLiteral("Scheduled Sessions")));
    spinner_ = new KitSpinner(32, 3, &AppTokens::accent, this);
    root->addWidget(spinner_, 1, Qt::AlignCenter);
    content_ = new QWidget(this);
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(0, 0, 0, 0);
    root->addWidget(content_, 1);
    content_->hide();
    // The floating button stays over the list (and over the spinner: a session can be added
    // while the list loads), at the bottom right; it comes after the list in the Tab order.
    newSession_->adjustSize();
    // The content is created after the button and would otherwise be stacked above it.
    newSession_->raise();
    // Tab order follows creation, which would put the button ahead of the list.
    setTabOrder(content_, newSession_);
}

ScheduledSessionsScreen::~ScheduledSessionsScreen() = default;

void ScheduledSessionsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout moves the button, so it is placed again at each change of size.
    placeNewSession();
}

void ScheduledSessionsScreen::placeNewSession() {
    // Works back from the bottom right corner: the button's own size and a margin of Space::s16
    // are taken off the width and the height.
    const QSize size = newSession_->sizeHint();
    newSession_->setGeometry(width() - size.width() - Space::s16, height() - size.height() - Space::s16, size.width(), size.height());
    newSession_->raise();
}

McqReviewService* ScheduledSessionsScreen::service() {
    // Looks for a client in the same order as the sheet. The member is a QPointer, so a client
    // that was destroyed is replaced on the next call.
    if (!service_) service_ = AppScope::find<McqReviewService>(this);
    if (!service_) service_ = new McqReviewService(nullptr, this);
    return service_;
}

void ScheduledSessionsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later show events, such as on the way back from another page, do not load again.
    if (started_) return;
    started_ = true;
    load();
}

// Runs at first show and again after a toggle, a delete or a new session. The spinner replaces the
// list meanwhile, and all tiles are built afresh afterwards.
void ScheduledSessionsScreen::load() {
    loading_ = true;
    refresh();
    startTask(QStringLiteral("sessions load"), loadTask(this));
}

QCoro::Task<void> ScheduledSessionsScreen::loadTask(QPointer<ScheduledSessionsScreen> self) {
    QList<ScheduledSession> sessions;
    bool failed = false;
    try {
        auto call = self->service()->listScheduledSessions();
        sessions = co_await std::move(call);
    } catch (const std::exception&) {
        failed = true;
    }
    // Tested on both paths, after an answer as well as after a failure, because the screen can
    // close during either.
    if (!self) co_return;
    self->sessions_ = sessions;
    self->loading_ = false;
    self->refresh();
    if (failed) review_view_parts::toast(self, QStringLiteral("Couldn't load your sessions. Try again later."));
    emit self->settled();
}

void ScheduledSessionsScreen::toggleStatus(const ScheduledSession& session) {
    // Active becomes paused, and a session with any other status becomes active.
    const QString status = session.status == QLatin1String("active") ? QStringLiteral("paused") : QStringLiteral("active");
    // Just the id and the new status go into the task, both as copies, since the reload replaces
    // the session objects.
    startTask(QStringLiteral("session toggle"), toggleTask(this, session.id, status));
}

QCoro::Task<void> ScheduledSessionsScreen::toggleTask(QPointer<ScheduledSessionsScreen> self, QString id, QString status) {
    try {
        auto call = self->service()->updateScheduledSession(id, Json{{"status", status.toStdString()}});
        co_await std::move(call);
    } catch (const std::exception&) {
    }
    // The reload follows a failed update too. The switch has already moved under the student's
    // finger, and the rebuilt tile puts it back to the status the server reports.
    if (self) self->load();
}

void ScheduledSessionsScreen::remove(const ScheduledSession& session) { startTask(QStringLiteral("session delete"), removeTask(this, session.id)); }

// Asks first and deletes after. The id is held by value, because the list can be replaced while
// the question is open.
QCoro::Task<void> ScheduledSessionsScreen::removeTask(QPointer<ScheduledSessionsScreen> self, QString id) {
    auto asked = Overlays::showDialog(self, new SessionCancelDialog);
    const QVariant answer = co_await std::move(asked);
    // Closing the dialog with anything other than true leaves the session alone, and no request is
    // sent.
    if (!self || answer != QVariant(true)) co_return;
    try {
        auto call = self->service()->deleteScheduledSession(id);
        co_await std::move(call);
    } catch (const std::exception&) {
    }
    // Reloads whether or not the delete went through, so a session that could not be deleted stays
    // in the list.
    if (self) self->load();
}

void ScheduledSessionsScreen::create() { startTask(QStringLiteral("session create"), createTask(this)); }

QCoro::Task<void> ScheduledSessionsScreen::createTask(QPointer<ScheduledSessionsScreen> self) {
    // The sheet gets this screen's client, so both talk to the service through the same object.
    auto shown = Overlays::showSheet(self, new ScheduledSessionSheet(self->service()));
    const QVariant created = co_await std::move(shown);
    // An empty value means that no session was made, and the list on screen is kept without a
    // reload.
    if (self && created.isValid() && !created.isNull()) self->load();
}

void ScheduledSessionsScreen::refresh() {
    spinner_->setVisible(loading_);
    content_->setVisible(!loading_);
    // While loading, the old tiles are just hidden; they are cleared on the refresh that follows
    // the answer.
    if (loading_) return;
    clearLayout(column_);
    // With no sessions a centred notice takes the whole column, and the stretches above and below
    // it keep it in the middle.
    if (sessions_.isEmpty()) {
        auto* block = new QWidget(content_);
        block->setObjectName(QStringLiteral("noSessions"));
        auto* col = new QVBoxLayout(block);
        ColumnSides::keep(block, Space::s12);
        col->addStretch(1);
        col->addWidget(new KitIconView(QStringLiteral("schedule"), 56, &AppTokens::muted, block), 0, Qt::AlignHCenter);
        auto* title = new KitText(QStringLiteral("No sessions scheduled"), [](const QObject* c) { return AppTokens::titleMd(c); }, block);
        title->setAlignment(Qt::AlignCenter);
        col->addWidget(title);
        auto* line = mutedCaption(QStringLiteral("Schedule daily tutor sessions and Duzeri will ping you at the right time."), block);
        line->setAlignment(Qt::AlignCenter);
        col->addWidget(line);
        col->addStretch(1);
        column_->addWidget(block, 1);
        return;
    }
    // Room under the last tile, so the floating button never covers it.
    const int clearOfButton = newSession_->sizeHint().height() + Space::s24;
    auto scroll = PageScroll::make(content_, QMargins(Space::s16, Space::s8, Space::s16, clearOfButton), Space::s8);
    for (const ScheduledSession& s : sessions_) scroll.column->addWidget(buildTile(s));
    // Takes up the height left over, so that a few tiles stay at the top instead of spreading out.
    scroll.column->addStretch(1);
    column_->addWidget(scroll.area, 1);
}

QWidget* ScheduledSessionsScreen::buildTile(const ScheduledSession& session) {
    const bool active = session.status == QLatin1String("active");
    auto* tile = new review_view_parts::TintPanel([active](const QObject* c) {
        QColor b = active ? AppTokens::accent(c) : AppTokens::border(c);
        // An active session is outlined in the accent at 30 percent opacity. TintPanel derives its
        // fill from the same colour.
        if (active) b.setAlphaF(0.3);
        return b;
    }, true, content_);
    tile->setObjectName(QStringLiteral("sessionTile"));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    const review_figures::SessionKind kind = review_figures::sessionKind(session.kind);
    auto* icon = new KitIconView(kind.icon, 24, active ? &AppTokens::accent : &AppTokens::muted, tile);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    // Without a topic the title is the kind's label alone, with no separator left hanging after
    // it.
    const QString title = session.topic.isEmpty() ? kind.label : kind.label + QStringLiteral(" · ") + session.topic;
    texts->addWidget(new KitText(title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c)); }, tile));
    // The first arg() fills %1 and %2 in one pass, so a percent sign in either text is not taken
    // for a placeholder. The second adds the length, for example "30 min".
    auto* when = mutedCaption(QStringLiteral("%1 · %2 · %3 min").arg(review_figures::daysText(session.daysOfWeek), session.timeOfDay).arg(session.estimatedMinutes), tile);
    when->setObjectName(QStringLiteral("sessionWhen"));
    texts->addWidget(when);
    row->addLayout(texts, 1);
    auto* toggle = new KitSwitch(tile);
    // Set before the signal is connected, so that building a tile cannot send a status change.
    toggle->setChecked(active);
    toggle->setAccessibleName(QStringLiteral("Active: ") + title);
    QPointer<ScheduledSessionsScreen> self(this);
    // The session is captured by value: the parameter refers into sessions_, which the next load
    // replaces. The same holds for the delete button below.
    connect(toggle, &KitSwitch::toggled, this, [self, session] {
        if (self) self->toggleStatus(session);
    });
    row->addWidget(toggle);
    auto* bin = new IconButton(QStringLiteral("delete_outline"), &AppTokens::muted, QStringLiteral("Cancel session"), tile);
    connect(bin, &IconButton::clicked, this, [self, session] {
        if (self) self->remove(session);
    });
    row->addWidget(bin);
    tile->setAccessibleName(title);
    return tile;
}
