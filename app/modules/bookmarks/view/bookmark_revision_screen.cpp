/*
 * Gathers the bookmarked questions of one kind and shows them in one of three revision modes. The
 * first show, the refresh button and the retry button start a gather, which stores its rows or an
 * error text and then redraws. Changing the mode gathers nothing; it filters the rows already
 * held. A redraw replaces the app bar, the mode bar and the body with new widgets built from the
 * mode, the loading flag, the error and the rows, so those fields must be set before it is called.
 */
#include "app/modules/bookmarks/view/bookmark_revision_screen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/haptics.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/bookmarks/store/book_mark_store.h"
#include "app/modules/bookmarks/store/bookmark_revision_gatherer.h"
#include "app/modules/bookmarks/view/bookmark_flashcard_deck.h"
#include "app/modules/bookmarks/view/bookmark_view_parts.h"
#include "app/modules/solutions/solutions.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/cross_fade_cover.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/explanation/common_explanation_widget.h"
#include "app/widgets/explanation/explanation_controller.h"
#include "app/widgets/explanation/preprocess_document.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/insight_cards/concise_explanation_panel.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/smart_content/appended_table_view.h"
#include "app/widgets/status_strip.h"

namespace {

// Pairs a mode with its icon name; the label is not kept here but asked from `modeLabel`.
struct RevisionModeLook {
    bookmark_rules::RevisionMode mode;
    const char* icon;
};
// The order of this table is the order of the segments in the mode bar, and a mode missing from it
// would have no segment.
const RevisionModeLook kRevisionModes[] = {{bookmark_rules::RevisionMode::errorBook, "error_outline"}, {bookmark_rules::RevisionMode::read, "menu_book"},
                                           {bookmark_rules::RevisionMode::review, "style"}};

QWidget* revisionChip(const QString& text, bookmark_view::ColourRole ink, bookmark_view::ColourRole fill, QWidget* parent) {
    auto* chip = new RoundedBox(fill, nullptr, 10, parent);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 2, 8, 2);
    auto* label = bookmark_view::text(text, &AppTokens::caption, ink, chip);
    label->setSingleLine();
    row->addWidget(label);
    return chip;
}

}  // namespace

// The bar, modes and body start as empty widgets so that the first redraw already has something to
// replace. Replacing keeps the slot's stretch, so the body goes on filling the height that is
// left.
BookmarkRevisionScreen::BookmarkRevisionScreen(bookmark_rules::RevisionMode mode, bookmark_rules::BookmarkKind kind, QWidget* parent)
    : QWidget(parent), mode_(mode), kind_(kind) {
    setAccessibleName(QStringLiteral("Bookmark revision"));
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    bar_ = new QWidget(this);
    modes_ = new QWidget(this);
    body_ = new QWidget(this);
    root_->addWidget(bar_);
    root_->addWidget(modes_);
    root_->addWidget(body_, 1);
}

void BookmarkRevisionScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later show events return here, so coming back to the screen keeps the rows and does not
    // gather again.
    if (started_) return;
    started_ = true;
    reload();
}

void BookmarkRevisionScreen::reload() { startTask(QStringLiteral("bookmark revision gathers"), gather()); }

// Runs one gather from the loading view to the result. Gathers can overlap, for example when
// refresh is tapped twice, and only the latest may write its result.
QCoro::Task<void> BookmarkRevisionScreen::gather() {
    QPointer<BookmarkRevisionScreen> self(this);
    // Each run takes its own number. If run 1 is still waiting when refresh starts run 2,
    // `generation_` is 2, so run 1 finds that 1 differs from 2 and drops its rows whichever
    // finishes first.
    const quint64 mine = ++generation_;
    loading_ = true;
    error_.clear();
    redraw();
    // The result stays in locals until the check after the wait, so an outdated run cannot touch
    // the fields.
    QList<Row> rows;
    QString error;
    try {
        auto run = bookmark_revision::gather(QPointer<BookMarkStore>(bookmark_view::storeOf(this)), kind_);
        rows = co_await std::move(run);
    } catch (const std::exception& e) {
        // A failure becomes text for the error view, and `rows` stays empty.
        error = QString::fromUtf8(e.what());
    }
    // The screen may have been destroyed during the wait. `self` has to be tested first, because
    // `generation_` is a member and reading it needs a living screen.
    if (!self || mine != generation_) co_return;
    questions_ = std::move(rows);
    error_ = error;
    loading_ = false;
    redraw();
}

