/*
 * Shows how far each topic's errors are fixed, as a short list in a section and as a full list in
 * a sheet. The rows are loaded once, on the first show, and render() rebuilds both lists from the
 * shared rows, loading flag and drill mark; whoever changes one of these must call it afterwards.
 * A drill chip starts a coroutine that builds a question set for its topic and hands it to the
 * callback. The coroutines check that the section still exists after waiting, before they touch
 * its members.
 */
#include "app/modules/error_book/view/topic_mastery_section.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/store/error_book_service.h"
#include "app/modules/error_book/store/error_drill_rules.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/shell/overlays.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

namespace {

// A thin bar filled to the recovery share in the recovery colour.
// [██████████░░░░░] radius 2, track in surface3
class RecoveryBar : public QWidget {
public:
    // The fraction is expected between 0 and 1, since painting multiplies the width by it without
    // clamping.
    RecoveryBar(double fraction, error_drill_rules::Tone tone, QWidget* parent) : QWidget(parent), fraction_(fraction), tone_(tone) {
        setObjectName(QStringLiteral("recoveryBar"));
        setFixedHeight(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    double fraction() const { return fraction_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface3(this));
        // The track goes first over the full width and the fill is painted on top of it. The
        // radius of 2 is half the fixed height of 4, which gives round ends.
        p.drawRoundedRect(QRectF(rect()), 2, 2);
        p.setBrush(error_book_parts::toneColor(tone_, this));
        // A bar 200 pixels wide with a fraction of 0.35 is filled for 70 pixels.
        p.drawRoundedRect(QRectF(0, 0, width() * fraction_, height()), 2, 2);
    }

private:
    double fraction_;
    error_drill_rules::Tone tone_;
};

}  // namespace

TopicMasterySection::TopicMasterySection(ErrorBookService* service, DrillCallback onDrill, QWidget* parent)
    : QWidget(parent), service_(service), onDrill_(std::move(onDrill)), column_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("topicMasterySection"));
    column_->setContentsMargins(0, 0, 0, 0);
    // Gives the section its content before any data has arrived; it needs column_, which the
    // initialiser list has already installed as the layout.
    render();
}

void TopicMasterySection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget reappears, so the flag keeps hiding and showing
    // it from loading again.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("topic mastery load"), load());
}

QCoro::Task<void> TopicMasterySection::load() {
    // The section can be destroyed while the request is under way. This pointer then turns null,
    // and the check after the wait leaves before any member is used.
    QPointer<TopicMasterySection> self(this);
    QList<TopicMasteryRow> found;
    // Without a service the rows stay empty and loading still ends, so the spinner does not stay
    // on screen.
    if (service_) {
        auto call = service_->topicMastery();
        found = co_await std::move(call);
        if (!self) co_return;
    }
    rows_ = std::move(found);
    loading_ = false;
    render();
}

void TopicMasterySection::drill(int index) {
    // The index comes from a chip made in an earlier render, so it is checked against the rows
    // held now.
    if (index < 0 || index >= rows_.size()) return;
    const TopicMasteryRow row = rows_.at(index);
    // runDrill dereferences the topic id without a test of its own, so this check must come before
    // it.
    if (!row.topicId || row.topicId->isEmpty()) return;
    startTask(QStringLiteral("topic mastery drill"), runDrill(index, row));
}

// The row is taken by value, so the coroutine owns its copy. A reference into rows_ could dangle
// if the list changed during the wait.
QCoro::Task<void> TopicMasterySection::runDrill(int index, TopicMasteryRow row) {
    QPointer<TopicMasterySection> self(this);
    QPointer<ErrorBookService> service = service_;
    // One mark: a second row's drill moves it, and whichever drill ends first clears it.
    building_ = index;
    // Redraws before the wait, so the tapped chip shows its loading state while the set is being
    // built.
    render();
    QList<CustomSetEntry> set;
    if (service) {
        // The list holds just this row's topic, which confines the set to it.
        auto build = service->buildCustomSet(20, {*row.topicId});
        set = co_await std::move(build);
    }
    if (!self) co_return;
    if (!set.isEmpty()) {
        // The player opens next: the full list would otherwise stay over it.
        if (sheet_) Overlays::close(sheet_);
        // The callback is optional; without one the sheet still closes and the mark is cleared
        // below.
        if (onDrill_) onDrill_(set);
    } else {
        error_book_parts::toast(this, QStringLiteral("No active errors in ") + row.topicName + QStringLiteral("."), 2000);
    }
    // Closing the sheet or running the callback may have destroyed the section, so it is checked a
    // second time before the mark is touched.
    if (!self) co_return;
    building_.reset();
    render();
}

