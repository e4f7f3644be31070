/*
 * Draws the per-question review card and keeps it in step with its filter, sort order, unfolded
 * rows, cohort data and notes. A change to one of these ends in refresh(), which computes the
 * content afresh from the stored report and builds new row widgets from it. The chips are built
 * once, before the first refresh, and afterwards only change their selected state. Two background
 * loads fill in the cohort and the notes after the rows are already shown. The row buttons open
 * sheets as separate tasks, and a saved note comes back through a callback into the same refresh.
 */
#include "app/widgets/reading_order.h"
#include "app/modules/exam_report/view/questions_review_card.h"

#include <QApplication>
#include <QScrollArea>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/view/annotation_editor_sheet.h"
#include "app/modules/exam_report/view/doubt_chat_sheet.h"
#include "app/modules/exam_report/view/question_flag_sheet.h"
#include "app/modules/exam_report/view/why_wrong_drawer.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/services/report_services/report_services.h"
#include "app/widgets/shared_views/share_helpers.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"


using report_why_wrong::WhyWrongDrawer;
using report_why_wrong::WhyWrongSheet;

using namespace report_view_parts;
using ReviewContent = QuestionsReviewContent;

namespace {

// Shared by buildHeader, which names an unfoldable header with it, and refresh, which finds the
// rebuilt header by that name. Key 42 gives "rowHeader_42", so the name has to stay distinct per
// key and the same across rebuilds.
QString reviewKeyName(qint64 key) { return QStringLiteral("rowHeader_%1").arg(key); }

// The text and the icon that splitGlyph finds go to the pill separately. An invalid colour, such
// as a default-made QColor, falls back to the muted one.
TintPill* reviewPill(const QString& text, QColor color, QWidget* parent) {
    const Glyphed g = splitGlyph(text);
    return new TintPill(g.text, color.isValid() ? color : AppTokens::muted(parent), TintPill::Style{10.5, 700, 0.12, 0.0, g.icon}, parent);
}

// Calls the notes service (a note of the attempt) on behalf of the editor.
QCoro::Task<bool> reviewSaveNote(QPointer<ReportServices> services, QString note, QString questionId, QString userExamId) {
    // The services may be gone by the time the user saves, and that counts as a failed save. The
    // parameters are taken by value because a coroutine keeps its own copies of them across the
    // wait, whereas references could dangle.
    if (!services) co_return false;
    auto task = services->notes().upsert(note, questionId, userExamId);
    co_return co_await std::move(task);
}

// Serves as the flag sheet's send callback. With no services it answers false, which the sheet
// turns into its "Could not submit flag." toast.
QCoro::Task<bool> reviewSendFlag(QPointer<ReportServices> services, QString comment, QString questionId, QString reason, QString userExamId) {
    if (!services) co_return false;
    auto task = services->flags().flag(comment, questionId, reason, userExamId);
    co_return co_await std::move(task);
}

}  // namespace

