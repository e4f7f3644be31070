/*
 * Builds the page where a user sets a daily card target and a reminder, saves them, replays the
 * tutorials and clears review cards. The form holds the values: the controls write into it, and
 * its changed signal comes back through formChanged, which updates the target figure and slider in
 * place or rebuilds the whole body. Nothing but the app bar and an empty body exists until the
 * first show, which finds the form, connects it, draws and then starts the load. Work that waits
 * runs as coroutine tasks that hold the page through a QPointer and check it again after each
 * wait, because the page can be closed meanwhile. The two dialogs hand their answers back through
 * Overlays::close.
 */
#include "app/modules/notes_library/view/srs_settings_screen.h"

#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/notes_library/store/notes_library_log.h"
#include "app/modules/notes_library/store/srs_settings_form.h"
#include "app/modules/notes_library/view/notes_tours.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/modules/notes_library/view/notes_view_parts.h"
#include "app/shell/overlays.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/status_strip.h"

namespace srs_settings_detail {

// The returned box belongs to the parent through Qt's ownership; the caller only has to place it
// in a layout.
QWidget* settingsSection(const QString& title, const QString& description, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(4, 12, 4, 4);
    column->setSpacing(2);
    column->addWidget(notes_view::text(title, &AppTokens::titleSm, &AppTokens::ink, box));
    column->addWidget(notes_view::text(description, &AppTokens::caption, &AppTokens::muted, box));
    return box;
}

// One tone colours both the text and the border. The dialogs pass an empty icon name, and the
// label doubles as the accessible name.
CustomButton* settingsButton(const QString& label, const QString& icon, ColorRole tone, std::function<void()> onTap,
                             QWidget* parent) {
    CustomButton::Props props;
    props.text = label;
    props.icon = icon;
    props.outlined = true;
    props.height = 42;
    props.textColor = tone;
    props.borderColor = tone;
    props.onTap = std::move(onTap);
    auto* button = new CustomButton(props, parent);
    button->setAccessibleName(label);
    return button;
}

// A confirmation with Cancel and one action; answers true only for the action.
class SrsConfirmDialog : public QWidget {
public:
    // The dialog does no work itself: both buttons close it with a bool, and confirmAndReset acts
    // on that answer. The danger flag changes only the action button's colour, not what it
    // answers.
    SrsConfirmDialog(const QString& title, const QString& message, const QString& action, bool danger) {
        setAccessibleName(title);
        setMinimumWidth(380);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(20, 20, 20, 16);
        column->setSpacing(12);
        column->addWidget(notes_view::text(title, &AppTokens::titleMd, &AppTokens::ink, this));
        column->addWidget(notes_view::text(message, &AppTokens::body, &AppTokens::ink2, this));
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        auto* cancel = settingsButton(QStringLiteral("Cancel"), QString(), &AppTokens::ink2, [this] { Overlays::close(this, false); }, this);
        auto* act = settingsButton(action, QString(), danger ? ColorRole(&AppTokens::danger) : ColorRole(&AppTokens::accent),
                                   [this] { Overlays::close(this, true); }, this);
        cancel->setMinimumWidth(110);
        act->setMinimumWidth(110);
        row->addWidget(cancel);
        row->addWidget(act);
        column->addLayout(row);
    }
};

// The reminder time picker: hours and minutes; OK answers "HH:MM".
class SrsTimeDialog : public QWidget {
public:
    // The caller passes the current reminder time as numbers and gets text back, so the form's own
    // timeText and timeParts define the format on both sides.
    SrsTimeDialog(int hour, int minute) {
        setAccessibleName(QStringLiteral("Reminder time"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(20, 20, 20, 16);
        column->setSpacing(12);
        column->addWidget(notes_view::text(QStringLiteral("Reminder time"), &AppTokens::titleMd, &AppTokens::ink, this));
        // A QTime outside 0..23 hours or 0..59 minutes is invalid, so both parts are clamped
        // first: 24 and 75 would open the editor at 23:59.
        auto* edit = new QTimeEdit(QTime(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59)), this);
        // HH without an AM/PM marker gives a 24-hour field with leading zeros, whatever the
        // locale's own time format is.
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
        edit->setAccessibleName(QStringLiteral("Time"));
        column->addWidget(edit);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(settingsButton(QStringLiteral("Cancel"), QString(), &AppTokens::ink2, [this] { Overlays::close(this); }, this));
        // The time is read when OK is tapped, not when the dialog is built. The captured editor is
        // a child of the same dialog as the button, so the two live equally long.
        row->addWidget(settingsButton(QStringLiteral("OK"), QString(), &AppTokens::accent, [this, edit] {
            Overlays::close(this, SrsSettingsForm::timeText(edit->time().hour(), edit->time().minute()));
        }, this));
        column->addLayout(row);
        edit->setFocus();
    }
};

// Only exactly 1 is singular; 0 and larger counts give "cards". It takes a qint64 because that is
// what clearing the stack returns.
QString cardWord(qint64 n) { return n == 1 ? QStringLiteral("card") : QStringLiteral("cards"); }

}  // namespace srs_settings_detail

using namespace srs_settings_detail;

// The form may be null, in which case the first show makes one from the app's services. A form
// passed in is not reparented here, so its owner stays responsible for it.
SrsSettingsScreen::SrsSettingsScreen(SrsSettingsForm* form, QWidget* parent) : QWidget(parent), form_(form) {
    setAccessibleName(QStringLiteral("Review Settings"));
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    root_->addWidget(notes_view::appBar(this, QStringLiteral("Review Settings"), QString(), {}));
    // An empty placeholder, so that redraw has a widget to replace the first time it runs.
    body_ = new QWidget(this);
    root_->addWidget(body_, 1);
}

SrsSettingsScreen::~SrsSettingsScreen() = default;

// The first show does the setup in a fixed order: get a form, connect it, draw, load, then
// schedule the tour.
void SrsSettingsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the page becomes visible again. Without this check a second
    // one would connect the form twice, so each change would be handled twice, and would start
    // another load.
    if (started_) return;
    started_ = true;
    if (!form_) {
        SrsService* srs = notes_view::srsFor(this);
        SrsDailyReminderService* reminder = notes_view::srsReminderFor(this);
        // Both services are needed to build a form. It is parented to the page and is destroyed
        // with it.
        if (srs && reminder) form_ = new SrsSettingsForm(SrsSettingsForm::fromServices(*srs, *reminder), this);
    }
    // Without a form buildBody gives the spinner, and there is nothing to connect, load or tour.
    if (!form_) return redraw();
    // Connected before the load starts, so that a change the load reports reaches formChanged and
    // can replace the spinner.
    connect(form_, &SrsSettingsForm::changed, this, &SrsSettingsScreen::formChanged);
    redraw();
    startTask(QStringLiteral("srs settings load"), form_->load());
    QPointer<SrsSettingsScreen> self(this);
    // The cards the tour points at exist only once the spinner has been replaced, so the tour is
    // tried after a delay. The page may have been closed or hidden by then, hence both checks.
    Clock::singleShot(16 + 1000, this, [self] {
        if (self && self->isVisible()) startTask(QStringLiteral("srs settings tour"), self->maybeRunSrsSettingsWalkthrough());
    });
}

