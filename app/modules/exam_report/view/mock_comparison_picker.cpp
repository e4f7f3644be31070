/*
 * Lets a student pick two attempts of a series and opens a sheet comparing them. The picker holds
 * the two chosen ids and mirrors them into its lists and button, so a change of choice goes
 * through choose() and then refresh(). Pressing the button copies both attempts into a detached
 * task that shows the sheet. The sheet starts its own request when built and swaps one body widget
 * beneath a fixed header: spinner first, then either the figures or a failure page whose Retry
 * runs the same load again.
 */
#include "app/modules/exam_report/view/mock_comparison_picker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/store/mock_comparison_content.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/services/report_services/report_services.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

using namespace report_view_parts;
using series_analytics::SeriesAttempt;

namespace {

// The value is read as AARRGGBB, so the leading FF makes the colour fully opaque. It marks attempt
// B's figures, while A's use the theme accent.
const QColor kPickerGreen = QColor::fromRgba(0xFF4CAF50);

// Each entry shows a readable label but carries the attempt's userExamId as item data. Selections
// are read and restored through that id, so two entries with the same label stay distinct.
QComboBox* pickerAttemptList(const QString& name, const QList<SeriesAttempt>& attempts, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("attempt") + name);
    list->setAccessibleName(QStringLiteral("Attempt ") + name);
    list->setFont(AppTokens::base(list, 500, 12.5).font);
    for (const SeriesAttempt& a : attempts) list->addItem(MockComparisonContent::entryLabel(a), a.userExamId);
    return list;
}

// Takes over a list already built under another parent and moves it into the rounded box, which
// then owns it.
QWidget* pickerDropdownRow(const QString& letter, QComboBox* list, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, parent);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    h->setSpacing(Space::s6);
    h->addWidget(line(letter, textStyle(800, 12, &AppTokens::muted), box));
    list->setParent(box);
    h->addWidget(list, 1);
    return box;
}

// A free coroutine taking its arguments by value: the attempts live in the coroutine's own frame,
// so they do not depend on the picker surviving while the sheet is up. The guarded pointers read
// as null once their objects are destroyed, and without a context no sheet is created.
QCoro::Task<void> pickerShowSheet(QPointer<QWidget> context, SeriesAttempt a, SeriesAttempt b, QPointer<ReportServices> services) {
    if (!context) co_return;
    auto shown = kit_host::showSheet(context, new MockCompareSheet(std::move(a), std::move(b), services));
    co_await std::move(shown);
}

}  // namespace

MockComparisonPicker::MockComparisonPicker(QList<SeriesAttempt> attempts, ReportServices* services, QWidget* parent)
    : QWidget(parent), selectable_(MockComparisonContent::selectable(attempts)), services_(services) {
    setObjectName(QStringLiteral("mockComparisonPicker"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s6);
    // With fewer than two selectable attempts only the hint is shown; the lists and the button are
    // not created, which is why refresh() tests for the button first.
    if (selectable_.size() < 2) {
        col->addWidget(new KitText(QStringLiteral("Compare unlocks after you have two completed attempts in this series."),
                                   textStyle(500, 12, &AppTokens::muted), this));
        return;
    }
    // Starts with the two ends of the selectable list: for ids u1, u2, u3 the first choice is u1
    // against u3.
    a_ = selectable_.first().userExamId;
    b_ = selectable_.last().userExamId;
    listA_ = pickerAttemptList(QStringLiteral("A"), selectable_, this);
    listB_ = pickerAttemptList(QStringLiteral("B"), selectable_, this);
    col->addWidget(pickerDropdownRow(QStringLiteral("A"), listA_, this));
    col->addWidget(pickerDropdownRow(QStringLiteral("B"), listB_, this));
    col->addSpacing(Space::s2);
    compare_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Compare"), QStringLiteral("compare_arrows"),
                                          [this] { openSheet(); }, 44, this);
    compare_->setObjectName(QStringLiteral("compareButton"));
    compare_->setAccessibleName(QStringLiteral("Compare"));
    col->addWidget(compare_);
    // The activated signal comes only from a user's pick, not from setCurrentIndex(), so refresh()
    // can set the lists without calling back into choose(). Each handler replaces its own side and
    // passes the other side's current id through.
    connect(listA_, &QComboBox::activated, this, [this](int i) { choose(listA_->itemData(i).toString(), b_); });
    connect(listB_, &QComboBox::activated, this, [this](int i) { choose(a_, listB_->itemData(i).toString()); });
    setTabOrder(listA_, listB_);
    setTabOrder(listB_, compare_);
    refresh();
}