void BookmarkRevisionScreen::setMode(bookmark_rules::RevisionMode mode) {
    Haptics::selection();
    // The segments trade their raised and flat looks over 180 ms, easing out: the bar as it was
    // fades off the bar as it is now.
    const QPixmap before = CrossFadeCover::picture(modes_);
    // The picture of the old bar has to be taken before this point, since the redraw replaces
    // `modes_`; the fade is then started on the new bar. The rows are kept and only filtered anew.
    mode_ = mode;
    redraw();
    CrossFadeCover::start(modes_, before, kModeFadeMs, QEasingCurve::OutCubic);
}

void BookmarkRevisionScreen::redraw() {
    auto* refresh = new IconButton(QStringLiteral("refresh"), &AppTokens::ink, QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("refresh"));
    connect(refresh, &IconButton::clicked, this, [this] { reload(); });
    QWidget* bar = bookmark_view::appBar(this, bookmark_rules::modeLabel(mode_), bookmark_rules::kindLabel(kind_), {}, {refresh});
    // The returned layout item belongs to the caller and is deleted here, while the old widget is
    // hidden and deleted later. The later deletion matters because a redraw often starts from a
    // button inside one of the replaced widgets: refresh in the app bar, a segment in the mode bar
    // or retry in the body.
    delete root_->replaceWidget(bar_, bar);
    { bar_->hide(); bar_->deleteLater(); }
    bar_ = bar;
    QWidget* modes = modeBar();
    delete root_->replaceWidget(modes_, modes);
    { modes_->hide(); modes_->deleteLater(); }
    modes_ = modes;
    QWidget* next = body();
    delete root_->replaceWidget(body_, next);
    { body_->hide(); body_->deleteLater(); }
    body_ = next;
}

// Builds the row of segments inside an outer widget that supplies the side margins. The outer
// widget is what is returned, and so what `modes_` holds and the fade covers.
QWidget* BookmarkRevisionScreen::modeBar() {
    auto* track = new RoundedBox(&AppTokens::surface2, nullptr, 14, this);
    track->setObjectName(QStringLiteral("modeBar"));
    auto* outer = new QHBoxLayout;
    auto* wrap = new QWidget(this);
    // The layout is set on `wrap` before the track is added, so adding the track also makes `wrap`
    // its parent.
    wrap->setLayout(outer);
    outer->setContentsMargins(16, 0, 16, 8);
    ColumnSides::keep(wrap, 16);
    outer->addWidget(track);
    auto* row = new QHBoxLayout(track);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    for (const RevisionModeLook& look : kRevisionModes) {
        const bookmark_rules::RevisionMode mode = look.mode;
        const bool current = mode == mode_;
        // During a reload `questions_` still holds the rows of the previous gather, so the counts
        // are forced to 0 and the badges disappear until the new rows arrive.
        const qsizetype count = loading_ ? 0 : bookmark_rules::forMode(questions_, mode).size();
        const QString label = bookmark_rules::modeLabel(mode);
        CustomButton::Props props;
        props.height = 38;
        props.radius = 10;
        props.backgroundColor = current ? ColorRole(&AppTokens::surface) : ColorRole();
        props.onTap = [this, mode] { setMode(mode); };
        props.child = modeSegmentContent(QString::fromLatin1(look.icon), label, count, current);
        auto* segment = new CustomButton(props, track);
        segment->setObjectName(QStringLiteral("mode:") + label);
        // The count is spoken only when its badge is shown: 12 questions give the label followed
        // by ", 12", and 0 gives the label alone.
        segment->setAccessibleName(count > 0 ? QStringLiteral("%1, %2").arg(label).arg(count) : label);
        row->addWidget(segment, 1);
    }
    return wrap;
}