// Asks the walkthrough service whether this page's tour is due and starts it only if the page is
// still on screen when the answer arrives.
QCoro::Task<void> SrsSettingsScreen::maybeRunSrsSettingsWalkthrough() {
    QPointer<SrsSettingsScreen> self(this);
    auto should = WalkthroughService::instance().shouldShow(notes_tours::settings().featureId());
    const bool show = co_await std::move(should);
    // The page may have been destroyed during the wait, so from here on only the coroutine's own
    // locals are used: self is tested before anything is reached through it.
    if (!show || !self || !self->isVisible()) co_return;
    // A tour is an extra: if starting it throws a std::exception, the failure is logged and the
    // settings page carries on. The wait above is outside this try.
    try {
        notes_tours::settings().startUnasked(self);
    } catch (const std::exception& e) {
        qCWarning(lcNotesLibrary).noquote() << QStringLiteral("[walkthrough] srs settings tour failed: ") + QString::fromUtf8(e.what());
    }
}

// The text depends on the count alone: 0 says nothing needed resetting, 1 gives "Reset 1 tutorial"
// and 3 gives "Reset 3 tutorials".
QString SrsSettingsScreen::replayMessage(int count) {
    if (count == 0) return QStringLiteral("Tutorials already at default — they'll show on next visit");
    return QStringLiteral("Reset %1 tutorial%2 — they'll replay on your next visit").arg(count).arg(count == 1 ? "" : "s");
}