QuestionsReviewCard::QuestionsReviewCard(ExamReport report, QString userExamId, ReportServices* services, QWidget* parent)
    : QWidget(parent), report_(std::move(report)), userExamId_(std::move(userExamId)), services_(services) {
    setObjectName(QStringLiteral("questionsReviewCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Computed before any widget is made: `empty` decides which of the two cards is built, and the
    // counts go into the chip labels.
    content_ = ReviewContent::from(report_, filter_, sort_, cohort_, notes_, expanded_);
    if (content_.empty) {
        auto* card = new SectionCard(QStringLiteral("format_list_numbered"), QStringLiteral("Per-Question Review"), QString(), this);
        auto* none = new KitText(QStringLiteral("Per-question data not available for this attempt."), textStyle(500, 13, &AppTokens::muted), card);
        none->setObjectName(QStringLiteral("reviewUnavailable"));
        card->body()->addWidget(none);
        outer->addWidget(card);
        // Leaves rows_ null, makes no chips and starts no loads. The null check at the top of
        // refresh covers this state when a setter is called later.
        return;
    }
    auto* card = new SectionCard(QStringLiteral("format_list_numbered"), QStringLiteral("Per-Question Review"), content_.subtitle, this);
    outer->addWidget(card);
    buildChips(card->body());
    rows_ = new QWidget(card);
    rows_->setObjectName(QStringLiteral("reviewRows"));
    auto* rowsColumn = new QVBoxLayout(rows_);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(Space::s8);
    card->body()->addWidget(rows_);
    // Shows the rows from the report alone, without waiting for the loads started below.
    refresh();
    // Both loads start at once; each result lands only while the card is on screen.
    startTask(QStringLiteral("QuestionsReviewCard.cohort"), loadCohort());
    startTask(QStringLiteral("QuestionsReviewCard.notes"), loadNotes());
}

QCoro::Task<void> QuestionsReviewCard::loadCohort() {
    if (!services_) co_return;
    // The card can be deleted while the answer is awaited, so the guard is made first and checked
    // before any member is touched again.
    QPointer<QuestionsReviewCard> self(this);
    auto task = services_->cohort().get(userExamId_);
    auto cohort = co_await std::move(task);
    if (!self) co_return;
    // The cohort and the notes may arrive in either order. Each result is stored and followed by a
    // full refresh, which draws whatever has come in so far.
    cohort_ = std::move(cohort);
    refresh();
}

QCoro::Task<void> QuestionsReviewCard::loadNotes() {
    if (!services_) co_return;
    QPointer<QuestionsReviewCard> self(this);
    auto task = services_->notes().list(userExamId_);
    auto notes = co_await std::move(task);
    if (!self) co_return;
    notes_ = std::move(notes);
    refresh();
}

// Reads the counts of content_, so the constructor has to compute that first. With total = 30 the
// first chip reads "All 30"; later refreshes leave the labels alone, as filtering does not change
// what they count.
void QuestionsReviewCard::buildChips(QVBoxLayout* body) {
    auto* filters = new QHBoxLayout;
    filters->setSpacing(Space::s8);
    // The second string of each pair is the key that refresh compares with filter_ to mark the
    // selected chip, so it has to be one of the content's own constants.
    const QList<QPair<QString, QString>> filterChips{{QStringLiteral("All %1").arg(content_.total), ReviewContent::kFilterAll},
                                                     {QStringLiteral("✓ %1").arg(content_.correct), ReviewContent::kFilterCorrect},
                                                     {QStringLiteral("✗ %1").arg(content_.wrong), ReviewContent::kFilterWrong},
                                                     {QStringLiteral("⏵ %1").arg(content_.skipped), ReviewContent::kFilterSkipped}};
    for (const auto& [text, key] : filterChips) {
        const Glyphed g = splitGlyph(text);
        auto* chip = new ChoiceChip(ChoiceChip::Kind::filter, g.text, key, this);
        chip->setIcon(g.icon);
        chip->setAccessibleName(text);
        chip->setObjectName(QStringLiteral("filter_") + key);
        connect(chip, &ChoiceChip::picked, this, &QuestionsReviewCard::setFilter);
        // The order of the list matters beyond drawing: refresh starts the rows' tab chain at the
        // last sort chip, or at the last filter chip if there are no sort chips.
        filterChips_ << chip;
        filters->addWidget(chip);
    }
    filters->addStretch(1);
    body->addLayout(filters);
    auto* sorts = new QHBoxLayout;
    sorts->setSpacing(Space::s4);
    sorts->addWidget(line(QStringLiteral("Sort: "), textStyle(600, 12, &AppTokens::muted), this));
    const QList<QPair<QString, QString>> sortChips{
        {QStringLiteral("Q#"), ReviewContent::kSortNumber}, {QStringLiteral("Time"), ReviewContent::kSortTime}, {QStringLiteral("Topic"), ReviewContent::kSortTopic}};
    for (const auto& [text, key] : sortChips) {
        auto* chip = new ChoiceChip(ChoiceChip::Kind::sort, text, key, this);
        chip->setObjectName(QStringLiteral("sort_") + key);
        chip->setAccessibleName(QStringLiteral("Sort by ") + text);
        connect(chip, &ChoiceChip::picked, this, &QuestionsReviewCard::setSort);
        sortChips_ << chip;
        sorts->addWidget(chip);
    }
    sorts->addStretch(1);
    body->addLayout(sorts);
}

void QuestionsReviewCard::setFilter(const QString& key) {
    // Picking the filter already in force rebuilds nothing. A real change leaves expanded_ alone,
    // so a row that was filtered out is still unfolded when it comes back.
    if (filter_ == key) return;
    filter_ = key;
    refresh();
}

void QuestionsReviewCard::setSort(const QString& key) {
    if (sort_ == key) return;
    sort_ = key;
    refresh();
}

void QuestionsReviewCard::toggleRow(qint64 expandKey) {
    // QSet::remove tells whether the key was there. The first call with key 7 finds nothing to
    // remove and inserts it, unfolding the row; the second removes it and folds the row again.
    if (!expanded_.remove(expandKey)) expanded_.insert(expandKey);
    refresh();
}

// The rows are laid out again from the content; the keyboard focus stays on the row header it
// was on. The new rows would show only once the layout comes round to them, and a hidden
// header takes no focus: the one that gets it is shown at once.
void QuestionsReviewCard::refresh() {
    // The card without question data has no row container, so there is nothing to lay out.
    if (!rows_) return;
    content_ = ReviewContent::from(report_, filter_, sort_, cohort_, notes_, expanded_);
    for (ChoiceChip* chip : filterChips_) chip->setSelected(chip->key() == filter_);
    for (ChoiceChip* chip : sortChips_) chip->setSelected(chip->key() == sort_);
    // For a widget inside a window, focusWidget() gives the child that last asked for the focus,
    // which may not hold it now; hasFocus() settles that below. All of this has to be read before
    // the rows are cleared, because hiding a focused widget moves the focus away.
    QWidget* focused = rows_->focusWidget();
    const QString focusName = focused && rows_->isAncestorOf(focused) ? focused->objectName() : QString();
    const bool focusRing = focused && focused->hasFocus();
    auto* column = static_cast<QVBoxLayout*>(rows_->layout());
    // The old rows must not be deleted on the spot. A tap on a header reaches this line through
    // toggleRow, so that header's own event handler can still be running.
    clearLayout(column, DroppedWidgets::hideThenDeleteLater);
    if (content_.rows.isEmpty()) {
        auto* none = new KitText(QStringLiteral("No questions match this filter."), textStyle(500, 13, &AppTokens::muted), rows_);
        none->setObjectName(QStringLiteral("noMatch"));
        none->setAlignment(Qt::AlignHCenter);
        column->addWidget(none);
    }
    QList<QWidget*> built;
    for (const ReviewContent::Row& row : content_.rows) {
        built << buildRow(row, rows_);
        column->addWidget(built.last());
    }
    // Rows made anew would otherwise be reached only after everything else on the page.
    QWidget* previous = sortChips_.isEmpty() ? (filterChips_.isEmpty() ? nullptr : filterChips_.last()) : sortChips_.last();
    // The value returned for one row is the starting point for the next, which strings the rows
    // together in the order they are drawn.
    for (QWidget* box : built) previous = reading_order::chainAfter(previous, box);
    // Without the focus in the list there is nothing to restore. A load that finishes in the
    // background therefore neither takes the focus nor scrolls the page.
    if (!focusRing || focusName.isEmpty()) return;
    for (QWidget* box : built) {
        QWidget* header = box->findChild<QWidget*>(focusName);
        // The row may have dropped out, for example after a new filter. If no box holds the name,
        // the loop ends without setting the focus.
        if (!header) continue;
        // Laid out before the focus comes back: a header still where it was made, at the list's
        // top, would scroll the view up there and leave the row just opened out of sight.
        for (QWidget* other : built) other->show();
        // A null receiver means all objects. Only the waiting layout requests are delivered now,
        // so the header has its final position before the next two lines use it; other posted
        // events stay queued.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        header->setFocus(Qt::TabFocusReason);
        keepInView(header);
        return;
    }
}

void QuestionsReviewCard::keepInView(QWidget* header) {
    // Climbs from the header to the nearest scroll area whose content holds it, scrolls that one
    // and stops, so areas further out are not moved. Without such an area nothing happens.
    for (QWidget* w = header->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(header)) continue;
        area->ensureWidgetVisible(header, 0, Space::s16);
        return;
    }
}

// Stacks the header, the question text, the badges and the actions, leaving out the parts the row
// has no data for. The text widgets of a folded row are not made at all, so unfolding needs a
// rebuild through refresh.
QWidget* QuestionsReviewCard::buildRow(const ReviewContent::Row& row, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 10, parent);
    box->setObjectName(QStringLiteral("questionRow"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s8);
    col->setSpacing(Space::s6);
    col->addWidget(buildHeader(row, box));
    if (row.expanded) {
        auto* text = new RoundedBox(&AppTokens::surface, &AppTokens::border, 8, box);
        text->setObjectName(QStringLiteral("questionText"));
        auto* textCol = new QVBoxLayout(text);
        textCol->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        textCol->setSpacing(Space::s4);
        if (!row.displayId.isEmpty()) textCol->addWidget(line(row.displayId, textStyle(700, 11, &AppTokens::muted), text));
        // The paper's question text is HTML; the row reads it as text, not as its markup.
        auto* body = new KitText(ShareHelpers::stripHtml(row.text), textStyle(500, 13, &AppTokens::ink), text);
        body->setObjectName(QStringLiteral("questionBody"));
        textCol->addWidget(body);
        auto* inset = new QHBoxLayout;
        inset->setContentsMargins(Space::s8, 0, Space::s8, 0);
        inset->addWidget(text);
        col->addLayout(inset);
    }
    if (!row.badges.isEmpty()) {
        auto* badges = new QHBoxLayout;
        badges->setContentsMargins(Space::s8, 0, Space::s8, 0);
        badges->setSpacing(Space::s6);
        for (const auto& b : row.badges) {
            auto* badge = reviewPill(b.text, b.color, box);
            badge->setObjectName(QStringLiteral("cohortBadge"));
            badges->addWidget(badge);
        }
        badges->addStretch(1);
        col->addLayout(badges);
    }
    if (row.hasActions) col->addWidget(buildActions(row, box));
    return box;
}

QWidget* QuestionsReviewCard::buildHeader(const ReviewContent::Row& row, QWidget* parent) {
    QWidget* header = nullptr;
    if (row.expandable) {
        // `row` refers into content_, which refresh replaces, and the tap itself leads there. The
        // lambda therefore holds a copy of the key.
        const qint64 key = row.expandKey;
        header = new HoverTapArea([this, key] { toggleRow(key); }, 8, 0.06, parent);
        header->setObjectName(reviewKeyName(key));
    } else {
        header = new QWidget(parent);
        header->setObjectName(QStringLiteral("rowHeader"));
    }
    // Gives the header one spoken name in place of separate labels. A folded row labelled "Q3"
    // with topic "Algebra", no time and outcome "Wrong" is read as "Q3, Algebra, Wrong, hidden".
    QStringList spoken{row.label, row.topic};
    if (!row.time.isEmpty()) spoken << row.time;
    spoken << row.outcomeText;
    if (row.expandable) spoken << (row.expanded ? QStringLiteral("shown") : QStringLiteral("hidden"));
    header->setAccessibleName(spoken.join(QStringLiteral(", ")));
    auto* line1 = new QHBoxLayout(header);
    line1->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    line1->setSpacing(Space::s8);
    auto* label = line(row.label, textStyle(800, 13, &AppTokens::ink), header);
    label->setObjectName(QStringLiteral("rowLabel"));
    line1->addWidget(label);
    auto* topic = line(row.topic, textStyle(500, 12.5, &AppTokens::muted), header);
    topic->setObjectName(QStringLiteral("rowTopic"));
    // The topic takes the spare width, which pushes the time, the outcome and the arrow to the
    // right edge.
    line1->addWidget(topic, 1);
    if (!row.time.isEmpty()) {
        line1->addWidget(new KitIconView(QStringLiteral("schedule"), 14, &AppTokens::muted, header));
        auto* time = line(row.time, textStyle(600, 12, &AppTokens::muted), header);
        time->setObjectName(QStringLiteral("rowTime"));
        line1->addWidget(time);
    }
    auto* outcome = reviewPill(row.outcomeText, row.outcomeColor, header);
    outcome->setObjectName(QStringLiteral("rowOutcome"));
    line1->addWidget(outcome);
    if (row.expandable)
        line1->addWidget(new KitIconView(row.expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 20, &AppTokens::muted, header));
    return header;
}

QWidget* QuestionsReviewCard::buildActions(const ReviewContent::Row& row, QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("rowActions"));
    auto* actions = new QHBoxLayout(bar);
    actions->setContentsMargins(0, 0, Space::s4, 0);
    actions->setSpacing(Space::s6);
    // Copied for the same reason as the header's key: the buttons fire long after this reference
    // to the row may have gone.
    const QString id = row.questionId;
    // A row shows either its note or the "+ Add note" link. The note's stretch in one branch and
    // the added stretch in the other both keep the icon buttons at the right end.
    if (!row.note.isEmpty()) {
        actions->addWidget(new KitIconView(QStringLiteral("sticky_note_2"), 16, &AppTokens::accent, bar));
        auto* note = line(row.note, [](const QObject* c) {
            TextStyle s = AppTokens::base(c, 500, 12.5, AppTokens::muted(c));
            s.font.setItalic(true);
            return s;
        }, bar);
        note->setObjectName(QStringLiteral("rowNote"));
        actions->addWidget(note, 1);
    } else {
        auto* add = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("+ Add note"), QString(),
                                               [this, id] { editNote(id); }, 32, bar);
        add->setObjectName(QStringLiteral("addNote"));
        add->setAccessibleName(QStringLiteral("Add note to ") + row.label);
        actions->addWidget(add);
        actions->addStretch(1);
    }
    auto* edit = new IconButton(QStringLiteral("edit_note"), &AppTokens::muted, QStringLiteral("Note"), bar);
    edit->setObjectName(QStringLiteral("noteButton"));
    edit->setAccessibleName(QStringLiteral("Note on ") + row.label);
    connect(edit, &IconButton::clicked, this, [this, id] { editNote(id); });
    actions->addWidget(edit);
    auto* flag = new IconButton(QStringLiteral("outlined_flag"), &AppTokens::muted, QStringLiteral("Flag"), bar);
    flag->setObjectName(QStringLiteral("flagButton"));
    flag->setAccessibleName(QStringLiteral("Flag ") + row.label);
    connect(flag, &IconButton::clicked, this, [this, id] { flagQuestion(id); });
    actions->addWidget(flag);
    // The explanation is offered for wrong answers alone; correct and skipped rows go without the
    // button.
    if (row.outcome == ReviewContent::Outcome::wrong) {
        auto* why = new IconButton(QStringLiteral("psychology_alt"), &AppTokens::muted, QStringLiteral("Why wrong"), bar);
        why->setObjectName(QStringLiteral("whyWrongButton"));
        why->setAccessibleName(QStringLiteral("Why wrong: ") + row.label);
        connect(why, &IconButton::clicked, this, [this, id] { explainWrong(id); });
        actions->addWidget(why);
    }
    auto* ask = new IconButton(QStringLiteral("forum"), &AppTokens::muted, QStringLiteral("Ask a follow-up"), bar);
    ask->setObjectName(QStringLiteral("askButton"));
    ask->setAccessibleName(QStringLiteral("Ask a follow-up about ") + row.label);
    connect(ask, &IconButton::clicked, this, [this, id] { askFollowUp(id); });
    actions->addWidget(ask);
    return bar;
}

