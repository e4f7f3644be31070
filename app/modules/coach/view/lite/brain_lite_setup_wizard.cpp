/*
 * Draws a setup sheet one step at a time from a single draft and hands that draft to the service
 * at the end. The controls of a step write to draft_ and mostly call rebuild() afterwards, which
 * refreshes the header and buttons, empties the content area and has buildStep() fill it again.
 * The hours slider and the speciality box change the draft without a rebuild. next() and back()
 * move the step index; on the last step next() starts save(), whose outcome closes the sheet and
 * reaches the caller through show().
 */
#include "app/modules/coach/view/lite/brain_lite_setup_wizard.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QSlider>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/cross_fade_cover.h"
#include "app/widgets/date_picker_dialog.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/time_picker_dialog.h"
#include "app/helpers/wording.h"

using namespace coach_parts;
using Kind = sheet_parts::CtaButton::Kind;
namespace lf = lite_format;

namespace {
KitText* title(const QString& t, QWidget* p) { return styledText(t, &AppTokens::titleMd, p, 800); }
KitText* line(const QString& t, QWidget* p) { return new KitText(t, &AppTokens::body, p); }
QString sliderHoursText(double hours) { return QString::number(hours, 'f', 1) + QStringLiteral(" h"); }
KitText* caption(const QString& t, QWidget* p) { return styledText(t, &AppTokens::caption, p, 700); }
}  // namespace

BrainLiteSetupWizard::BrainLiteSetupWizard(BrainService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("liteSetupWizard"));
    setAccessibleName(QStringLiteral("Set up Vidir Lite"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 12, 20, 20);
    col->setSpacing(12);
    col->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    auto* head = row(Space::s8);
    stepText_ = styledText(QString(), &AppTokens::caption, this, 700);
    stepText_->setObjectName(QStringLiteral("liteWizardStep"));
    head->addWidget(stepText_, 1);
    backButton_ = new sheet_parts::CtaButton(Kind::link, QStringLiteral("Back"), QString(), [this] { back(); }, 32, this);
    backButton_->setObjectName(QStringLiteral("liteWizardBack"));
    backButton_->setAccessibleName(QStringLiteral("Back"));
    head->addWidget(backButton_);
    col->addLayout(head);
    // The step's widgets get a host of their own so that a rebuild can empty it, and the
    // cross-fade can cover it, while the header and the Next button stay in place.
    contentHost_ = new QWidget(this);
    contentHost_->setObjectName(QStringLiteral("liteWizardContent"));
    content_ = new QVBoxLayout(contentHost_);
    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(10);
    col->addWidget(contentHost_);
    main_ = new sheet_parts::CtaButton(Kind::accent, QStringLiteral("Next"), QString(), [this] { next(); }, 46, this);
    main_->setObjectName(QStringLiteral("liteWizardNext"));
    col->addWidget(main_);
    sheet_parts::keepCentred(this, 620);
    // Has to come last: rebuild() uses stepText_, backButton_, main_, contentHost_ and content_
    // without checking them for null.
    rebuild();
}

void BrainLiteSetupWizard::keyPressEvent(QKeyEvent* event) {
    // The sheet cannot be dismissed: Escape goes back a step instead of closing it.
    if (event->key() == Qt::Key_Escape) return back();
    QWidget::keyPressEvent(event);
}

// Waits until the sheet has closed and turns its QVariant result into three outcomes. save()
// closes with a bool, which gives true or false; a sheet that closed without a value gives an
// invalid QVariant and so nullopt. Callers have to keep false and nullopt apart, since false means
// that a save was tried.
QCoro::Task<std::optional<bool>> BrainLiteSetupWizard::show(QWidget* context, BrainService* service) {
    auto shown = kit_host::showSheet(context, new BrainLiteSetupWizard(service), false);
    const QVariant result = co_await std::move(shown);
    if (!result.isValid()) co_return std::nullopt;
    co_return result.toBool();
}