void SrsSettingsScreen::replayTutorials() {
    Haptics::selection();
    // Clearing comes first because the number it returns chooses the message.
    const int count = WalkthroughService::instance().clearAll();
    AppFeedback::success(this, replayMessage(count));
}

// Swaps the body for one built from the form's present state. The shape is recorded alongside, so
// formChanged can later tell whether the drawn body still fits.
void SrsSettingsScreen::redraw() {
    // A change reported before the first show needs no drawing, since showEvent draws from the
    // form's state at that time.
    if (!started_) return;
    drawnShape_ = shapeOfForm();
    QWidget* next = buildBody();
    // replaceWidget hands back the old layout item, which the caller owns and must delete. That
    // frees only the item; the old body widget is still alive and is dealt with next.
    delete root_->replaceWidget(body_, next);
    // Deletion is deferred because a redraw can be set off by a control inside the old body, such
    // as the reminder switch. Deleting it at once would destroy the sender while its signal is
    // still being delivered.
    body_->deleteLater();
    body_ = next;
}

QWidget* SrsSettingsScreen::buildBody() {
    // Past this line the form is known to exist and to be loaded, which is why the card builders
    // read it without checking.
    if (!form_ || form_->loading()) return notes_view::spinnerBox(this);
    PageScroll scroll = PageScroll::make(this, QMargins(16, 4, 16, 24), 8);
    scroll.column->setAlignment(Qt::AlignTop);
    QWidget* b = scroll.body;
    scroll.column->addWidget(settingsSection(QStringLiteral("Daily target"),
                                             QStringLiteral("How many cards to review each day. Higher = better retention but longer "
                                                            "sessions. Min 10 to keep the spaced-repetition effect."), b));
    // Each rebuild creates new cards, so they are marked for the tour again here; marks left from
    // an earlier body would refer to widgets that are going away.
    const ScreenTour& tour = notes_tours::settings();
    QWidget* target = targetCard(b);
    tour.mark(QString::fromLatin1(notes_tours::kSettingsTarget), target);
    scroll.column->addWidget(target);
    scroll.column->addWidget(settingsSection(QStringLiteral("Reminder"), QStringLiteral("Daily push to keep your streak alive."), b));
    QWidget* reminder = reminderCard(b);
    tour.mark(QString::fromLatin1(notes_tours::kSettingsReminder), reminder);
    scroll.column->addWidget(reminder);
    CustomButton::Props props;
    props.text = QStringLiteral("Save changes");
    props.height = 48;
    props.backgroundColor = &AppTokens::accent;
    props.textColor = &AppTokens::onAccent;
    // The saving flag is part of shapeOfForm, so its start and end both lead to a rebuild, and
    // that is how the button enters and leaves its loading look.
    props.isLoading = form_->saving();
    props.onTap = [this] { save(); };
    auto* saveButton = new CustomButton(props, b);
    saveButton->setAccessibleName(props.text);
    saveButton->setObjectName(QStringLiteral("saveChanges"));
    scroll.column->addWidget(saveButton);
    scroll.column->addWidget(settingsSection(QStringLiteral("Tutorials"),
                                             QStringLiteral("Step-by-step walkthroughs of every feature. Replay them whenever you want — "
                                                            "handy after an update introduces new tools."), b));
    QWidget* tutorials = tutorialsCard(b);
    tour.mark(QString::fromLatin1(notes_tours::kSettingsTutorials), tutorials);
    scroll.column->addWidget(tutorials);
    scroll.column->addWidget(settingsSection(QStringLiteral("Danger zone"),
                                             QStringLiteral("Permanently remove cards from your review stack. This does NOT affect the "
                                                            "chapter content or your reading progress — only the spaced-repetition "
                                                            "queue."), b));
    QWidget* reset = resetCard(b);
    tour.mark(QString::fromLatin1(notes_tours::kSettingsReset), reset);
    scroll.column->addWidget(reset);
    scroll.column->addStretch(1);
    return scroll.area;
}