// Safe to call in any state because it starts from empty columns and reads everything again.
void TopicMasterySection::render() {
    // A chip's own click can lead here through drill, so the old widgets are hidden now and
    // deleted later. Deleting them at once would destroy the button while it is still emitting its
    // signal.
    clearLayout(column_, DroppedWidgets::hideThenDeleteLater);
    // Both pointers are required: the column alone says nothing about whether the sheet it belongs
    // to still exists.
    if (sheetColumn_ && sheet_) {
        clearLayout(sheetColumn_, DroppedWidgets::hideThenDeleteLater);
        renderRowsInto(sheetColumn_, sheetColumn_->parentWidget(), int(rows_.size()));
        // Clearing empties the column, so the stretch is added anew; it holds a short list at the
        // top of the sheet.
        sheetColumn_->addStretch(1);
    }
    if (loading_) {
        auto* holder = new QWidget(this);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, Space::s8, 0, Space::s8);
        auto* spinner = new KitSpinner(20, 2.5, &AppTokens::accent, holder);
        spinner->setObjectName(QStringLiteral("masterySpinner"));
        row->addWidget(spinner, 0, Qt::AlignCenter);
        column_->addWidget(error_book_parts::sectionFrame(QStringLiteral("Topic mastery"), {}, nullptr, holder, this));
        return;
    }
    // With nothing to show, the section stays empty and draws no frame or heading.
    if (rows_.isEmpty()) return;
    auto* list = new QWidget(this);
    auto* col = new QVBoxLayout(list);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s12);
    renderRowsInto(col, list, kShownRows);
    // With exactly kShownRows topics nothing is hidden, so the link appears from one more onwards.
    // Its label counts all topics, not the hidden ones: 12 rows read "All 12 topics".
    if (rows_.size() > kShownRows) {
        const QString label = QStringLiteral("All ") + QStringLiteral("%1 topics").arg(rows_.size());
        auto* all = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, label, {}, [this] { openFullList(); }, 32, list);
        all->setObjectName(QStringLiteral("allMasteryTopics"));
        all->setAccessibleName(label);
        col->addWidget(all, 0, Qt::AlignLeft);
    }
    column_->addWidget(error_book_parts::sectionFrame(QStringLiteral("Topic mastery"), QStringLiteral("How many errors you've actually fixed per topic."), nullptr, list, this));
}

// Rows 0..count-1, each: name and percentage over a thin bar and the fixed / active caption,
// with a drill chip while the topic has active errors.
void TopicMasterySection::renderRowsInto(QVBoxLayout* column, QWidget* parent, int count) {
    // The smaller of the two numbers ends the loop, so a caller may ask for more rows than exist.
    for (int i = 0; i < std::min<int>(count, int(rows_.size())); ++i) {
        const TopicMasteryRow& t = rows_.at(i);
        // One tone colours both the percentage and the bar, so the two agree.
        const error_drill_rules::Tone tone = error_drill_rules::recoveryTone(t.recoveryPct);
        auto* block = new QWidget(parent);
        block->setObjectName(QStringLiteral("masteryRow"));
        auto* col = new QVBoxLayout(block);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(Space::s4);
        auto* top = new QHBoxLayout;
        top->setSpacing(Space::s8);
        auto* name = namedText(t.topicName, error_book_parts::bold(&AppTokens::body), block, QStringLiteral("masteryTopic"));
        name->setMaxLines(2);
        top->addWidget(name, 1);
        top->addWidget(namedText(QString::number(error_drill_rules::recoveryPercent(t.recoveryPct)) + QStringLiteral("%"),
                                 [tone](const QObject* o) {
                                                  return sheet_parts::weighted(AppTokens::body(o), 700).withColor(error_book_parts::toneColor(tone, o));
                                              }, block, QStringLiteral("masteryPercent")));
        if (t.active > 0) {
            // The chip remembers the row's index, not the row. Since every render rebuilds the
            // chips from rows_, the index fits the list they were made from.
            auto* chip = error_book_parts::pill(QStringLiteral("Drill"), false, [this, i] { drill(i); }, block, QStringLiteral("drillTopic"));
            chip->setIcon(QStringLiteral("play_arrow"));
            chip->setAccessibleName(QStringLiteral("Drill ") + t.topicName);
            // An empty mark equals no index, so no chip shows as loading while nothing is being
            // built.
            chip->setLoading(building_ == i);
            top->addWidget(chip);
        }
        col->addLayout(top);
        col->addWidget(new RecoveryBar(error_drill_rules::recoveryFraction(t.recoveryPct), tone, block));
        col->addWidget(namedText(error_drill_rules::masteryCaption(t), error_book_parts::muted(&AppTokens::caption), block,
                                 QStringLiteral("masteryCaption")));
        column->addWidget(block);
    }
}

// Builds the frame of the sheet and leaves the rows to render(), so the full list and the short
// one come from the same code.
void TopicMasterySection::openFullList() {
    // Created without a parent, since it is handed to showSheet at the end.
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("topicMasterySheet"));
    // The full list can be long: it opens at 85 % of the window and is dragged between half
    // and nearly all of it.
    kit_host::setDraggableSheetHeight(sheet, 0.85, 0.5, 0.95);
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    auto* handle = new sheet_parts::GrabHandle(40, sheet);
    handle->setObjectName(QStringLiteral("sheetHandle"));
    col->addWidget(handle, 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    header->addWidget(new KitText(QStringLiteral("Topic mastery"), error_book_parts::bold(&AppTokens::titleMd), sheet), 1);
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::ink2, QStringLiteral("Close"), sheet);
    close->setObjectName(QStringLiteral("closeTopicMastery"));
    close->setAccessibleName(QStringLiteral("Close"));
    // The sheet is the context of the connection, so the connection ends with it and the captured
    // pointer is not used afterwards.
    connect(close, &IconButton::clicked, sheet, [sheet] { Overlays::close(sheet); });
    header->addWidget(close);
    col->addLayout(header);
    PageScroll scroll = PageScroll::make(sheet, QMargins(0, 0, 0, 0), Space::s12);
    col->addWidget(scroll.area, 1);
    // Both members must be set before render(), which fills the sheet only when it finds them. The
    // order matters: the rows are in place before the sheet is shown.
    sheet_ = sheet;
    sheetColumn_ = scroll.column;
    render();
    QPointer<TopicMasterySection> self(this);
    startTask(QStringLiteral("topic mastery sheet"), [self, sheet]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto shown = Overlays::showSheet(self, sheet);
        co_await std::move(shown);
        // The column is dropped only if sheet_ still names this sheet; if another has been opened
        // in the meantime, its column must stay in use.
        if (self && self->sheet_ == sheet) self->sheetColumn_ = nullptr;
    });
}