void BrainLiteSetupWizard::back() {
    // Stops the step from going below 0, which matters because Escape also lands here when the
    // Back button is hidden. During a save the step is frozen as well.
    if (draft_.step == 0 || saving_) return;
    --draft_.step;
    rebuild();
}

void BrainLiteSetupWizard::next() {
    // Repeats the condition that rebuild() uses to activate the button, because this method is
    // public and can be called without it.
    if (saving_ || !draft_.canAdvance()) return;
    if (draft_.step < LiteSetupDraft::kSteps - 1) {
        ++draft_.step;
        return rebuild();
    }
    // A QCoro task runs at once up to its first suspension, so saving_ is already set when this
    // call returns and a second tap on the button is refused.
    startTask(QStringLiteral("lite setup save"), save());
}

QCoro::Task<void> BrainLiteSetupWizard::save() {
    saving_ = true;
    // Redraws with saving_ set, so the button reads "Saving…" and is inactive before the request
    // goes out.
    rebuild();
    // The wizard can be destroyed while the coroutine is suspended. After the co_await only this
    // guarded pointer may be used, not a member, until it has been checked.
    QPointer<BrainLiteSetupWizard> self(this);
    bool ok = false;
    // With no service, ok stays false and the sheet closes just as it does after a refused save.
    if (service_) {
        auto call = service_->saveLiteSetup(draft_.toSetup());
        ok = co_await std::move(call);
    }
    // The sheet ends with the save either way; saving stays set, as nothing follows on it.
    if (self) kit_host::close(self, ok);
}

// Builds one selectable chip. The tap runs pick first, so the rebuild that follows already draws
// the new choice. The name must be the same whether the chip is on or off and differ from its
// neighbours' names, because rebuild() finds the chip again by it to give the focus back.
QWidget* BrainLiteSetupWizard::choice(const QString& label, bool on, std::function<void()> pick, const QString& name) {
    auto* b = new sheet_parts::CtaButton(on ? Kind::accent : Kind::ghost, label, on ? QStringLiteral("check") : QString(),
                                         [this, pick] { pick(); rebuild(); }, 38, this);
    b->setObjectName(name);
    b->setAccessibleName(label + (on ? QStringLiteral(", selected") : QString()));
    // Reserves room for the label plus padding, and 24 px more for the check icon of a selected
    // chip: a label 70 px wide gives a minimum of 110 px when off and 134 px when on.
    b->setMinimumWidth(QFontMetrics(sheet_parts::weighted(AppTokens::body(b)).font).horizontalAdvance(label) + (on ? 64 : 40));
    return b;
}

// Brings the whole sheet in line with draft_ and saving_. It can be called at any time after
// construction, and code that changes the draft from outside through draft() has to call it for
// the change to show.
void BrainLiteSetupWizard::rebuild() {
    // The step counts from 0 in the draft and from 1 on screen, so step 2 reads as 3.
    stepText_->setText(QStringLiteral("Set up Vidir Lite \u00b7 %1 of %2").arg(draft_.step + 1).arg(LiteSetupDraft::kSteps));
    backButton_->setVisible(draft_.step > 0);
    main_->setLabel(saving_ ? QStringLiteral("Saving\u2026") : draft_.step == LiteSetupDraft::kSteps - 1 ? QStringLiteral("Finish setup") : QStringLiteral("Next"));
    main_->setAccessibleName(main_->label());
    main_->setActive(draft_.canAdvance() && !saving_);
    // Remembers the focused control by object name, since clearing the content replaces the widget
    // itself. Without this, a keyboard user would lose their place after each chip picked.
    QWidget* focused = focusWidget();
    const QString focusName = focused && isAncestorOf(focused) ? focused->objectName() : QString();
    // A new step comes in as a 200-ms cross-fade from the one before; a redraw of the same
    // step (a chip picked) changes at once.
    const bool stepChanged = shownStep_ >= 0 && shownStep_ != draft_.step;
    // The picture has to be taken before clearLayout(), while the old step is still on display. On
    // the first build shownStep_ is -1, so there is nothing to fade from and no picture is taken.
    const QPixmap before = stepChanged ? CrossFadeCover::picture(contentHost_) : QPixmap();
    shownStep_ = draft_.step;
    clearLayout(content_);
    buildStep();
    if (stepChanged) CrossFadeCover::start(contentHost_, before, 200, QEasingCurve::InOutQuad);
    // Gives the focus to the new widget with the remembered name. The old one may still be among
    // the children at this point, so it is skipped, as are hidden widgets. When the new step has
    // no control of that name, the focus is left alone. An empty name must not get this far,
    // because findChildren() would then match by type alone.
    if (!focusName.isEmpty())
        for (QWidget* w : findChildren<QWidget*>(focusName))
            if (w != focused && !w->isHidden()) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
}