// [ 25 cards / day                    ]
// [ 10 ----o------------------- 100     ]  the slider's 18 steps of 5 cards
QWidget* SrsSettingsScreen::targetCard(QWidget* parent) {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 12);
    column->setSpacing(6);
    auto* figure = new QHBoxLayout;
    figure->setSpacing(8);
    // Kept in a member so that formChanged can rewrite the number without rebuilding the card.
    targetFigure_ = notes_view::text(QString::number(form_->dailyTarget()), &AppTokens::displayMd, &AppTokens::accent, card);
    figure->addWidget(targetFigure_, 0, Qt::AlignBottom);
    figure->addWidget(notes_view::text(QStringLiteral("cards / day"), &AppTokens::body, &AppTokens::muted, card), 1, Qt::AlignBottom);
    column->addLayout(figure);
    targetSlider_ = new QSlider(Qt::Horizontal, card);
    targetSlider_->setObjectName(QStringLiteral("targetSlider"));
    targetSlider_->setAccessibleName(QStringLiteral("Daily target"));
    // Positions 0..18 stand for 10..100 cards, so a drag or a key can only land on a step of 5.
    targetSlider_->setRange(0, (SrsSettingsForm::kMaxTarget - SrsSettingsForm::kMinTarget) / SrsSettingsForm::kTargetStep);
    targetSlider_->setSingleStep(1);
    // Qt's default page step is 10 positions, which here would jump 50 cards; 1 keeps Page Up,
    // Page Down and clicks on the groove to 5 cards.
    targetSlider_->setPageStep(1);
    // Takes focus by Tab as well as by click, so the target can be set from the keyboard.
    targetSlider_->setFocusPolicy(Qt::StrongFocus);
    // The position is set before the connection below is made, so building the card does not write
    // a target back into the form.
    showSliderTarget();
    connect(targetSlider_, &QSlider::valueChanged, this, [this](int position) {
        // Turns a position into cards: position 3 is 10 + 3 * 5 = 25. The form's changed signal
        // then brings the new figure back through formChanged.
        if (form_) form_->setDailyTarget(SrsSettingsForm::kMinTarget + position * SrsSettingsForm::kTargetStep);
    });
    column->addWidget(targetSlider_);
    auto* ends = new QHBoxLayout;
    ends->addWidget(notes_view::text(QString::number(SrsSettingsForm::kMinTarget), &AppTokens::caption, &AppTokens::muted, card));
    ends->addStretch(1);
    ends->addWidget(notes_view::text(QString::number(SrsSettingsForm::kMaxTarget), &AppTokens::caption, &AppTokens::muted, card));
    column->addLayout(ends);
    return card;
}

