/*
 * Builds the resume prompt from one ResumePromptContent snapshot and, while that snapshot has a
 * timer line, takes a new one about every second and copies the changed figures into the widgets
 * already on screen. The answer travels as the value given to Overlays::close: true from the main
 * button, false once a discard is confirmed, and show() turns it into an optional for its caller.
 * The sheet does not resume anything itself, so acting on true is left to whoever awaited show(),
 * while a discard is carried out here before the sheet closes.
 */
#include "app/modules/attempt_engine/view/resume_prompt_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/attempt_engine_services.h"
#include "app/modules/attempt_engine/store/mcq_session_persistence.h"
#include "app/modules/attempt_engine/view/resume_confirm_dialog.h"
#include "app/modules/attempt_engine/view/resume_navigation.h"
#include "app/modules/attempt_engine/view/resume_row_views.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

namespace {
namespace resume_prompt_sheet_detail {

QColor doneGreen(const QObject* context) { return AppTokens::isDark(context) ? QColor(0xFF5FD476) : QColor(0xFF33AD48); }

// The "TIMER EXPIRED" tag: danger text on a 12 % tint of it.
class ExpiredTag : public QWidget {
public:
    explicit ExpiredTag(QWidget* parent) : QWidget(parent) {
        setAccessibleName(QStringLiteral("Timer expired"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFontMetrics m(font());
        return {m.horizontalAdvance(QStringLiteral("TIMER EXPIRED")) + 20, m.height() + 8};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor danger = AppTokens::danger(this);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(danger, 0.12));
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        QFont f = AppTokens::caption(this).font;
        f.setWeight(QFont::Bold);
        p.setFont(f);
        p.setPen(danger);
        p.drawText(QRectF(rect()), Qt::AlignCenter, QStringLiteral("TIMER EXPIRED"));
    }
};

}  // namespace resume_prompt_sheet_detail
}  // namespace

// ---- section pill ----

ResumeSectionPill::ResumeSectionPill(ResumePromptContent::SectionPill pill, ResumeColor typeColor, QWidget* parent)
    : QWidget(parent), pill_(std::move(pill)), typeColor_(typeColor) {
    setAccessibleName(pill_.text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ResumeSectionPill::sizeHint() const {
    QFont f = AppTokens::caption(this).font;
    f.setWeight(QFont::Bold);
    const QFontMetrics m(f);
    // The width adds up what paintEvent draws: 10 before the icon, 14 for the icon, a gap of 6,
    // the text, then 12 after it. Text 80 px wide gives 122. The text is measured in the same bold
    // caption font it is painted with, so change both methods together.
    return {10 + 14 + 6 + m.horizontalAdvance(pill_.text) + 12, qMax(24, m.height() + 8)};
}

// (✓ Section A done (18/20)) in green, or (⏸ Section B paused) / (⏱ Section B in progress) in
// the type colour: a rounded label with a thin border, a small icon and bold small text.
void ResumeSectionPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = pill_.done ? resume_prompt_sheet_detail::doneGreen(this) : resumeColor(typeColor_, this);
    // Moved in by half a pixel so that the one-pixel outline, which is centred on the path, stays
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit_color::at(c, pill_.done ? 0.3 : 0.4), 1));
    p.setBrush(kit_color::at(c, pill_.done ? 0.1 : 0.14));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    KitIcon::paint(p, QRectF(10, 0, 14, height()), pill_.icon, c, 14);
    QFont f = AppTokens::caption(this).font;
    f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(c);
    // 30 is where the icon's slot ends plus the gap: 10 + 14 + 6, as in sizeHint.
    p.drawText(QRectF(30, 0, width() - 30, height()), Qt::AlignLeft | Qt::AlignVCenter, pill_.text);
}

// ---- the sheet ----