void MockComparisonPicker::choose(const QString& a, const QString& b) {
    a_ = a;
    b_ = b;
    refresh();
}

void MockComparisonPicker::refresh() {
    if (!compare_) return;
    // An id that is not in the list gives index -1, which leaves that list with nothing selected.
    listA_->setCurrentIndex(listA_->findData(a_));
    listB_->setCurrentIndex(listB_->findData(b_));
    // An attempt cannot be compared with itself: with u1 and u3 chosen, picking u3 in list A as
    // well turns the button inactive until one side changes.
    compare_->setActive(!a_.isEmpty() && !b_.isEmpty() && a_ != b_);
}

// Repeats the button's condition, so a call with an unusable pair does nothing. The ids are then
// resolved back to full attempts, copied out of the selectable list.
void MockComparisonPicker::openSheet() {
    if (a_.isEmpty() || b_.isEmpty() || a_ == b_) return;
    const auto find = [this](const QString& id) {
        for (const SeriesAttempt& s : selectable_)
            if (s.userExamId == id) return s;
        return SeriesAttempt{};
    };
    startTask(QStringLiteral("MockComparisonPicker.sheet"), pickerShowSheet(this, find(a_), find(b_), services_));
}

// The header goes into the column before load() runs, because showBody() appends beneath whatever
// the column already holds.
MockCompareSheet::MockCompareSheet(SeriesAttempt a, SeriesAttempt b, ReportServices* services, QWidget* parent)
    : QWidget(parent), a_(std::move(a)), b_(std::move(b)), services_(services) {
    setObjectName(QStringLiteral("mockCompareSheet"));
    setAccessibleName(QStringLiteral("Compare attempts"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(Space::s4, 0, Space::s4, Space::s4);
    column_->setSpacing(Space::s12);
    auto* header = new QHBoxLayout;
    header->setSpacing(Space::s8);
    header->addWidget(new KitIconView(QStringLiteral("compare_arrows"), 20, &AppTokens::accent, this));
    header->addWidget(line(QStringLiteral("Compare attempts"), textStyle(800, 15, &AppTokens::ink), this), 1);
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("closeCompare"));
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &IconButton::clicked, this, [this] { kit_host::close(this); });
    header->addWidget(close);
    column_->addLayout(header);
    sheet_parts::keepCentred(this, 560);
    setMinimumHeight(320);
    load();
}

// Replaces everything below the header. The old body is deleted later, not at once, because Retry
// sits inside the failure page and its own click handler leads here; deleting the page immediately
// would destroy the button while it is still handling the press.
void MockCompareSheet::showBody(QWidget* body) {
    if (body_) body_->deleteLater();
    body_ = body;
    column_->addWidget(body_, 1);
}

void MockCompareSheet::load() {
    // One request at a time: further calls are ignored until run() clears the flag.
    if (loading_) return;
    loading_ = true;
    auto* spinner = new KitSpinner(28, 3, &AppTokens::accent, this);
    spinner->setAccessibleName(QStringLiteral("Loading comparison"));
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    spinner->setParent(page);
    v->addWidget(spinner, 0, Qt::AlignCenter);
    // The spinner must be in place before run() is called. A QCoro task runs at once up to its
    // first suspension, so without services the failure page is put up before load() returns, and
    // a spinner shown afterwards would cover it.
    showBody(page);
    startTask(QStringLiteral("MockCompareSheet.load"), run());
}