// Moves the slider to the form's target and refreshes its tooltip and accessible description; used
// both when the card is built and after each change in place.
void SrsSettingsScreen::showSliderTarget() {
    if (!targetSlider_ || !form_) return;
    // Without the blocker, setValue would emit valueChanged and the handler would write the
    // rounded position back into the form. The slider still repaints, as that does not depend on
    // the signal.
    const QSignalBlocker quiet(targetSlider_);
    // The reverse of the handler's sum: 25 cards give (25 - 10) / 5 = 3. Dividing as double and
    // rounding picks the nearest step, so 28 would give 3.6 and land on position 4, where integer
    // division would cut it to 3.
    targetSlider_->setValue(int(std::lround(double(form_->sliderTarget() - SrsSettingsForm::kMinTarget) / SrsSettingsForm::kTargetStep)));
    // The slider's value label: the target it stands for.
    const QString label = QString::number(form_->dailyTarget());
    targetSlider_->setToolTip(label);
    targetSlider_->setAccessibleDescription(label + QStringLiteral(" cards / day"));
}

// A move of the slider changes the figure and the slider only: rebuilding the page would take
// the slider away from under the pointer in the middle of a drag.
void SrsSettingsScreen::formChanged() {
    // The target is left out of the shape, so moving the slider leaves the shape equal and takes
    // this short path. A change of loading, saving or reminder state makes it differ and falls
    // through to the rebuild.
    if (targetFigure_ && targetSlider_ && drawnShape_ == shapeOfForm()) {
        targetFigure_->setText(QString::number(form_->dailyTarget()));
        showSliderTarget();
        return;
    }
    redraw();
}

// Joins the form values that decide what the body looks like, for example "0|0|1|08:30" when idle
// with the reminder on. If buildBody comes to draw another form value, it must be added here or
// updated in formChanged, or its changes will not show.
QString SrsSettingsScreen::shapeOfForm() const {
    if (!form_) return {};
    return QStringLiteral("%1|%2|%3|%4").arg(form_->loading()).arg(form_->saving()).arg(form_->reminderOn()).arg(form_->reminderTime());
}

QWidget* SrsSettingsScreen::reminderCard(QWidget* parent) {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->addWidget(notes_view::text(QStringLiteral("Daily reminder"), &AppTokens::titleSm, &AppTokens::ink, card));
    texts->addWidget(notes_view::text(form_->reminderOn() ? QStringLiteral("Notify me at ") + form_->reminderTime()
                                                          : QStringLiteral("Notifications off"),
                                      &AppTokens::caption, &AppTokens::muted, card));
    row->addLayout(texts, 1);
    auto* toggle = new KitSwitch(card);
    toggle->setAccessibleName(QStringLiteral("Daily reminder"));
    // Set before the signal is connected, so drawing the present state is not taken for a user's
    // tap.
    toggle->setChecked(form_->reminderOn());
    connect(toggle, &KitSwitch::toggled, this, [this](bool on) { form_->setReminderOn(on); });
    row->addWidget(toggle);
    column->addLayout(row);
    // With the reminder off the card ends here, without a time row. Switching it on changes the
    // shape, and the rebuild then adds the row.
    if (!form_->reminderOn()) return card;
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(new KitIconView(QStringLiteral("schedule"), 18, &AppTokens::muted, card));
    timeRow->addWidget(notes_view::text(QStringLiteral("Reminder time"), &AppTokens::body, &AppTokens::ink, card), 1);
    CustomButton::Props props;
    props.text = form_->reminderTime();
    props.height = 34;
    props.width = 90;
    props.textColor = &AppTokens::accent;
    props.onTap = [this] { pickTime(); };
    auto* time = new CustomButton(props, card);
    time->setAccessibleName(QStringLiteral("Reminder time ") + form_->reminderTime());
    time->setObjectName(QStringLiteral("reminderTime"));
    timeRow->addWidget(time);
    column->addLayout(timeRow);
    return card;
}