// [icon] Label (n): the current segment in ink with a bold label and an accent badge, the
// others muted with a muted badge; no badge at 0.
QWidget* BookmarkRevisionScreen::modeSegmentContent(const QString& icon, const QString& label, qsizetype count, bool current) {
    // The content has no parent yet; the caller passes it to the button as its child.
    auto* content = new QWidget;
    // Without this the icon and the label would take the mouse events and the button beneath would
    // miss taps on them.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(6);
    // This stretch and the one at the end share the spare width, which keeps icon, label and badge
    // together in the middle.
    row->addStretch(1);
    row->addWidget(new KitIconView(icon, 16, current ? &AppTokens::ink : &AppTokens::muted, content));
    auto* text = new KitText(label, [current](const QObject* c) {
        return AppTokens::base(c, current ? 700 : 500, 13, current ? AppTokens::ink(c) : AppTokens::muted(c));
    }, content);
    text->setSingleLine();
    text->setProperty("textMayBeCut", true);
    row->addWidget(text, 0);
    if (count > 0) {
        auto* badge = new RoundedBox(current ? ColorRole(&AppTokens::accent) : ColorRole([](const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.18); }),
                                     nullptr, 9, content);
        badge->setObjectName(QStringLiteral("modeCount"));
        auto* badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(6, 1, 6, 1);
        auto* number = new KitText(QString::number(count), [current](const QObject* c) {
            return AppTokens::base(c, 700, 11, current ? QColor(Qt::white) : AppTokens::muted(c));
        }, badge);
        number->setSingleLine();
        badgeRow->addWidget(number);
        row->addWidget(badge);
    }
    row->addStretch(1);
    return content;
}

// Chooses the body by a fixed order: loading, error, nothing to show, then the mode's own view.
// Loading has to come first because the rows of the previous gather are still held at that time.
QWidget* BookmarkRevisionScreen::body() {
    if (loading_) return bookmark_view::loadingList(4, true, this);
    // A failed gather also leaves no rows, so the error is tested before the empty views;
    // otherwise a failure would read as having no bookmarks.
    if (!error_.isEmpty())
        return bookmark_view::emptyView(QStringLiteral("cloud_off"), QStringLiteral("Couldn't load bookmarks"), error_, this,
                                        QStringLiteral("Retry"), [this] { reload(); });
    // The filter depends on the mode, so this can be empty while another mode still has questions,
    // as when none of them was answered wrongly.
    const QList<Row> shown = bookmark_rules::forMode(questions_, mode_);
    if (shown.isEmpty()) {
        switch (mode_) {
        case bookmark_rules::RevisionMode::errorBook:
            return bookmark_view::emptyView(QStringLiteral("celebration"), QStringLiteral("No errors to revise"),
                                            QStringLiteral("Looks like you got every bookmarked question right. Switch to Read or Review mode to refresh anyway."),
                                            this);
        case bookmark_rules::RevisionMode::read:
            return bookmark_view::emptyView(QStringLiteral("menu_book"), QStringLiteral("No bookmarks yet"),
                                            QStringLiteral("Bookmark questions during practice to revise them here."), this);
        // Review leaves the switch and uses the return below it, so there is a view for each mode.
        case bookmark_rules::RevisionMode::review: break;
        }
        return bookmark_view::emptyView(QStringLiteral("style"), QStringLiteral("No bookmarks to flip"),
                                        QStringLiteral("Bookmark questions during practice to flashcard them here."), this);
    }
    if (mode_ == bookmark_rules::RevisionMode::review) {
        // The services may not be found in the scope; the deck is then built with a null daily
        // review.
        auto* services = AppScope::find<AttemptEngineServices>(this);
        QPointer<BookmarkRevisionScreen> self(this);
        return new BookmarkFlashcardDeck(shown, [self] {
            // The callback may run after the screen is gone, so it goes through the guarded
            // pointer.
            if (self) AppFeedback::success(self, QStringLiteral("Deck complete — great revision session!"));
        }, services ? &services->dailyReview() : nullptr, this);
    }
    return readList(shown, mode_ == bookmark_rules::RevisionMode::errorBook);
}

QWidget* BookmarkRevisionScreen::readList(const QList<Row>& rows, bool errorBook) {
    PageScroll scroll = PageScroll::make(this, QMargins(16, 4, 16, 24), 10);
    scroll.area->setObjectName(QStringLiteral("readList"));
    // The number is the position in the filtered list, counted from 1, so the first card is "Q 1"
    // in both modes and the same question can carry different numbers in them.
    for (int i = 0; i < rows.size(); ++i) scroll.column->addWidget(readCard(rows[i], i + 1, errorBook, scroll.body));
    scroll.column->addStretch(1);
    return scroll.area;
}

