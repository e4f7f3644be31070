/*
 * Draws one scheduled mock and keeps it current by working out a fresh state from the record, two
 * registration flags and the clock. The constructor, a new record, each show, the one-second tick
 * and both ends of a registration all lead to refresh(). That writes the state into widgets made
 * once, while the badge, buttons and result rows are replaced only when a stored key changes. Taps
 * go to the host through call() with the current record, except registering, which the card runs
 * itself as a coroutine.
 */
#include "app/modules/mock_catalogue/view/mock_schedule_card.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_catalogue/view/mock_tone_colors.h"
#include "app/modules/mock_catalogue/view/mock_view_parts.h"
#include "app/services/mock/mock_services.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

namespace {
namespace schedule_card_view {

using Row = ScheduleCardState::ResultRow;

// calendarCheck breaks out to the return below, which also covers a value outside the enum, so
// there is always a name to show. With no default case, compilers that check enum switches can
// point here when an icon is added.
QString timingIconName(ScheduleCardState::TimingIcon icon) {
    switch (icon) {
    case ScheduleCardState::TimingIcon::draft: return QStringLiteral("edit_note");
    case ScheduleCardState::TimingIcon::clock: return QStringLiteral("schedule");
    case ScheduleCardState::TimingIcon::bolt: return QStringLiteral("bolt");
    case ScheduleCardState::TimingIcon::hourglass: return QStringLiteral("hourglass_bottom");
    case ScheduleCardState::TimingIcon::trophy: return QStringLiteral("emoji_events");
    case ScheduleCardState::TimingIcon::archive: return QStringLiteral("inventory_2");
    case ScheduleCardState::TimingIcon::calendarCheck: break;
    }
    return QStringLiteral("event_available");
}

// Only rank and solutions swap their icon when locked; for the other kinds a lock shows through
// the muted colour that rebuildResults() picks.
QString rowIconName(const Row& row) {
    switch (row.kind) {
    case Row::Kind::score: return QStringLiteral("insights");
    case Row::Kind::rank: return row.locked ? QStringLiteral("lock_clock") : QStringLiteral("military_tech");
    case Row::Kind::solutions: return row.locked ? QStringLiteral("lock") : QStringLiteral("menu_book");
    case Row::Kind::discussions: break;
    }
    return QStringLiteral("forum");
}

// A full-width label with an icon (registration done, or nothing to register for).
QWidget* statusLabel(const QString& icon, const QString& text, mock_view_parts::ColorFor color, QWidget* parent) {
    // The fill is the text colour at 10 percent, so one colour function sets the whole label. It
    // is captured by value because the box and the text keep using it after this call returns.
    auto* box = new RoundedBox([color](const QObject* c) { return kit_color::at(color(c), 0.10); },
                               [](const QObject*) { return QColor(Qt::transparent); }, 12, parent);
    // Matches the 44 of the buttons, so the row does not become lower when a label takes the place
    // of a button.
    box->setMinimumHeight(44);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->addStretch();
    row->addWidget(new KitIconView(icon, 18, color, box));
    auto* label = new KitText(text, [color](const QObject* c) { return AppTokens::titleSm(c).withColor(color(c)); }, box);
    label->setSingleLine();
    row->addWidget(label);
    row->addStretch();
    box->setAccessibleName(text);
    return box;
}

// Parameters, not lambda captures: the coroutine outlives the lambda that would start it.
QCoro::Task<void> sendRegistration(MockScheduleService* service, QString id, std::function<void(bool)> done) {
    // The service is touched only here, before the first suspension. The task and the id live in
    // the coroutine frame, so both last until the answer is in.
    auto sent = service->registerFor(id);
    const bool ok = co_await std::move(sent);
    // By now the widget that asked may be gone; checking for that is up to the callback.
    done(ok);
}

}  // namespace schedule_card_view
}  // namespace

using namespace schedule_card_view;