// Nothing on this card comes from the form. Its button only clears the seen state and starts no
// tour at once; a page's tour runs when that page next asks whether it is due.
QWidget* SrsSettingsScreen::tutorialsCard(QWidget* parent) {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, parent);
    card->setObjectName(QStringLiteral("tutorialsCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->addWidget(new KitIconView(QStringLiteral("school"), 20, &AppTokens::accent, card));
    head->addWidget(notes_view::text(QStringLiteral("Replay tutorials"), &AppTokens::titleSm, &AppTokens::ink, card), 1);
    column->addLayout(head);
    column->addWidget(notes_view::text(QStringLiteral("Reset every walkthrough's \"seen\" state. The next time you visit Notes home, the "
                                                      "PDF reader, or the Daily Review screen, the contextual tour will run again."),
                                       &AppTokens::caption, &AppTokens::ink2, card));
    auto* replay = settingsButton(QStringLiteral("Replay all tutorials"), QStringLiteral("replay"), &AppTokens::accent,
                                  [this] { replayTutorials(); }, card);
    replay->setObjectName(QStringLiteral("replayTutorials"));
    column->addWidget(replay);
    return card;
}

QWidget* SrsSettingsScreen::resetCard(QWidget* parent) {
    // A colour role is a function of the widget, so the derived border colour is given as a lambda
    // that works it out from the widget it receives.
    auto* card = new RoundedBox(&AppTokens::dangerSoft, [](const QObject* c) { return kit_color::at(AppTokens::danger(c), 0.3); }, 14, parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->addWidget(new KitIconView(QStringLiteral("delete_sweep"), 20, &AppTokens::danger, card));
    head->addWidget(notes_view::text(QStringLiteral("Reset review stack"), &AppTokens::titleSm, &AppTokens::danger, card), 1);
    column->addLayout(head);
    column->addWidget(notes_view::text(QStringLiteral("Removes ALL cards from your stack. Your reading progress, bookmarks, and notes are "
                                                      "kept; only spaced-repetition cards are cleared. You can re-add cards from any "
                                                      "chapter via the Recall sheet."),
                                       &AppTokens::caption, &AppTokens::ink2, card));
    // Both actions on this card go through confirmAndReset, so neither clears anything without a
    // confirmation; false means the whole stack and true only the stale cards.
    CustomButton* all = settingsButton(QStringLiteral("Reset all cards"), QStringLiteral("delete"), &AppTokens::danger,
                                       [this] { confirmAndReset(false); }, card);
    all->setObjectName(QStringLiteral("resetAll"));
    column->addWidget(all);
    // The softer option reads as an aside under the main action: a small muted text button.
    CustomButton::Props softer;
    softer.text = QStringLiteral("Or clear cards untouched for 30+ days");
    softer.icon = QStringLiteral("cleaning_services");
    softer.height = 32;
    softer.fontSize = 12;
    softer.textColor = &AppTokens::muted;
    softer.onTap = [this] { confirmAndReset(true); };
    auto* stale = new CustomButton(softer, card);
    stale->setAccessibleName(softer.text);
    stale->setObjectName(QStringLiteral("resetStale"));
    column->addWidget(stale, 0, Qt::AlignHCenter);
    return card;
}

void SrsSettingsScreen::save() {
    // A second tap while a save is running is dropped, so two saves started from this page do not
    // overlap.
    if (!form_ || form_->saving()) return;
    Haptics::selection();
    QPointer<SrsSettingsScreen> self(this);
    // The form is tracked apart from the page because a form passed in can outlive it. The task
    // needs the form to save, but the page only to show the result.
    QPointer<SrsSettingsForm> form(form_);
    // The captures live in the lambda object, not in the coroutine's frame, so the lambda is
    // handed over whole. Calling it here as a temporary would leave self and form dangling after
    // the first wait.
    startTask(QStringLiteral("srs settings save"), [self, form]() -> QCoro::Task<void> {
        if (!form) co_return;
        auto save = form->save();
        const SrsSettingsForm::SaveOutcome outcome = co_await std::move(save);
        // An empty message means there is nothing to tell the user, and if the page has closed
        // there is nowhere to show it.
        if (!self || outcome.message.isEmpty()) co_return;
        if (outcome.saved) AppFeedback::success(self, outcome.message);
        else AppFeedback::error(self, outcome.message);
    });
}

// Opens the picker at the form's present time and writes the choice back to the form. Storing it
// is left to Save changes.
void SrsSettingsScreen::pickTime() {
    const QPair<int, int> at = SrsSettingsForm::timeParts(form_->reminderTime());
    QPointer<SrsSettingsScreen> self(this);
    startTask(QStringLiteral("srs settings time"), [self, at]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto shown = Overlays::showDialog(self, new SrsTimeDialog(at.first, at.second));
        const QVariant picked = co_await std::move(shown);
        // Closing the picker without a choice gives an invalid QVariant, which leaves the reminder
        // time as it was. The form is checked again too, since the dialog may stay open for long.
        if (!self || !self->form_ || !picked.isValid()) co_return;
        const QPair<int, int> chosen = SrsSettingsForm::timeParts(picked.toString());
        // The new time is part of the shape, so the change the form reports redraws the card with
        // it.
        self->form_->setReminderTime(chosen.first, chosen.second);
    });
}

// Runs in three steps, each of which can end the task: ask, clear, then report how many cards
// went.
void SrsSettingsScreen::confirmAndReset(bool staleOnly) {
    Haptics::selection();
    QPointer<SrsSettingsScreen> self(this);
    startTask(QStringLiteral("srs settings reset"), [self, staleOnly]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto* dialog = staleOnly
                           ? new SrsConfirmDialog(QStringLiteral("Clear stale cards?"),
                                                  QStringLiteral("Removes cards you haven't touched in 30 days. Active cards stay."),
                                                  QStringLiteral("Clear stale"), false)
                           : new SrsConfirmDialog(QStringLiteral("Reset review stack?"),
                                                  QStringLiteral("All your spaced-repetition cards will be removed. This can't be "
                                                                 "undone.\n\nYou can rebuild the stack any time by tapping \"Add to "
                                                                 "Review Stack\" inside any Recall sheet."),
                                                  QStringLiteral("Reset all"), true);
        auto shown = Overlays::showDialog(self, dialog);
        const QVariant answer = co_await std::move(shown);
        // Only an explicit true goes on. Cancel answers false, and a dialog that closes with no
        // answer gives an invalid QVariant, which also reads as false.
        if (!self || !answer.toBool()) co_return;
        SrsService* srs = notes_view::srsFor(self);
        if (!srs) co_return;
        // The 30 days are repeated in the button's label and in the dialog's text, so a change to
        // one must be made in all three.
        auto clear = staleOnly ? srs->clearStack(30) : srs->clearStack();
        const qint64 removed = co_await std::move(clear);
        // If the page closed during the clearing, the cards are still removed and only the message
        // is dropped.
        if (!self) co_return;
        // A count of 0 uses the error style to show that nothing changed. Otherwise the count
        // picks the word: 1 gives "Removed 1 card" and 4 gives "Removed 4 cards".
        if (removed == 0) AppFeedback::error(self, staleOnly ? QStringLiteral("No stale cards to clear") : QStringLiteral("Nothing to remove"));
        else if (staleOnly) AppFeedback::success(self, QStringLiteral("Cleared %1 stale %2").arg(removed).arg(cardWord(removed)));
        else AppFeedback::success(self, QStringLiteral("Removed %1 %2").arg(removed).arg(cardWord(removed)));
    });
}

// Qt paints a parent before its children, so the scaffold ends up beneath the app bar and the
// body.
void SrsSettingsScreen::paintEvent(QPaintEvent*) { notes_view::paintScaffold(this); }