void QuestionsReviewCard::editNote(const QString& questionId) {
    QPointer<QuestionsReviewCard> self(this);
    AnnotationEditorSheet::Actions actions;
    // Captures copies of the service pointer and the ids but not the card, so a save still goes
    // through if the card is deleted while the editor is open.
    actions.save = [services = services_, questionId, ue = userExamId_](QString note) { return reviewSaveNote(services, note, questionId, ue); };
    // Needs the card, hence the guard. The new text replaces the old one in notes_ and is drawn at
    // once, without loading the list again.
    actions.onSaved = [self, questionId](QString note) {
        if (!self) return;
        self->notes_.insert(questionId, note);
        self->refresh();
    };
    actions.draftKey = QStringLiteral("question_note/") + questionId;
    // value() gives an empty string for a question that has no note yet, so the editor then opens
    // blank.
    startTask(QStringLiteral("QuestionsReviewCard.note"), AnnotationEditorSheet::open(this, std::move(actions), notes_.value(questionId)));
}

void QuestionsReviewCard::flagQuestion(const QString& questionId) {
    QuestionFlagSheet::Actions actions;
    // Like the note's save, this does not depend on the card. The outcome is reported by the sheet
    // and changes nothing in the rows, so no refresh follows.
    actions.send = [services = services_, questionId, ue = userExamId_](QString comment, QString reason) {
        return reviewSendFlag(services, comment, questionId, reason, ue);
    };
    startTask(QStringLiteral("QuestionsReviewCard.flag"), QuestionFlagSheet::open(this, std::move(actions)));
}

void QuestionsReviewCard::askFollowUp(const QString& questionId) {
    if (questionId.isEmpty()) return;
    startTask(QStringLiteral("QuestionsReviewCard.ask"), DoubtChatSheet::open(this, questionId, userExamId_));
}

void QuestionsReviewCard::explainWrong(const QString& questionId) {
    // The explanation is asked for by question and attempt together, so nothing opens when either
    // id is empty.
    if (questionId.isEmpty() || userExamId_.isEmpty()) return;
    startTask(QStringLiteral("QuestionsReviewCard.whyWrong"), WhyWrongSheet::open(this, questionId, userExamId_));
}