// registeredHere_ reads the member schedule_, not the parameter, which has been moved from by
// then. That works because the class declares schedule_ first and members are initialised in
// declaration order.
MockScheduleCard::MockScheduleCard(MockScheduleData schedule, Actions actions, MockScheduleService* service, QWidget* parent)
    : QWidget(parent), schedule_(std::move(schedule)), actions_(std::move(actions)), service_(service),
      registeredHere_(schedule_.isRegistered) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    // cardFrame hands back the frame's inner column through its second argument; the rows below go
    // into that, and only the frame goes into the outer layout.
    auto* card = cardFrame(this, &column, Space::s12);
    outer->addWidget(card);

    // Header: overline and title, the status badge on the right.
    auto* header = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->setSpacing(Space::s2);
    overline_ = new KitText({}, &AppTokens::overline, card);
    overline_->setSingleLine();
    title_ = new KitText({}, &AppTokens::titleMd, card);
    title_->setMaxLines(2);
    names->addWidget(overline_);
    names->addWidget(title_);
    header->addLayout(names, 1);
    // A holder of its own lets refresh() swap the pill without touching the header. refresh()
    // casts its layout to QHBoxLayout, so the type here must match.
    badgeBox_ = new QWidget(card);
    auto* badgeRow = new QHBoxLayout(badgeBox_);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    header->addWidget(badgeBox_, 0, Qt::AlignTop);
    column->addLayout(header);

    // Timing block: icon, headline and sub-line, then the meta line.
    auto* timing = new QHBoxLayout;
    timing->setSpacing(Space::s12);
    timingIcon_ = new KitIconView(QStringLiteral("schedule"), 22, &AppTokens::accent, card);
    timing->addWidget(timingIcon_, 0, Qt::AlignTop);
    auto* times = new QVBoxLayout;
    times->setSpacing(Space::s2);
    headline_ = new KitText({}, &AppTokens::titleSm, card);
    headline_->setObjectName(QStringLiteral("headline"));
    subline_ = new KitText({}, &AppTokens::caption, card);
    meta_ = new KitText({}, &AppTokens::caption, card);
    meta_->setObjectName(QStringLiteral("meta"));
    times->addWidget(headline_);
    times->addWidget(subline_);
    times->addWidget(meta_);
    timing->addLayout(times, 1);
    column->addLayout(timing);

    // Starts empty and is filled by rebuildActions(), which casts the layout to QHBoxLayout;
    // rebuildResults() does the same with the QVBoxLayout of results_. Changing either layout type
    // means changing its cast too.
    actionArea_ = new QWidget(card);
    new QHBoxLayout(actionArea_);
    actionArea_->layout()->setContentsMargins(0, 0, 0, 0);
    actionArea_->layout()->setSpacing(Space::s8);
    column->addWidget(actionArea_);
    results_ = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, card);
    auto* resultColumn = new QVBoxLayout(results_);
    resultColumn->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    resultColumn->setSpacing(Space::s8);
    column->addWidget(results_);
    // Has to come last, as it writes to the widgets made above, which carry no text until now.
    refresh();
}

// Leaves the rebuild keys as they are, so a record that changes only the headline updates that
// text and keeps the buttons in place.
void MockScheduleCard::setSchedule(const MockScheduleData& schedule) {
    schedule_ = schedule;
    refresh();
}

// A hidden card skips its refreshes, so this one brings it up to date at once instead of up to a
// second later. ticking_ is never reset: hiding and showing again must not start a second chain
// beside the running one, which would double the refreshes.
void MockScheduleCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
    if (ticking_) return;
    ticking_ = true;
    Clock::singleShot(1000, this, [this] { tick(); });
}

// Every second while the card lives; a hidden card skips the rebuild, not the schedule.
void MockScheduleCard::tick() {
    if (isVisible()) refresh();
    Clock::singleShot(1000, this, [this] { tick(); });
}

void MockScheduleCard::refresh() {
    // The state comes from the current time, not from counting ticks, so late or skipped ticks add
    // up to no error: after 40 hidden seconds the next refresh is right again.
    state_ = ScheduleCardState::of(schedule_, registeredHere_, registering_, Clock::now());
    overline_->setText(state_.overline);
    // The style function outlives this call, so it holds a copy of the tone; state_ is replaced by
    // the next refresh.
    overline_->setStyleFor([tone = state_.tone](const QObject* c) { return AppTokens::overline(c).withColor(mock_tone_colors::of(tone, c)); });
    overline_->setVisible(!state_.overline.isEmpty());
    title_->setText(state_.title);
    auto* badgeRow = static_cast<QHBoxLayout*>(badgeBox_->layout());
    // A badge "Live" with tone value 2 gives the key "Live2". On the first run the property is
    // unset and reads as an empty string, while the key ends in a number, so the first pill is
    // always built.
    const QString badgeKey = state_.badge + QString::number(int(state_.tone));
    if (badgeBox_->property("key").toString() != badgeKey) {
        clearLayout(badgeRow);
        QWidget* pill = mock_view_parts::tonePill(state_.badge, state_.tone, badgeBox_);
        pill->setAccessibleName(QStringLiteral("Status: ") + state_.badge);
        badgeRow->addWidget(pill);
        badgeBox_->setProperty("key", badgeKey);
    }
    timingIcon_->setName(timingIconName(state_.timingIcon));
    timingIcon_->setColor(mock_view_parts::tokenOf(state_.tone));
    headline_->setText(state_.headline);
    subline_->setText(state_.subline);
    subline_->setVisible(!state_.subline.isEmpty());
    meta_->setText(state_.meta);
    meta_->setVisible(!state_.meta.isEmpty());
    rebuildActions();
    rebuildResults();
}