QCoro::Task<void> MockCompareSheet::run() {
    // The sheet can be closed while the request is pending. This guard is checked straight after
    // the await, before any member is touched.
    QPointer<MockCompareSheet> self(this);
    std::optional<Json> reply;
    if (services_) {
        // Each side is identified by its userExamId, or by its examId when that is empty.
        auto task = services_->comparisons().compare(a_.userExamId.isEmpty() ? a_.examId : a_.userExamId,
                                                      b_.userExamId.isEmpty() ? b_.examId : b_.userExamId);
        reply = co_await std::move(task);
        if (!self) co_return;
    }
    // Cleared for both outcomes, before the pages are built, so that Retry is able to start a new
    // load.
    loading_ = false;
    // Reached when the service gave no reply and also when there is no service to ask.
    if (!reply) {
        auto* page = new QWidget(this);
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(Space::s4);
        page->setObjectName(QStringLiteral("compareFailed"));
        v->addStretch(1);
        v->addWidget(new KitIconView(QStringLiteral("cloud_off"), 32, &AppTokens::muted, page), 0, Qt::AlignHCenter);
        auto* title = line(QStringLiteral("Couldn't compare these attempts"), textStyle(700, 15, &AppTokens::ink), page);
        title->setAlignment(Qt::AlignHCenter);
        v->addWidget(title);
        auto* body = new KitText(QStringLiteral("The comparison service didn't return data. Please try again in a moment."),
                                 textStyle(500, 12, &AppTokens::muted), page);
        body->setAlignment(Qt::AlignHCenter);
        v->addWidget(body);
        auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Retry"), QStringLiteral("refresh"),
                                                 [this] { load(); }, 40, page);
        retry->setObjectName(QStringLiteral("compareRetry"));
        v->addWidget(retry, 0, Qt::AlignHCenter);
        v->addStretch(1);
        showBody(page);
        // Focus moves to Retry once its page is in the sheet, so the keyboard can repeat the
        // request directly.
        retry->setFocus(Qt::OtherFocusReason);
        co_return;
    }
    // The figures scroll on their own under the fixed header, so a short window still reaches
    // the topic shifts and the summary.
    auto scroll = PageScroll::make(this, QMargins(0, 0, 0, 0), Space::s4);
    scroll.area->setObjectName(QStringLiteral("compareFigures"));
    QWidget* page = scroll.body;
    QVBoxLayout* v = scroll.column;
    const MockComparisonContent c = MockComparisonContent::from(*reply);
    for (const auto& r : c.rows) {
        auto* h = new QHBoxLayout;
        h->setContentsMargins(0, Space::s4, 0, Space::s4);
        h->setSpacing(Space::s12);
        h->addWidget(line(r.label, textStyle(500, 12, &AppTokens::muted), page), 1);
        auto* a = line(r.a, textStyle(800, 12, &AppTokens::accent), page);
        a->setObjectName(QStringLiteral("compareA"));
        h->addWidget(a);
        auto* b = line(r.b, fixedStyle(800, 12, kPickerGreen), page);
        b->setObjectName(QStringLiteral("compareB"));
        h->addWidget(b);
        v->addLayout(h);
    }
    v->addSpacing(Space::s12);
    v->addWidget(line(QStringLiteral("Topic shifts"), textStyle(800, 12, &AppTokens::muted), page));
    for (const auto& t : c.topics) {
        auto* h = new QHBoxLayout;
        h->setContentsMargins(0, 3, 0, 3);
        h->addWidget(line(t.topic, textStyle(500, 12, &AppTokens::ink), page), 1);
        // A topic whose colour is not valid falls back to the muted theme colour.
        auto* pill = new TintPill(t.delta, t.color.isValid() ? t.color : AppTokens::muted(page), TintPill::Style{10.5, 800, 0.12, 0.0}, page);
        pill->setObjectName(QStringLiteral("topicShift"));
        h->addWidget(pill);
        v->addLayout(h);
    }
    // An empty summary gets no box, which would otherwise appear as a blank panel.
    if (!c.summary.isEmpty()) {
        auto* box = new RoundedBox(&AppTokens::surface2, {}, 8, page);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
        auto* summary = new KitText(c.summary, textStyle(700, 12, &AppTokens::ink), box);
        summary->setObjectName(QStringLiteral("compareSummary"));
        h->addWidget(summary, 1);
        v->addSpacing(Space::s8);
        v->addWidget(box);
    }
    // The stretch takes up spare height, keeping a short comparison at the top of the scroll area.
    v->addStretch(1);
    showBody(scroll.area);
}