ResumePromptSheet::ResumePromptSheet(AttemptEngineServices* services, McqSessionState session, qint64 nowMs, QWidget* parent)
    : QWidget(parent),
      services_(services),
      session_(std::move(session)),
      openElsewhere_(services && services->sessions().openInAnotherWindow(session_.sessionId)),
      content_(ResumePromptContent::from(session_, nowMs, openElsewhere_)) {
    // The initialisers above run in the order the header declares the fields, and content_ reads
    // both session_ and openElsewhere_, so those two must stay declared before it. With null
    // services the session counts as not open elsewhere.
    setObjectName(QStringLiteral("ResumePromptSheet"));
    setAccessibleName(content_.heading);
    const ColorRole color = resumeColorRole(content_.meta.color);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(22, 8, 22, 18);
    col->setSpacing(0);
    col->addWidget(new GrabHandle(44, this), 0, Qt::AlignHCenter);
    col->addSpacing(16);

    auto* head = new QHBoxLayout;
    // Kept because tick() may have to add the expired tag to this row long after construction; the
    // stretch below pushes it to the right end in either case.
    header_ = head;
    head->setSpacing(6);
    head->addWidget(new ResumeTypePill(content_.meta.typeLabel, color, this));
    if (content_.meta.isSectioned) head->addWidget(new ResumeModePill(QStringLiteral("SECTIONED"), color, this));
    head->addStretch(1);
    if (content_.expired) head->addWidget(new resume_prompt_sheet_detail::ExpiredTag(this));
    col->addLayout(head);
    col->addSpacing(12);

    heading_ = text(content_.heading, [](const QObject* c) { return weighted(AppTokens::titleLg(c), 800).withColor(AppTokens::ink(c)); }, this);
    col->addWidget(heading_);
    col->addSpacing(4);
    auto* title = text(content_.titleLine, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, this);
    title->setMaxLines(2);
    col->addWidget(title);
    col->addSpacing(14);

    if (!content_.sections.isEmpty()) {
        auto* strip = new QHBoxLayout;
        strip->setSpacing(6);
        for (const auto& pill : content_.sections) strip->addWidget(new ResumeSectionPill(pill, content_.meta.color, this));
        strip->addStretch(1);
        col->addLayout(strip);
        col->addSpacing(10);
    }
    auto* count = text(content_.countLine, [](const QObject* c) { return weighted(AppTokens::body(c), 600).withColor(AppTokens::ink(c)); }, this);
    count->setObjectName(QStringLiteral("CountLine"));
    col->addWidget(count);
    if (content_.showsProgress) {
        col->addSpacing(8);
        col->addWidget(new ResumeProgressBar(color, content_.fraction, this));
    }
    // Present just for a mock with a limit and time left. Otherwise timerLine_ stays null and the
    // ticking never starts.
    if (content_.timerLine) {
        col->addSpacing(10);
        // The colour function reads content_ through this each time it is called, so it follows
        // the snapshots tick() stores. With a limit of 3600 s, 3300 s used leaves 300 and the type
        // colour; one second later 299 is left and the line turns to the danger colour.
        timerLine_ = text(*content_.timerLine,
                          [this, color](const QObject* c) {
                              return weighted(AppTokens::body(c), 700).withColor(content_.timerLate ? AppTokens::danger(c) : color(c));
                          },
                          this);
        timerLine_->setObjectName(QStringLiteral("TimerLine"));
        col->addWidget(timerLine_);
    }
    if (content_.clockNote) {
        col->addSpacing(4);
        clockNote_ = text(*content_.clockNote, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
        clockNote_->setObjectName(QStringLiteral("ClockNote"));
        col->addWidget(clockNote_);
    }
    if (!content_.chips.isEmpty()) {
        col->addSpacing(12);
        auto* chips = new QHBoxLayout;
        chips->setSpacing(14);
        for (const auto& chip : content_.chips) {
            auto* view = new ResumeMetaChip(chip.icon, chip.text, this);
            // The chip is recognised by the ending that ResumePromptContent::from gives it. If
            // that wording changes there, change it here and in tick(), or the time spent stops
            // updating.
            if (chip.text.endsWith(QLatin1String(" elapsed"))) spentChip_ = view;
            chips->addWidget(view);
        }
        chips->addStretch(1);
        col->addLayout(chips);
    }
    col->addSpacing(20);
    main_ = new ResumeButton(color, [this] { Overlays::close(this, true); }, content_.mainLabel, content_.mainIcon, false, this);
    main_->setObjectName(QStringLiteral("MainButton"));
    col->addWidget(main_);
    col->addSpacing(6);
    discard_ = new ResumeTextButton(content_.discardLabel, &AppTokens::danger,
                                    [this] { startTask(QStringLiteral("ResumePromptSheet.discard"), handleDiscard()); }, this);
    discard_->setObjectName(QStringLiteral("DiscardButton"));
    col->addWidget(discard_);
    setTabOrder(main_, discard_);
    // Focus given to the sheet goes to the main button, so the keyboard starts on resuming and not
    // on discarding.
    setFocusProxy(main_);
    keepCentred(this, 560);
    // tick() uses timerLine_ without a null check and relies on this condition.
    if (timerLine_) scheduleTick();
}

// Each tick arms the next one, so the chain ends as soon as tick() returns without calling this.
void ResumePromptSheet::scheduleTick() {
    Clock::singleShot(1000, this, [this] { tick(); });
}

// Only the figures read from the clock change; once the time has run out the sheet says so
// as it would have opened, and stops reading the clock.
void ResumePromptSheet::tick() {
    // The figures are worked out again from the clock, not counted down, so a tick that comes 3 s
    // late simply shows 3 s less and no error builds up. Whether another window has the session
    // open is not asked again: the answer from construction is reused.
    content_ = ResumePromptContent::from(session_, Clock::nowMs(), openElsewhere_);
    if (spentChip_) {
        for (const auto& chip : content_.chips)
            if (chip.text.endsWith(QLatin1String(" elapsed"))) spentChip_->setText(chip.text);
    }
    // The session and its limit do not change here, so a missing line means the time left has
    // reached zero.
    if (!content_.timerLine) {
        timerLine_->hide();
        if (clockNote_) clockNote_->hide();
        if (content_.expired) {
            heading_->setText(content_.heading);
            setAccessibleName(content_.heading);
            // Added at most once, since this branch returns without arming another tick.
            header_->addWidget(new resume_prompt_sheet_detail::ExpiredTag(this));
            main_->relabel(content_.mainLabel, content_.mainIcon);
        }
        return;
    }
    timerLine_->setText(*content_.timerLine);
    // Repaints even if the text setter finds nothing to redraw, as the colour may have changed
    // with the new snapshot.
    timerLine_->update();
    scheduleTick();
}

QCoro::Task<void> ResumePromptSheet::handleDiscard() {
    // The sheet can be destroyed while the dialog waits for its answer; the guarded pointer is
    // what tells, after the await, whether this may still be used.
    QPointer<ResumePromptSheet> self(this);
    auto asked = ResumeConfirmDialog::ask(this, {ResumeConfirmDialog::Layout::inline_, QStringLiteral("delete"), &AppTokens::danger,
                                                 content_.confirmTitle, content_.confirmText, QStringLiteral("Discard"),
                                                 QStringLiteral("Cancel")});
    const std::optional<bool> answer = co_await std::move(asked);
    // Cancel (false) and a dismissed dialog (none) both differ from true, so either leaves the
    // sheet open and the session untouched.
    if (!self || answer != true) co_return;
    if (services_) {
        try {
            // Without an id there is nothing to look the session up by, so completeSession() is
            // called in its place.
            if (!session_.sessionId.isEmpty()) services_->sessions().discardSessionById(session_.sessionId);
            else services_->sessions().completeSession();
        } catch (...) {
        }
    }
    // Reached after every confirmed discard, also when services_ is null or the store threw. False
    // therefore tells the caller what the student chose, not that the stored session was removed.
    Overlays::close(this, false);
}

QCoro::Task<std::optional<bool>> ResumePromptSheet::show(QWidget* context, McqSessionState session) {
    auto* sheet = new ResumePromptSheet(resume_navigation::services(context), std::move(session), Clock::nowMs());
    auto shown = Overlays::showSheet(context, sheet);
    const QVariant answer = co_await std::move(shown);
    // This test has to come first: toBool() on an invalid QVariant gives false, which would make a
    // dismissed sheet look like a confirmed discard.
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toBool();
}