// Rebuilt only when what it shows changes, so the ticking never steals the keyboard focus.
void MockScheduleCard::rebuildActions() {
    // Action value 3, label "Register", enabled and tone value 1 give "3|Register|1|1". The
    // separators keep the key from being empty, so it differs from the initial actionsKey_ and the
    // first call always builds. Anything further the buttons come to show must join the key, or
    // its changes would not appear.
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(int(state_.action)).arg(state_.actionLabel).arg(state_.actionEnabled).arg(int(state_.tone));
    if (key == actionsKey_) return;
    actionsKey_ = key;
    auto* row = static_cast<QHBoxLayout*>(actionArea_->layout());
    clearLayout(row);
    const MockTone tone = state_.tone;
    auto primary = [this, tone](const QString& text, const QString& icon, std::function<void()> onTap) {
        CustomButton::Props props;
        props.text = text;
        props.icon = icon;
        props.height = 44;
        props.onTap = std::move(onTap);
        props.backgroundColor = mock_tone_colors::role(tone);
        props.textColor = kit_color::fixed(Qt::white);
        return new CustomButton(props, actionArea_);
    };
    // A closed sitting says why on the quiet second surface in the muted colour: the kit's own
    // grey for a button with nothing to do is the muted colour itself and would hide the reason.
    auto locked = [this](const QString& text) {
        CustomButton::Props props;
        props.text = text;
        props.icon = QStringLiteral("lock");
        props.height = 44;
        props.inactiveFill = &AppTokens::surface2;
        props.textColor = &AppTokens::muted;
        return new CustomButton(props, actionArea_);
    };
    // The tap handlers capture the card and read actions_ and schedule_ when tapped, so buttons
    // that were kept still act on the newest record.
    switch (state_.action) {
    case ScheduleCardState::Action::none: break;
    case ScheduleCardState::Action::saveTheDate:
        row->addWidget(statusLabel(QStringLiteral("event"), state_.actionLabel, &AppTokens::accent, actionArea_));
        break;
    case ScheduleCardState::Action::registered:
        row->addWidget(statusLabel(QStringLiteral("check_circle"), state_.actionLabel, &AppTokens::success, actionArea_));
        break;
    case ScheduleCardState::Action::registerButton:
        // When the state disables registration the button stays with its label but gets an empty
        // function, so a tap has nothing to run.
        row->addWidget(primary(state_.actionLabel, QStringLiteral("how_to_reg"),
                               state_.actionEnabled ? std::function<void()>([this] { registerHere(); }) : std::function<void()>()));
        break;
    case ScheduleCardState::Action::start:
        row->addWidget(primary(state_.actionLabel, QStringLiteral("play_arrow"), [this] { call(actions_.onStart); }));
        break;
    case ScheduleCardState::Action::locked: row->addWidget(locked(state_.actionLabel)); break;
    case ScheduleCardState::Action::resultsOrRetake: {
        row->addWidget(primary(QStringLiteral("View results"), QStringLiteral("emoji_events"), [this] { call(actions_.onViewResults); }), 1);
        // The second half either gives the reason on a locked button or offers the retake, which
        // runs onStart, the same host action as a first start. Both halves have stretch 1 and
        // share the width.
        if (!state_.actionEnabled) {
            row->addWidget(locked(state_.actionLabel), 1);
            break;
        }
        CustomButton::Props props;
        props.text = state_.actionLabel;
        props.icon = QStringLiteral("replay");
        props.outlined = true;
        props.height = 44;
        props.textColor = mock_tone_colors::role(tone);
        props.borderColor = mock_tone_colors::role(tone);
        props.onTap = [this] { call(actions_.onStart); };
        row->addWidget(new CustomButton(props, actionArea_), 1);
        break;
    }
    case ScheduleCardState::Action::results: {
        row->addWidget(primary(QStringLiteral("View results"), QStringLiteral("emoji_events"), [this] { call(actions_.onViewResults); }), 1);
        CustomButton::Props props;
        props.text = QStringLiteral("Leaderboard");
        props.icon = QStringLiteral("leaderboard");
        props.outlined = true;
        props.height = 44;
        props.textColor = mock_tone_colors::role(tone);
        props.borderColor = mock_tone_colors::role(tone);
        props.onTap = [this] { call(actions_.onOpenLeaderboard); };
        row->addWidget(new CustomButton(props, actionArea_), 1);
        break;
    }
    }
    // Qt layouts skip hidden widgets, so without an action the gap around this row goes as well.
    actionArea_->setVisible(state_.action != ScheduleCardState::Action::none);
}