// Builds one question card: a header with the answers, the stem, its tables and the explanation
// panel. `errorBook` affects only the colours of the number chip.
QWidget* BookmarkRevisionScreen::readCard(const Row& row, int number, bool errorBook, QWidget* parent) {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, parent);
    card->setObjectName(QStringLiteral("readCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->addWidget(revisionChip(QStringLiteral("Q ") + QString::number(number), errorBook ? &AppTokens::danger : &AppTokens::accent,
                                   errorBook ? &AppTokens::dangerSoft : &AppTokens::accentSoft, card));
    header->addStretch(1);
    // The picked answer is shown only when the row is known to be wrong. An unset `isCorrect` is
    // treated like a right answer, and both leave just the correct option in the header.
    if (row.isCorrect.has_value() && !*row.isCorrect) {
        header->addWidget(new KitIconView(QStringLiteral("close"), 16, &AppTokens::danger, card));
        header->addWidget(bookmark_view::text(QStringLiteral("You picked ") + row.selectedOption.value_or(QString()), &AppTokens::caption,
                                              &AppTokens::danger, card));
    }
    header->addWidget(new KitIconView(QStringLiteral("check_circle"), 16, &AppTokens::success, card));
    header->addWidget(bookmark_view::text(QStringLiteral("Correct: ") + row.correctOption.value_or(QString()), &AppTokens::caption,
                                          &AppTokens::success, card));
    column->addLayout(header);
    // The text is made plain before the markers are removed, and the fallback is tested last, so a
    // stem made of markers alone also gets the replacement text.
    QString stem = bookmark_rules::stripMarkers(bookmark_view::plainText(row.questionText.value_or(QString())));
    if (stem.isEmpty()) stem = QStringLiteral("(question text missing)");
    auto* text = bookmark_view::text(stem, &AppTokens::body, &AppTokens::ink, card);
    text->setObjectName(QStringLiteral("readStem"));
    column->addWidget(text);
    const ContentEnv env{ImageLoader::of(this), nullptr};
    const QList<Json> tables = row.questionTables.value_or(QList<Json>());
    if (!tables.isEmpty()) column->addWidget(new QuestionTablesBlock(tables, env, card));
    const QString explanation = row.explanation.value_or(QString()).trimmed();
    // The insights, the concise form and the explanation tables all sit inside this panel, so a
    // row whose long explanation is blank shows none of them.
    if (!explanation.isEmpty()) {
        auto* panel = new RoundedBox(&AppTokens::surface2, nullptr, 12, card);
        panel->setObjectName(QStringLiteral("explanationPanel"));
        auto* inner = new QVBoxLayout(panel);
        inner->setContentsMargins(12, 10, 12, 10);
        inner->addWidget(bookmark_view::text(QStringLiteral("EXPLANATION"), &AppTokens::overline, &AppTokens::muted, panel));
        // The AI's insights on this question come first, when the server enriched it.
        solutions::AiInsightsPanelInputs insights;
        insights.enrichment = row.solutionEnrichment;
        insights.correctOptionKey = row.correctOption.value_or(QString());
        insights.selectedOptionKey = row.selectedOption;
        insights.questionId = row.questionId.value_or(QString());
        if (QWidget* ai = solutions::createAiInsightsPanel(insights, env, panel)) {
            ai->setObjectName(QStringLiteral("readInsights"));
            inner->addWidget(ai);
        }
        // The AI's short explanation first, the original a tap away (alone without a short one).
        auto longForm = [explanation](QWidget* context) -> QWidget* {
            // The explanation is captured by value because the panel may call this after the card
            // is built. No saved document is passed, so the long form here comes from the plain
            // explanation text, without the student's saved highlights. Controller and view are
            // both given `context`, the widget passed in by the panel.
            auto* doc = new ExplanationController(explanation_text::documentFor(std::nullopt, explanation), context);
            auto* view = new CommonExplanationWidget(100, doc, context);
            bookmark_view::fitHeight(view);
            return view;
        };
        inner->addWidget(new ConciseExplanationPanel(row.conciseExplanation.value_or(QString()), longForm, env, QMargins(0, 4, 0, 4), panel));
        const QList<Json> more = row.explanationTables.value_or(QList<Json>());
        if (!more.isEmpty()) inner->addWidget(new ExplanationTablesBlock(more, env, panel));
        // The whole panel is wrapped once it is filled, and the wrapper goes into the card in its
        // place. The card as a whole is not wrapped, so the header and the stem stay outside it.
        column->addWidget(bookmark_view::inkOver(panel, QStringLiteral("question"), row.questionId.value_or(QString()),
                                                 QStringLiteral("explanation"), card));
    }
    return card;
}

void BookmarkRevisionScreen::paintEvent(QPaintEvent*) { bookmark_view::paintScaffold(this); }
