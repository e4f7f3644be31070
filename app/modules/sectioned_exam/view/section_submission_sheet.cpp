/*
 * Shows the answer counts of one section, or of all of them, before the final submission, and
 * closes itself with true once that submission has gone through. The constructor builds the tabs
 * and count rows once; a tab choice then goes through selectTab, which may recount the current
 * section, and refresh, which rewrites the values alone. Submit starts runSubmit as a coroutine.
 * The flag running_ ties that run to the button: it blocks a second submission and keeps the
 * loading state on until the first one ends.
 */
#include "app/modules/sectioned_exam/view/section_submission_sheet.h"

#include "app/modules/sectioned_exam/view/section_tab_strip.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_manager.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace {
namespace submission_sheet_detail {

// The ring before a row's label: 16 pixels, 2 wide, in the row's colour.
class Ring : public QWidget {
public:
    Ring(ColorRole colour, QWidget* parent) : QWidget(parent), colour_(std::move(colour)) { setFixedSize(16, 16); }
    // The role is resolved at each call, not stored as a colour, so a repaint after a theme change
    // picks up the new shade.
    QColor colour() const { return colour_(this); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colour(), 2));
        p.setBrush(Qt::NoBrush);
        // A 2 pixel pen is centred on the outline, so half of it falls outside. Inset by 1, the
        // circle runs from 1 to 15 and its stroke fills 0 to 16 without being cut.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    ColorRole colour_;
};

// The rows' ring colours, in the rows' order: green, orange, purple, red, the accent, yellow.
QList<ColorRole> rowColours() {
    return {[](const QObject* c) { return AppTokens::success(c); }, [](const QObject* c) { return AppTokens::warning(c); },
            [](const QObject*) { return ThemeManager::reviewPurple(); }, [](const QObject* c) { return AppTokens::danger(c); },
            [](const QObject* c) { return AppTokens::accent(c); }, [](const QObject* c) { return AppTokens::warningYellow(c); }};
}

}  // namespace submission_sheet_detail
}  // namespace

using namespace submission_sheet_detail;

SectionSubmissionSheet::SectionSubmissionSheet(Inputs inputs, std::function<QCoro::Task<bool>()> submit, QWidget* parent)
    : QWidget(parent), in_(std::move(inputs)), submitAction_(std::move(submit)), tab_(int(in_.finished.size()) + 1) {
    setObjectName(QStringLiteral("SectionSubmissionSheet"));
    setAccessibleName(QStringLiteral("Test Submission"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s12);
    column->addWidget(new KitText(QStringLiteral("Test Submission"), [](const QObject* c) { return AppTokens::titleMd(c); }, this));

    tabs_ = new SectionTabStrip(tabLabels(), [this](int i) { selectTab(i); }, this);
    column->addWidget(tabs_);

    const QList<ColorRole> colours = rowColours();
    // The labels are taken from these first rows and never set again; refresh changes the values
    // only. A label that differed by tab would need to be updated there too.
    const auto first = rows();
    for (int i = 0; i < first.size(); ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s12);
        auto* ring = new Ring(colours.value(i, colours.last()), this);
        rings_ << ring;
        row->addWidget(ring);
        row->addWidget(new KitText(first[i].label, [](const QObject* c) { return AppTokens::body(c); }, this), 1);
        auto* value = new KitText(first[i].value, [](const QObject* c) { return AppTokens::base(c, 700, 15); }, this);
        row->addWidget(value);
        values_ << value;
        column->addLayout(row);
        auto* divider = new RoundedBox([](const QObject* c) { return AppTokens::border(c); }, {}, 0, this);
        divider->setFixedHeight(1);
        column->addWidget(divider);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Space::s12);
    // Without this button cancel_ stays null, so callers of cancelButton() must check it.
    if (in_.cancellable) {
        cancel_ = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Cancel"), {}, [this] { kit_host::close(this, false); }, 44, this);
        cancel_->setAccessibleName(QStringLiteral("Cancel"));
        buttons->addWidget(cancel_, 1);
    }
    submit_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Submit"), {},
                            [this] { startTask(QStringLiteral("SectionSubmissionSheet.submit"), runSubmit()); }, 44, this);
    submit_->setAccessibleName(QStringLiteral("Submit"));
    buttons->addWidget(submit_, 1);
    column->addLayout(buttons);
    refresh();
}

// The dialog focuses the sheet when it opens: "Submit" takes it. Not a focus proxy, which would
// send Tab from the sheet's start straight to "Submit" and past the tabs.
void SectionSubmissionSheet::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (submit_) submit_->setFocus(event->reason());
}

QList<QColor> SectionSubmissionSheet::ringColours() const {
    QList<QColor> colours;
    // The cast holds because the constructor puts nothing but Ring objects in rings_.
    for (QWidget* ring : rings_) colours << static_cast<Ring*>(ring)->colour();
    return colours;
}

QStringList SectionSubmissionSheet::tabLabels() const {
    QStringList out{QStringLiteral("All")};
    // finished[i] gets tab i + 1. selectTab and the constructor count on this order, with "All"
    // first and the current section last.
    for (const GetSectionListModel& s : in_.finished) out << QStringLiteral("Section ") + s.section.value_or(QString());
    out << QStringLiteral("Section ") + in_.currentName;
    return out;
}

QList<section_screen_rules::SubmissionRow> SectionSubmissionSheet::rows() const {
    return section_screen_rules::submissionRows(tab_, in_.current, in_.finished, in_.storeSections);
}

void SectionSubmissionSheet::selectTab(int tab) {
    if (tab < 0 || tab >= tabs_->tabs().size()) return;
    tab_ = tab;
    // Only "All" and the current section include answers that can still change. The new counts
    // replace in_.current, so they also serve later calls of rows().
    if ((tab == 0 || tab == int(in_.finished.size()) + 1) && in_.recount) in_.current = in_.recount();
    refresh();
}

void SectionSubmissionSheet::refresh() {
    const auto r = rows();
    for (int i = 0; i < values_.size() && i < r.size(); ++i) values_[i]->setText(r[i].value);
    // setCurrent only marks the tab and does not call back into selectTab, so this cannot loop.
    tabs_->setCurrent(tab_);
}

// A host that clears its own busy state while runSubmit is waiting does not turn the loading state
// off.
void SectionSubmissionSheet::setBusy(bool busy) { submit_->setLoading(busy || running_); }

QCoro::Task<void> SectionSubmissionSheet::runSubmit() {
    QPointer<SectionSubmissionSheet> self(this);
    if (running_ || !submitAction_) co_return;
    running_ = true;
    submit_->setLoading(true);
    auto submit = submitAction_();
    const bool done = co_await std::move(submit);
    // The sheet may be destroyed during the wait, so no member is touched before this check.
    if (!self) co_return;
    running_ = false;
    submit_->setLoading(false);
    // Not sent: the sheet stays, with every answer kept, so the student can try again.
    if (done) kit_host::close(this, true);
}

// Wide enough for the tabs where the window allows (the dialog host caps it); otherwise the
// tab row scrolls.
QSize SectionSubmissionSheet::sizeHint() const {
    // Tabs that need 380 pixels give a width of 440, and tabs that need 620 give 500.
    const int w = std::clamp(tabs_->naturalWidth(), 440, 500);
    const int h = layout()->totalHeightForWidth(w);
    // The layout gives no positive height when none of its items depends on the width; its plain
    // size hint is used then.
    return {w, h > 0 ? h : layout()->sizeHint().height()};
}