void MockScheduleCard::rebuildResults() {
    // Rows "Score" with "72" and "Rank" with "5" give "Score|72;Rank|5;". No rows give an empty
    // key, equal to the initial resultsKey_, so a card without results returns early with nothing
    // built.
    QString key;
    for (const Row& r : state_.resultRows) key += r.title + QLatin1Char('|') + r.caption + QLatin1Char(';');
    // Set before the early return, because showResults is not part of the key and can change while
    // the rows stay the same.
    results_->setVisible(state_.showResults && !state_.resultRows.isEmpty());
    if (key == resultsKey_) return;
    resultsKey_ = key;
    auto* column = static_cast<QVBoxLayout*>(results_->layout());
    clearLayout(column);
    for (const Row& r : state_.resultRows) {
        // The handlers capture the card and not r, which refers into state_.resultRows and does
        // not survive the next refresh. A row that opens nothing passes an empty function and so
        // takes no keyboard focus.
        std::function<void()> onTap;
        if (r.opens == Row::Opens::solutions) onTap = [this] { call(actions_.onOpenSolutions); };
        if (r.opens == Row::Opens::discussions) onTap = [this] { call(actions_.onOpenDiscussions); };
        auto* rowView = new TappableRow(r.title, r.opens == Row::Opens::nothing ? std::function<void()>() : onTap, results_);
        rowView->setAccessibleDescription(r.caption);
        // A button sizes itself by its own hint, not its layout's: keep room for both lines.
        rowView->setMinimumHeight(48);
        auto* line = new QHBoxLayout(rowView);
        line->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
        line->setSpacing(Space::s12);
        const mock_view_parts::ColorFor iconColor = r.locked ? &AppTokens::muted : &AppTokens::accent;
        line->addWidget(new KitIconView(rowIconName(r), 20, iconColor, rowView));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        // Copies the flag, as the style function is used after r is gone.
        auto* title = new KitText(r.title, [locked = r.locked](const QObject* c) {
            return locked ? AppTokens::titleSm(c).withColor(AppTokens::muted(c)) : AppTokens::titleSm(c);
        }, rowView);
        auto* caption = new KitText(r.caption, &AppTokens::caption, rowView);
        texts->addWidget(title);
        texts->addWidget(caption);
        line->addLayout(texts, 1);
        if (r.opens != Row::Opens::nothing) line->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, rowView));
        column->addWidget(rowView);
    }
}

// The host gets a reference to the card's own record, which setSchedule() overwrites, so a handler
// that needs it for longer should copy it. The check matters because calling an empty
// std::function throws.
void MockScheduleCard::call(const Action& action) {
    if (action) action(schedule_);
}

void MockScheduleCard::registerHere() {
    // One request at a time: a second tap before the answer is ignored.
    if (registering_) return;
    MockScheduleService* service = service_;
    if (!service) {
        AppScope* scope = AppScope::of(this);
        MockServices* services = scope ? scope->get<MockServices>() : nullptr;
        service = services ? &services->schedule() : nullptr;
    }
    // Leaves before registering_ is set, so a card that finds no service does not get stuck in the
    // registering state.
    if (!service) return;
    // Set before refresh(), which passes the flag into the state, so the card shows the request as
    // soon as it is made.
    registering_ = true;
    refresh();
    // The card may be destroyed while the request runs; the QPointer then turns null and the
    // callback stops at its first line.
    QPointer<MockScheduleCard> self(this);
    const QString id = schedule_.id;
    startTask(QStringLiteral("mock registration"), sendRegistration(service, id, [self](bool ok) {
                  if (!self) return;
                  // Cleared on success and failure alike, so a failed attempt can be repeated.
                  // registeredHere_ changes only on success, and both are set before the refresh
                  // that shows them.
                  self->registering_ = false;
                  if (ok) self->registeredHere_ = true;
                  self->refresh();
                  // The callback is a plain function and cannot await, so the message runs as a
                  // task of its own.
                  startTask(QStringLiteral("mock registration message"),
                            BottomToast::showSnackBar(self, ok ? QStringLiteral("Registered for this mock") : QStringLiteral("Could not register — try again"),
                                                      ok ? AppTokens::success(self) : AppTokens::danger(self), 4000));
              }));
}