// Appends the widgets of the current step to content_, which the caller has to have emptied first.
// Callbacks go through draft_ and copy their loop values, because they run long after this method
// has returned and its locals are gone.
void BrainLiteSetupWizard::buildStep() {
    LiteSetupDraft& d = draft_;
    // Wraps chips in a holder with a flowing layout. choice() creates them as children of the
    // wizard, so they are moved to the holder here, and the holder then goes into content_ as a
    // single item.
    const auto flow = [this](const QList<QWidget*>& items) {
        auto* holder = new QWidget(this);
        auto* f = new ChipFlowLayout(holder, 8);
        for (QWidget* w : items) {
            w->setParent(holder);
            f->addWidget(w);
        }
        content_->addWidget(holder);
    };
    switch (d.step) {
        case 0: {
            content_->addWidget(title(QStringLiteral("Which exam?"), this));
            content_->addWidget(line(QStringLiteral("Vidir will tailor your plan to the exam pattern."), this));
            for (const LiteSetupDraft::Exam& e : LiteSetupDraft::exams()) {
                const bool on = d.examType == e.type;
                auto* t = new Tile(on ? ColorRole(&AppTokens::accentSoft) : ColorRole(&AppTokens::surface2), on ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::border), 12, this);
                t->setObjectName(QStringLiteral("liteExam_") + e.type);
                auto* r = row(Space::s8);
                auto* texts = new QVBoxLayout;
                texts->setSpacing(2);
                texts->addWidget(styledText(e.title, &AppTokens::body, t, 700, &AppTokens::ink));
                texts->addWidget(mutedCaption(e.subtitle, t));
                r->addLayout(texts, 1);
                if (on) r->addWidget(new KitIconView(QStringLiteral("check_circle"), 20, &AppTokens::accent, t));
                t->body()->addLayout(r);
                t->setAccessibleName(e.title + (on ? QStringLiteral(", selected") : QString()));
                const QString type = e.type;
                // The tap works on a copy of the type, as the loop's reference to the exam entry
                // does not outlast the loop.
                t->setOnTap([this, type] { draft_.examType = type; rebuild(); });
                content_->addWidget(t);
            }
            break;
        }
        case 1: {
            content_->addWidget(title(QStringLiteral("Which subject?"), this));
            content_->addWidget(line(QStringLiteral("Vidir uses your subject to bias topic weightings."), this));
            QList<QWidget*> chips;
            // The key is copied into each callback by an init-capture. Picking a subject rebuilds
            // the step, which also refills the speciality list below from the new subject.
            for (const auto& [label, key] : LiteSetupDraft::subjects())
                chips << choice(label, d.subject == key, [this, key = key] { draft_.chooseSubject(key); }, QStringLiteral("liteSubject_") + key);
            flow(chips);
            content_->addWidget(caption(QStringLiteral("Target speciality (optional)"), this));
            content_->addWidget(line(QStringLiteral("If you know the SS branch you're aiming at, pick it. Otherwise, skip."), this));
            auto* box = new QComboBox(this);
            box->setObjectName(QStringLiteral("liteSpeciality"));
            box->setAccessibleName(QStringLiteral("Pick a speciality (optional)"));
            box->setPlaceholderText(QStringLiteral("Pick a speciality (optional)"));
            box->addItem(QStringLiteral("No preference"));
            box->addItems(LiteSetupDraft::specialities(d.subject));
            // With no speciality in the draft the index is -1 and the placeholder shows. A stored
            // text that is not in this subject's list ends the same way, because findText()
            // returns -1 for it.
            box->setCurrentIndex(d.targetSpeciality ? box->findText(*d.targetSpeciality) : -1);
            // The activated signal comes from a user's choice, not from the setCurrentIndex()
            // above, so building the step does not write to the draft.
            connect(box, &QComboBox::activated, this, [this, box](int i) {
                // Row 0 is "No preference" and clears the choice; the specialities start at row 1
                // and are stored by their text.
                if (i <= 0) draft_.targetSpeciality.reset();
                else draft_.targetSpeciality = box->itemText(i);
            });
            content_->addWidget(box);
            break;
        }
        case 2: {
            content_->addWidget(title(QStringLiteral("When is your exam?"), this));
            content_->addWidget(line(QStringLiteral("Pick the exam date so Vidir can pace your study plan."), this));
            auto* panel = flatCard(this);
            panel->body()->addWidget(caption(QStringLiteral("Exam date"), panel));
            auto* value = styledText(d.examDate ? lf::dateText(*d.examDate) : QStringLiteral("Tap to pick"), &AppTokens::titleSm, panel, 800);
            value->setObjectName(QStringLiteral("liteExamDate"));
            panel->body()->addWidget(value);
            if (d.examDate) {
                const qint64 days = lf::daysUntil(*d.examDate, Clock::now());
                auto* until = mutedCaption(QStringLiteral("%1 days from today \u00b7 ").arg(days) + lf::phaseOf(days), panel);
                until->setObjectName(QStringLiteral("liteExamDays"));
                panel->body()->addWidget(until);
            }
            content_->addWidget(panel);
            auto* pick = new sheet_parts::CtaButton(Kind::outline, QStringLiteral("Pick exam date"), QStringLiteral("calendar_month"), [this] {
                // Today is read once, so the suggested date and both limits rest on the same day
                // even around midnight. With no date yet the picker opens 90 days ahead: on 1
                // March it suggests 30 May.
                const QDate today = Clock::now().date();
                DatePickerDialog::Options options{QStringLiteral("Exam date"), draft_.examDate.value_or(today.addDays(90)),
                                                  LiteSetupDraft::earliestDate(today), LiteSetupDraft::latestDate(today)};
                QPointer<BrainLiteSetupWizard> self(this);
                DatePickerDialog::pickThen(this, options, [self](QDate picked) {
                    // The answer arrives later, when the wizard may already be gone, so the
                    // callback holds a QPointer instead of this.
                    if (!self) return;
                    self->draft_.examDate = picked;
                    self->rebuild();
                });
            }, 44, this);
            pick->setObjectName(QStringLiteral("litePickDate"));
            pick->setAccessibleName(QStringLiteral("Pick exam date"));
            content_->addWidget(pick);
            break;
        }
        case 3: {
            content_->addWidget(title(QStringLiteral("How much can you study?"), this));
            content_->addWidget(line(QStringLiteral("Vidir caps daily plans to fit your bandwidth."), this));
            auto* hours = styledText(lf::hoursText(d.dailyHours), &AppTokens::titleLg, this, 800);
            hours->setObjectName(QStringLiteral("liteHours"));
            content_->addWidget(hours);
            auto* slider = new QSlider(Qt::Horizontal, this);
            slider->setObjectName(QStringLiteral("liteHoursSlider"));
            slider->setAccessibleName(QStringLiteral("Daily hours"));
            // The slider counts in half hours because QSlider holds whole numbers: 2 to 24 stands
            // for 1 to 12 hours, and 3.5 hours sits at position 7. Range and value are set before
            // the signal is connected, so building the step leaves dailyHours untouched.
            slider->setRange(2, 24);  // half hours
            slider->setValue(int(std::lround(d.dailyHours * 2)));
            // The slider's value label: the hours with one decimal ("4.0 h").
            auto* label = styledText(sliderHoursText(d.dailyHours), &AppTokens::caption, this, 800, &AppTokens::accent);
            label->setObjectName(QStringLiteral("liteHoursSliderLabel"));
            // Updates the two texts in place. A rebuild here would replace the slider while it is
            // being dragged.
            connect(slider, &QSlider::valueChanged, this, [this, hours, label, slider](int v) {
                draft_.dailyHours = v / 2.0;
                hours->setText(lf::hoursText(draft_.dailyHours));
                label->setText(sliderHoursText(draft_.dailyHours));
                slider->setAccessibleDescription(label->text());
            });
            slider->setAccessibleDescription(label->text());
            auto* sliderRow = row(Space::s8);
            sliderRow->addWidget(slider, 1);
            sliderRow->addWidget(label);
            content_->addLayout(sliderRow);
            content_->addWidget(caption(QStringLiteral("Study days per week"), this));
            QList<QWidget*> chips;
            // These chips rebuild the whole step, slider included. The hours survive because the
            // new slider starts from draft_.dailyHours.
            for (int n = 3; n <= 7; ++n)
                chips << choice(Wording::count(n, QStringLiteral("day")), d.studyDaysPerWeek == n, [this, n] { draft_.studyDaysPerWeek = n; }, QStringLiteral("liteDays%1").arg(n));
            flow(chips);
            break;
        }
        case 4: {
            content_->addWidget(title(QStringLiteral("How long is one focus block?"), this));
            content_->addWidget(line(QStringLiteral("Vidir slices your daily hours into blocks this long."), this));
            QList<QWidget*> chips;
            for (int m : {15, 30, 45, 60})
                chips << choice(QStringLiteral("%1 min").arg(m), d.sessionMinutes == m, [this, m] { draft_.sessionMinutes = m; }, QStringLiteral("liteBlock%1").arg(m));
            flow(chips);
            content_->addWidget(caption(QStringLiteral("Wake-up nudge"), this));
            content_->addWidget(line(QStringLiteral("A daily reminder so you can start your first block on time. Default 07:00."), this));
            auto* panel = flatCard(this);
            panel->setObjectName(QStringLiteral("liteWakeUp"));
            auto* r = row(Space::s8);
            r->addWidget(new KitIconView(QStringLiteral("alarm"), 20, &AppTokens::accent, panel));
            auto* wake = styledText(lf::formatTimeOfDay(d.wakeUp), &AppTokens::titleSm, panel, 800);
            wake->setObjectName(QStringLiteral("liteWakeUpTime"));
            r->addWidget(wake, 1);
            r->addWidget(styledText(QStringLiteral("Tap to change"), &AppTokens::caption, panel, 700, &AppTokens::accent));
            panel->body()->addLayout(r);
            panel->setAccessibleName(QStringLiteral("Wake-up time ") + lf::formatTimeOfDay(d.wakeUp));
            // The draft's current time is the picker's starting value, and the rebuild afterwards
            // refreshes both the visible time and the accessible name of the card.
            panel->setOnTap([this] {
                QPointer<BrainLiteSetupWizard> self(this);
                TimePickerDialog::pickThen(this, QStringLiteral("Wake-up nudge"), draft_.wakeUp, [self](QTime t) {
                    if (!self) return;
                    self->draft_.wakeUp = t;
                    self->rebuild();
                });
            });
            content_->addWidget(panel);
            break;
        }
        // Takes the last step and, being the default, any index past the cases above. Several
        // sources can be on at once, so a tap toggles one instead of replacing the choice.
        default: {
            content_->addWidget(title(QStringLiteral("What are you studying from?"), this));
            content_->addWidget(line(QStringLiteral("Vidir tailors tasks to your sources. Pick everything that applies."), this));
            QList<QWidget*> chips;
            // Numbers the chips by position. The list is walked in the same order on each rebuild,
            // so a chip keeps its name and with it the focus.
            int i = 0;
            for (const QString& s : LiteSetupDraft::allSources())
                chips << choice(s, d.sources.contains(s), [this, s] { draft_.toggleSource(s); }, QStringLiteral("liteSource%1").arg(i++));
            flow(chips);
            break;
        }
    }
}
