/*
 * Runs one round of retrying questions, a page at a time. The state lives in play_; a pick, a
 * jump, a filter or a new text size changes the state first and then calls rebuild(), which drops
 * the header and body and builds them again from it. The first show makes the tool row once and,
 * when there is a loader, fetches the set behind a spinner. Outside review mode a pick's retry
 * goes to the server in the background, and the reply is merged by position. Coroutines that use
 * the screen after a wait first test a QPointer to it.
 */
#include "app/modules/error_book/view/quiz_me_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>

#include "app/widgets/page_scroll.h"
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/store/error_book_service.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/shell/overlays.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/smart_question_content.h"
#include "app/widgets/status_strip.h"
#include "app/modules/error_book/store/quiz_me_text_scale.h"
#include "app/modules/error_book/view/quiz_me_sheets.h"
#include "app/modules/error_book/view/quiz_me_cards_view.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/highlighted_smart_content.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/smart_content/appended_table_view.h"
#include "app/modules/error_book/view/error_trend_views.h"
#include "app/widgets/sticky_notes_sheet.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/solutions/solutions.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/attempt/draggable_fab_row.h"
#include "app/modules/error_book/view/quiz_option_tile.h"
#include "app/widgets/attempt/palette_stats.h"
#include "app/widgets/styled_text.h"
#include "app/helpers/font_scale.h"

namespace {
// The mock-question collection: the book's questions keep their annotations where the
// solution screens keep them.
constexpr char kQuizMeAnnotationCollection[] = "masterquestion";

namespace quiz_me_view {

// The stem under its ink layer: the layer takes its height from the stem's minimum, so the stem
// asks for the height its text needs at its width.
class QuizStemView : public SmartQuestionContent {
public:
    using SmartQuestionContent::SmartQuestionContent;
    // Once laid out, the current width decides the height; before that the width can be 0, and the
    // size hint's width stands in. If the base asks for 60 but the text needs 180 at this width,
    // the answer is 180. The minimum width of 0 lets the page narrow without the stem holding it
    // open.
    QSize minimumSizeHint() const override {
        const int width = this->width() > 0 ? this->width() : sizeHint().width();
        return {0, std::max(SmartQuestionContent::minimumSizeHint().height(), heightForWidth(width))};
    }
};

using StyleFor = error_book_parts::StyleFor;

// "emoji text" where the font draws the emoji, else the text alone.
QString withEmoji(const QString& emoji, const QString& text, const QWidget* context) {
    return error_book_parts::glyphsShown(emoji, AppTokens::body(context).font) ? emoji + QLatin1Char(' ') + text : text;
}

// The caption style in a status colour.
StyleFor tinted(ColorRole color) {
    // The lambda keeps the role and not a colour, so the colour is looked up for the object
    // whenever the style is asked for.
    return [color](const QObject* o) { return AppTokens::body(o).withColor(color(o)); };
}

// An option's cohort share: a bar filled to the share and the share in percent.
QHBoxLayout* shareRow(qint64 percent, ColorRole color, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(Space::s8, 0, Space::s8, Space::s4);
    row->setSpacing(Space::s8);
    // The bar takes a fraction, so 37 becomes 0.37, and the clamp keeps a share outside 0 to 100
    // within the bar. The stretch of 1 gives the bar the width that the percent text leaves.
    row->addWidget(new ErrorHotspotBar(std::clamp(percent / 100.0, 0.0, 1.0), color, parent), 1, Qt::AlignVCenter);
    row->addWidget(namedText(QStringLiteral("%1%").arg(percent), error_book_parts::muted(&AppTokens::caption), parent,
                             QStringLiteral("optionShare")));
    return row;
}

// The question's facts as small chips (topic, subtopic, id, difficulty, textbook); none when
// the entry has none of them.
QWidget* metaChips(const ErrorBookEntry& e, QWidget* parent) {
    // The calibrated label wins; the plain difficulty is the fallback when that label is empty.
    const QString difficulty = !e.calibratedDifficultyLabel.isEmpty() ? e.calibratedDifficultyLabel : e.difficulty;
    const QList<QPair<QString, QString>> chips{{QStringLiteral("label"), e.topicName},
                                               {QStringLiteral("account_tree"), e.subtopicName},
                                               {QStringLiteral("tag"), e.mcqDisplayId},
                                               {QStringLiteral("local_fire_department"), difficulty},
                                               {QStringLiteral("menu_book"), e.sourceTextbook}};
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("metaChips"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s12);
    int shown = 0;
    for (const auto& [icon, text] : chips) {
        if (text.trimmed().isEmpty()) continue;
        ++shown;
        auto* chip = new QHBoxLayout;
        chip->setSpacing(Space::s4);
        chip->addWidget(new KitIconView(icon, 14, &AppTokens::muted, box), 0, Qt::AlignVCenter);
        chip->addWidget(namedText(text, error_book_parts::muted(&AppTokens::caption), box, QStringLiteral("metaChip")));
        row->addLayout(chip);
    }
    // An empty box would still take up room in a layout, so it is deleted together with its own
    // layout and the caller gets null. A caller has to be ready for that.
    if (shown == 0) {
        delete box;
        return nullptr;
    }
    row->addStretch(1);
    return box;
}

}  // namespace quiz_me_view
}  // namespace


// The list is moved into the play, which from then on holds the entries that the pages are built
// from. The constructor makes only the two empty columns, header_ and body_; rebuild() fills them
// once the screen is shown.
QuizMeScreen::QuizMeScreen(ErrorBookService* service, QList<ErrorBookEntry> entries, QString title, bool reviewOnly, QWidget* parent)
    : QWidget(parent), service_(service), title_(std::move(title)), reviewOnly_(reviewOnly),
      play_(std::make_unique<QuizMePlay>(std::move(entries), reviewOnly, Clock::nowMs())) {
    setObjectName(QStringLiteral("quizMeScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    header_ = new QVBoxLayout;
    root->addLayout(header_);
    PageScroll page = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s16), Space::s8);
    body_ = page.column;
    root->addWidget(page.area, 1);
}

// Delegates with an empty list to get the same layout, then drops the play that came with it. To
// rebuild() a null play_ means that the set is still loading, whereas a play without a current
// question leads to the done page.
QuizMeScreen::QuizMeScreen(ErrorBookService* service, Loader loader, QString title, QWidget* parent)
    : QuizMeScreen(service, QList<ErrorBookEntry>{}, std::move(title), false, parent) {
    loader_ = std::move(loader);
    play_.reset();
}

// A service given to the constructor is used as it is; otherwise a call looks one up in the scope
// and keeps it. A failed lookup leaves null, so callers test the result, and the next call looks
// again.
ErrorBookService* QuizMeScreen::service() {
    if (!service_) service_ = AppScope::find<ErrorBookService>(this);
    return service_;
}

void QuizMeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be hidden and shown again. A second run would add another tool row and fetch
    // the set again, so the rest happens on the first show only.
    if (started_) return;
    started_ = true;
    // A stored size outside the allowed range is pulled to the nearest end, and with nothing
    // stored textScale_ keeps its initial value. This comes before rebuild(), which reads the
    // scale.
    if (const std::optional<double> stored = Preferences::instance().getDouble(QString::fromLatin1(quiz_me_text_scale::kPrefsKey)))
        textScale_ = std::clamp(*stored, quiz_me_text_scale::kMin, quiz_me_text_scale::kMax);
    buildToolRow();
    // play_ is still null while the set is on its way, so the rebuild() below shows the spinner.
    if (loader_) startTask(QStringLiteral("quiz me loads its set"), loadSet());
    rebuild();
}

// While the screen lives, this ends in one of three ways: a toast and close when signed out, the
// same with other words when the set is empty, or a new play and a rebuild that replaces the
// spinner. With no service at all the sign-in test is passed over and the loader runs.
QCoro::Task<void> QuizMeScreen::loadSet() {
    QPointer<QuizMeScreen> self(this);
    // Signed out there is nothing of the student's to quiz on: say why rather than "all caught up".
    if (service() && service()->token().isEmpty()) {
        error_book_parts::toast(window(), QStringLiteral("Sign in required"), 2000);
        close();
        co_return;
    }
    auto fetch = loader_();
    QList<ErrorBookEntry> entries = co_await std::move(fetch);
    // The screen may have been destroyed during the wait, and then no member may be touched.
    if (!self) co_return;
    if (entries.isEmpty()) {
        error_book_parts::toast(window(), QStringLiteral("No errors to quiz on — you're all caught up."), 2000);
        close();
        co_return;
    }
    // The play is created after the fetch, so the start time it gets leaves out the loading.
    play_ = std::make_unique<QuizMePlay>(std::move(entries), false, Clock::nowMs());
    rebuild();
}

// This runs from the click handlers of widgets that it drops itself, such as Next or an option
// tile. That is why the old widgets are hidden now and deleted later: deleting a sender inside its
// own signal would pull the object away from under the running handler. Do not keep a plain
// pointer to a page widget across a rebuild.
void QuizMeScreen::rebuild() {
    clearLayout(header_, DroppedWidgets::hideThenDeleteLater);
    clearLayout(body_, DroppedWidgets::hideThenDeleteLater);
    const int n = play_ ? play_->size() : 0;
    const QString subtitle = (reviewOnly_ ? QStringLiteral("Review mode  ·  %1 entries") : QStringLiteral("Retake queue  ·  %1 entries")).arg(n);
    auto* saveExit = error_book_parts::pill(QStringLiteral("Save & Exit"), false, [this] { close(); }, this, QStringLiteral("saveExitButton"));
    saveExit->setIcon(QStringLiteral("logout"));
    QList<QWidget*> trailing;
    const QString sizeTip = QStringLiteral("Adjust text size (") + quiz_me_text_scale::percent(textScale_) + QLatin1Char(')');
    auto* textSize = new IconButton(QStringLiteral("format_size"), &AppTokens::ink, sizeTip, this);
    textSize->setObjectName(QStringLiteral("textSizeButton"));
    textSize->setAccessibleName(sizeTip);
    connect(textSize, &IconButton::clicked, this, [this] { startTask(QStringLiteral("quiz me text size"), openTextSizeSheet()); });
    trailing << textSize << saveExit;
    // The tool row lies outside both cleared layouts and survives, so only its visibility and the
    // filter's tip are brought up to date. It shows while there is a question to act on, and not
    // during loading or on the done page.
    if (fabRow_) fabRow_->setVisible(play_ && play_->current());
    if (filterTile_) {
        const QString tip = play_ && play_->filter() != QuizMeFilter::all
                                ? QStringLiteral("Filter questions · ") + QuizMeFilterSheet::labelOf(play_->filter())
                                : QStringLiteral("Filter questions");
        filterTile_->setToolTip(tip);
        filterTile_->setAccessibleName(tip);
    }
    header_->addWidget(error_book_parts::headerBar(title_, subtitle, [this] { close(); }, trailing, this));
    if (!play_) {
        auto* spinner = new KitSpinner(36, 3, &AppTokens::accent, this);
        spinner->setObjectName(QStringLiteral("loadingSpinner"));
        body_->addWidget(spinner, 1, Qt::AlignCenter);
        return;
    }
    if (const ErrorBookEntry* e = play_->current()) buildQuestion(*e);
    else buildDone();
    body_->addStretch(1);
}

// The shared palette in the error book's setting, as one scrolling row: one cell per question,
// correct or incorrect once answered on this retake, bookmarked entries flagged, the current one
// highlighted; a cell jumps to its question whatever the filter. Its own filter chips (all,
// correct, incorrect, bookmarked) only dim the cells they leave out.
void QuizMeScreen::addPaletteStrip() {
    shared_attempt::PaletteProps props;
    props.context = QPaletteContext::errorBook;
    for (int i = 0; i < play_->size(); ++i) {
        QPaletteItem item;
        // The number on the cell counts from 1 and the id from 0, so the first question is number
        // 1 with the id q0.
        item.number = i + 1;
        item.questionId = QStringLiteral("q%1").arg(i);
        const std::optional<bool> result = play_->resultAt(i);
        item.status = !result ? QPrimaryStatus::unattempted : *result ? QPrimaryStatus::correct : QPrimaryStatus::incorrect;
        item.bookmarked = play_->entries().at(i).errorType == ErrorType::bookmarked;
        props.items << item;
    }
    props.currentIndex = play_->position();
    props.onTap = [this](int i) {
        play_->jumpTo(i, Clock::nowMs());
        rebuild();
    };
    props.showFilters = true;
    props.scrollable = true;
    // The palette is made anew on a rebuild, so the chosen chip is kept in paletteFilter_ and
    // handed back. It is separate from the play's own filter, which decides where the questions
    // lead.
    props.filter = paletteFilter_;
    props.onFilter = [this](QPaletteFilter f) { paletteFilter_ = f; };
    QWidget* palette = shared_attempt::createQuestionPalette(std::move(props), this);
    palette->setObjectName(QStringLiteral("quizPalette"));
    body_->addWidget(palette);
}

// The floating row over the question: the filter and the question tools.
void QuizMeScreen::buildToolRow() {
    // Called once, from showEvent(), before the first rebuild() there. The row starts hidden, and
    // rebuild() shows it when there is a question.
    filterTile_ = new IconButton(QStringLiteral("filter_list"), &AppTokens::accent, QStringLiteral("Filter questions"));
    filterTile_->setObjectName(QStringLiteral("filterTile"));
    filterTile_->setAccessibleName(QStringLiteral("Filter questions"));
    connect(filterTile_, &IconButton::clicked, this, [this] { startTask(QStringLiteral("quiz me filter sheet"), openFilterSheet()); });
    auto* more = new IconButton(QStringLiteral("more_vert"), &AppTokens::ink, QStringLiteral("More question actions"));
    more->setObjectName(QStringLiteral("moreActions"));
    more->setAccessibleName(QStringLiteral("More question actions"));
    connect(more, &IconButton::clicked, this, [this] { startTask(QStringLiteral("quiz me tools sheet"), openToolsSheet()); });
    annotateTile_ = new IconButton(QStringLiteral("edit_note"), &AppTokens::accent, QStringLiteral("Annotate this question"));
    annotateTile_->setObjectName(QStringLiteral("annotateTile"));
    annotateTile_->setAccessibleName(QStringLiteral("Annotate this question"));
    connect(annotateTile_, &IconButton::clicked, this, [this] { setAnnotating(!annotating_); });
    DraggableFabRow::Props props;
    props.buttons = {annotateTile_, filterTile_, more};
    props.storageKey = QStringLiteral("quizMeFabRowPos");
    props.anchor = FabRowGeometry::Anchor::centerRight;
    props.bottomReserve = 80;
    fabRow_ = new DraggableFabRow(props, Preferences::instance(), this);
    fabRow_->hide();
}

// Annotating lets the pen write on the stem; the strokes stay visible either way.
void QuizMeScreen::setAnnotating(bool on) {
    annotating_ = on;
    const QString tip = on ? QStringLiteral("Stop annotating") : QStringLiteral("Annotate this question");
    annotateTile_->setToolTip(tip);
    annotateTile_->setAccessibleName(tip);
    // The layers over the stem and over the options are both descendants of the screen and are
    // found here. Layers made by a later rebuild() get annotating_ in their constructor, so the
    // mode carries over to the next question.
    for (InkAnnotationLayer* layer : findChildren<InkAnnotationLayer*>()) layer->setDrawingEnabled(on);
}

// Closing the sheet without a pick leaves the filter as it is. play_ is tested before the sheet,
// which reads it, and again after the wait, because the screen goes on running in between.
QCoro::Task<void> QuizMeScreen::openFilterSheet() {
    QPointer<QuizMeScreen> self(this);
    if (!play_) co_return;
    auto shown = QuizMeFilterSheet::show(this, *play_);
    const std::optional<QuizMeFilter> picked = co_await std::move(shown);
    if (!self || !picked || !self->play_) co_return;
    self->play_->setFilter(*picked, Clock::nowMs());
    self->rebuild();
}

// Each call from the sheet applies the scale at once: it is kept in textScale_, stored in the
// preferences and shown by a rebuild. The callback is held by the sheet, so it carries a QPointer
// and does nothing when the screen is gone. Nothing is left to do once the sheet closes.
QCoro::Task<void> QuizMeScreen::openTextSizeSheet() {
    QPointer<QuizMeScreen> self(this);
    auto* sheet = new QuizMeTextSizeSheet(textScale_, [self](double scale) {
        if (!self) return;
        self->textScale_ = scale;
        Preferences::instance().setDouble(QString::fromLatin1(quiz_me_text_scale::kPrefsKey), scale);
        self->rebuild();
    });
    auto shown = Overlays::showSheet(this, sheet);
    co_await std::move(shown);
}

// What the student chose last time and why it counted, with the retry streak as dots.
void QuizMeScreen::addLastTimeStrip(const ErrorBookEntry& e) {
    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    // The last argument tells whether the earlier answer was right. Without the test for an empty
    // correct option, an entry with neither a correct option nor an answer would compare equal and
    // count as right.
    row->addWidget(namedText(error_type::lastTimeText(e.studentAnswer, e.errorType, !e.correctOption.isEmpty() && e.studentAnswer == e.correctOption),
                             error_book_parts::muted(&AppTokens::caption), strip, QStringLiteral("lastTimeStrip")));
    row->addWidget(error_book_parts::streakDotRow(e.retryStreak, strip));
    row->addStretch(1);
    body_->addWidget(strip);
}

// The order of the additions to body_ is the order on the page. The same method serves before and
// after the answer: once revealed, the page gains the shares, the recall card, the verdict and the
// solution. The entry is only a reference, so a handler that outlives this call has to copy what
// it needs from it.
void QuizMeScreen::buildQuestion(const ErrorBookEntry& e) {
    const int at = play_->position();
    addPaletteStrip();
    body_->addWidget(new QuizIdBadge(at, int(play_->size()), e.mcqDisplayId, e.topicName, this));
    body_->addWidget(new QuizCounterRow(play_->answeredCount(), int(play_->size()) - play_->answeredCount(), this));
    if (reviewOnly_)
        body_->addWidget(namedText(QStringLiteral("Review mode — solution shown without changing your streak."),
                                   error_book_parts::muted(&AppTokens::caption), this, QStringLiteral("reviewBanner")));
    // The stem carries the student's highlights and ink of this question (the mock-question
    // collection, as the book's questions come from mocks and the bank alike); the pen writes
    // only while annotating, and text can be selected for a highlight otherwise.
    auto* annotations = AppScope::find<solution_annotation::AnnotationService>(this);
    HighlightedSmartContent::Props stemProps;
    stemProps.text = e.questionText;
    stemProps.collection = QString::fromLatin1(kQuizMeAnnotationCollection);
    stemProps.questionId = e.questionId;
    stemProps.surface = QStringLiteral("stem");
    // The scale multiplies a base size: a scale of 1.2 gives 17.4 here and 16.8 for the options
    // below.
    stemProps.fontSize = 14.5 * textScale_;
    // The stem view sizes itself for the layer over it (its minimum height is its text's).
    auto makeStem = [](const QString& rendered, double fontSize, QWidget* host) -> QWidget* {
        auto* view = new quiz_me_view::QuizStemView(rendered, fontSize, ContentEnv{}, host);
        view->setObjectName(QStringLiteral("questionStem"));
        return view;
    };
    auto* stem = new HighlightedSmartContent(annotations, stemProps, makeStem, &solutions::openTextLookup, this);
    stem->setObjectName(QStringLiteral("quizStemHighlights"));
    connect(stem, &HighlightedSmartContent::notice, this, [this](const QString& message) { error_book_parts::toast(window(), message, 2000); });
    // The key names what the ink belongs to: the same collection and question as the highlights,
    // with the surface telling this layer from the one over the options.
    auto* ink = new InkAnnotationLayer(annotations, {stemProps.collection, e.questionId, stemProps.surface}, stem, annotating_, this);
    ink->setObjectName(QStringLiteral("quizInk"));
    // The stem's layer leads the pen: its dock drives the options' layer too and opens the
    // stem's highlight manager.
    ink->setHideFloatingDock(false);
    // The layer keeps this callback, so it holds a QPointer and cannot reach a stem that has been
    // deleted.
    ink->setOnManageHighlights([stem = QPointer<HighlightedSmartContent>(stem)](QWidget*) {
        if (stem) stem->openManager();
    });
    body_->addWidget(ink);
    if (!e.questionTables.isEmpty()) body_->addWidget(new QuestionTablesBlock(e.questionTables, ContentEnv{}, this));
    if (!e.studentAnswer.isEmpty())
        addLastTimeStrip(e);

    const bool revealed = play_->revealed();
    const int correctAt = e.correctPosition();
    // The options sit under a layer of their own, so ink over them stays with the options.
    auto* options = new QWidget(this);
    options->setObjectName(QStringLiteral("quizOptions"));
    auto* optionColumn = new QVBoxLayout(options);
    optionColumn->setContentsMargins(0, 0, 0, 0);
    optionColumn->setSpacing(body_->spacing());
    for (int i = 0; i < e.questionOptions.size(); ++i) {
        const bool correct = i == correctAt, picked = i == play_->picked();
        const QString letter = ErrorBookEntry::letterAt(i);
        auto* tile = new QuizOptionTile(letter, e.questionOptions.at(i), 14 * textScale_, {revealed, correct, picked}, [this, i] { onPick(i); }, options);
        tile->setObjectName(QStringLiteral("option%1").arg(letter));
        tile->setAccessibleName(QStringLiteral("Option ") + letter + QStringLiteral(".  ") + error_book_parts::plain(e.questionOptions.at(i)));
        tile->setActive(!revealed && !reviewOnly_);
        QVBoxLayout* row = tile->column();
        // The cohort's share for this option, once the question is answered.
        const std::optional<qint64> share = revealed && i < e.optionPercentages.size() ? std::optional<qint64>(e.optionPercentages.at(i)) : std::nullopt;
        // The percentages can be fewer than the options: with four options and three shares, the
        // fourth gets no bar. Correct is tested before picked, so a right pick, which is both,
        // takes the success colour; a wrong pick takes danger and the rest are muted.
        if (share) row->addLayout(quiz_me_view::shareRow(*share, correct ? &AppTokens::success : picked ? &AppTokens::danger : &AppTokens::muted, tile));
        if (revealed && picked) {
            // share can be empty here, so a right pick without one gets the shorter sentence and
            // the optional is not dereferenced.
            const QString said = !correct ? QStringLiteral("You picked this — see the correct answer above")
                                 : share  ? QStringLiteral("You got it right — %1% of students did too").arg(*share)
                                          : QStringLiteral("You got it right");
            row->addWidget(namedText(said, error_book_parts::muted(&AppTokens::caption), tile, QStringLiteral("pickedLine")));
        }
        optionColumn->addWidget(tile);
    }
    auto* optionsInk = new InkAnnotationLayer(annotations, {stemProps.collection, e.questionId, QStringLiteral("options")}, options, annotating_, this);
    optionsInk->setObjectName(QStringLiteral("quizOptionsInk"));
    ink->setExtraLayers({optionsInk});
    body_->addWidget(optionsInk);
    if (revealed) {
        const quiz_me_cards::Recall recall = quiz_me_cards::Recall::of(e, play_->secondsAt(at), play_->pickedCorrect());
        if (recall.shows()) body_->addWidget(new InstantRecallCard(recall, this));
    }
    if (revealed) {
        // Review mode reads as if the correct option were picked (its streak does not move).
        const bool right = play_->pickedCorrect() || reviewOnly_;
        addVerdictPill(e, right);
        // The banner needs both the option and its hint; with one of them missing it is left out.
        if (!e.dominantTrapOption.isEmpty() && !e.dominantTrapHint.isEmpty())
            body_->addWidget(new AiReadBanner(e.dominantTrapOption, quiz_me_cards::trapPercent(e), e.dominantTrapHint, this));
        addSolutionPanel(e, right);
    }
    auto* nav = new QHBoxLayout;
    auto* prev = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Previous"), QStringLiteral("chevron_left"), [this] {
        play_->previous(Clock::nowMs());
        rebuild();
    }, 40, this);
    prev->setObjectName(QStringLiteral("previousButton"));
    prev->setAccessibleName(QStringLiteral("Previous question"));
    // Previous is inactive when the play names no earlier question, and Next follows canGoNext().
    // Both handlers move the play first and then rebuild the page from it.
    prev->setActive(play_->previousIndex().has_value());
    auto* next = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Next"), QStringLiteral("chevron_right"), [this] {
        play_->next(Clock::nowMs());
        rebuild();
    }, 40, this);
    next->setObjectName(QStringLiteral("nextButton"));
    next->setAccessibleName(QStringLiteral("Next question"));
    next->setActive(play_->canGoNext());
    nav->addWidget(prev);
    nav->addWidget(next);
    body_->addLayout(nav);
}

// The verdict pill (with "Discuss" when the question has a thread) and the solution's verdict,
// read from the entry as the server has it after the retry.
void QuizMeScreen::addVerdictPill(const ErrorBookEntry& e, bool right) {
    auto* verdictRow = new QHBoxLayout;
    verdictRow->setSpacing(Space::s8);
    verdictRow->addWidget(new KitIconView(right ? QStringLiteral("check_circle") : QStringLiteral("cancel"), 18, right ? &AppTokens::success : &AppTokens::danger, this));
    verdictRow->addWidget(namedText(right ? QStringLiteral("You got this correct") : QStringLiteral("You got this wrong"),
            error_book_parts::bold(quiz_me_view::tinted(right ? ColorRole(&AppTokens::success) : ColorRole(&AppTokens::danger))), this, QStringLiteral("verdictPill")),
                          1);
    if (!e.discussionThreadId.isEmpty()) {
        // The entry is copied into the handler. The reference belongs to the play, which changes
        // when the reply to a retry is merged, while the button can be clicked long after this
        // call has returned.
        auto* discuss = error_book_parts::pill(QStringLiteral("Discuss"), false, [this, e] { openDiscuss(e); }, this, QStringLiteral("discussButton"));
        discuss->setIcon(QStringLiteral("forum"));
        verdictRow->addWidget(discuss);
    }
    body_->addLayout(verdictRow);
}

// The solution under the answered question: the streak verdict (from the entry as the server
// has it after the retry), the correct answer, the solution screens' cards with the question's
// facts before the explanation, and why it went wrong last time.
void QuizMeScreen::addSolutionPanel(const ErrorBookEntry& e, bool right) {
    // A wrong answer is settled first, then graduation, then the plain count, for example "Correct
    // — streak 2/3". The count is read from the entry, so when sendRetry() merges the server's
    // entry and rebuilds, this line follows it.
    const QString streak = !right          ? QStringLiteral("Wrong — streak resets to 0")
                           : e.isGraduated ? quiz_me_view::withEmoji(QStringLiteral("🎓"), QStringLiteral("Graduated! 3 in a row — removed from active errors."), this)
                                           : QStringLiteral("Correct — streak %1/3").arg(e.retryStreak);
    body_->addWidget(namedText(streak,
            error_book_parts::bold(quiz_me_view::tinted(right ? ColorRole(&AppTokens::success) : ColorRole(&AppTokens::danger))), this, QStringLiteral("streakLine")));
    body_->addWidget(namedText(QStringLiteral("Correct answer: ") + e.correctOption, error_book_parts::bold(&AppTokens::body), this,
                               QStringLiteral("correctAnswerLine")));
    solutions::SolutionPanelOptions options;
    options.collection = QString::fromLatin1(kQuizMeAnnotationCollection);
    // The full/concise choice holds for every question of this play.
    options.mode = concise_ ? ExplanationMode::concise : ExplanationMode::original;
    // The card shows the other version itself; the screen keeps the choice for the next question.
    QPointer<QuizMeScreen> self(this);
    options.onModeChanged = [self](ExplanationMode mode) {
        if (self) self->concise_ = mode == ExplanationMode::concise;
    };
    options.fontScale = textScale_;
    // Made without a parent and handed over through the options; it is null when the entry has no
    // facts to show.
    options.between = quiz_me_view::metaChips(e, nullptr);
    // Review mode picks the correct option, and "your time" is the time of the original answer.
    const int picked = reviewOnly_ ? e.correctPosition() : play_->picked();
    const qint64 seconds = reviewOnly_ ? e.timeSpentSeconds : play_->secondsAt(play_->position());
    body_->addWidget(solutions::createSolutionPanel(panelQuestion(e, picked, seconds), options, this));
    if (!e.aiAnalysis.isEmpty()) {
        auto* heading = new QHBoxLayout;
        heading->setSpacing(Space::s6);
        heading->addWidget(new KitIconView(QStringLiteral("history"), 16, &AppTokens::warning, this));
        heading->addWidget(new KitText(QStringLiteral("Why you got this wrong last time"), error_book_parts::bold(quiz_me_view::tinted(&AppTokens::warning)), this), 1);
        body_->addLayout(heading);
        // The text scale reaches this line too: the caption style grown or shrunk by it.
        const double scale = textScale_;
        // The lambda copies the scale and not the screen, so the style can be worked out later
        // without reaching back into it.
        body_->addWidget(namedText(e.aiAnalysis, error_book_parts::muted([scale](const QObject* o) {
            TextStyle style = AppTokens::body(o);
            style.font = FontScale::scaled(style.font, scale);
            return style;
        }), this, QStringLiteral("whyWrong")));
    }
}

// The entry as the solution screens' cards read a question: the pick of this play, the cohort's
// shares and times, the explanation with its tables and the enrichment.
SolutionQuestion QuizMeScreen::panelQuestion(const ErrorBookEntry& e, int picked, qint64 seconds) {
    // toolsQuestion() lays down the ids, the texts and the options, and the rest adds what the
    // panel needs beyond the tools sheet. The facts from the subtopic to the calibrated difficulty
    // are copied only when they hold text, which leaves the field's default in place otherwise.
    SolutionQuestion q = toolsQuestion(e);
    for (int i = 0; i < q.options.size(); ++i) {
        q.options[i].isSelected = i == picked;
        if (i < e.optionPercentages.size()) q.options[i].percentage = double(e.optionPercentages.at(i));
    }
    if (picked >= 0) q.selectedOption = ErrorBookEntry::letterAt(picked);
    // A negative pick stands for no pick. It is tested first, so such a question counts as skipped
    // and isCorrectPick() is not asked about it.
    q.status = picked < 0 ? AttemptStatus::skipped : e.isCorrectPick(picked) ? AttemptStatus::correct : AttemptStatus::incorrect;
    q.explanation = e.explanation;
    q.conciseExplanation = e.conciseExplanation;
    q.explanationImages = e.explanationImage;
    q.questionImages = e.questionImage;
    q.explanationTables = BundleBuilder::mapExplanationTables(e.explanationTables);
    q.questionTables = BundleBuilder::mapExplanationTables(e.questionTables);
    if (!e.subtopicName.isEmpty()) q.subtopicName = e.subtopicName;
    if (!e.sourceTextbook.isEmpty()) q.sourceTextbook = e.sourceTextbook;
    if (!e.sourceReference.isEmpty()) q.sourceReference = e.sourceReference;
    if (!e.difficulty.isEmpty()) q.difficulty = e.difficulty;
    if (!e.calibratedDifficultyLabel.isEmpty()) q.calibratedDifficultyLabel = e.calibratedDifficultyLabel;
    q.questionType = e.questionType;
    // The entry counts in seconds and the panel in milliseconds, so 42 becomes 42000. A cohort
    // average of 0 or less is not copied.
    q.timeSpentMs = seconds * 1000;
    if (e.cohortAvgTimeSeconds > 0) q.cohortAvgTimeMs = e.cohortAvgTimeSeconds * 1000;
    q.enrichment = BundleBuilder::mapEnrichment(e.solutionEnrichment);
    return q;
}

// Reached from rebuild() when the play has no current question. A reply to a retry that comes in
// later rebuilds this page too, so the graduated count is read again.
void QuizMeScreen::buildDone() {
    // The celebration emoji where the font draws it, else the kit's celebration icon.
    if (error_book_parts::glyphsShown(QStringLiteral("🎉"), AppTokens::displayMd(this).font))
        body_->addWidget(new KitText(QStringLiteral("🎉"), &AppTokens::displayMd, this), 0, Qt::AlignHCenter);
    else
        body_->addWidget(new KitIconView(QStringLiteral("celebration"), 48, &AppTokens::accent, this), 0, Qt::AlignHCenter);
    body_->addWidget(namedText(QStringLiteral("Quiz complete"), error_book_parts::bold(&AppTokens::titleLg), this,
                               QStringLiteral("doneTitle")), 0, Qt::AlignHCenter);
    body_->addWidget(namedText(QStringLiteral("%1 of %2 graduated this round").arg(play_->graduatedCount()).arg(play_->size()),
                               error_book_parts::muted(&AppTokens::body), this, QStringLiteral("doneLine")),
                     0, Qt::AlignHCenter);
    auto* back = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Back to Error Book"), {}, [this] { close(); }, 44, this);
    back->setObjectName(QStringLiteral("backToBookButton"));
    back->setAccessibleName(QStringLiteral("Back to Error Book"));
    body_->addWidget(back);
}

// Option tiles and letter keys both end up here. The play records the pick and returns a retry
// when there is one to send. The page is rebuilt before sending, so the answer shows without
// waiting for the network. In review mode nothing is sent. The call to service() also fills
// service_, which sendRetry() uses directly.
void QuizMeScreen::onPick(int option) {
    if (!play_) return;
    const std::optional<QuizMePlay::Retry> retry = play_->pick(option, Clock::nowMs());
    rebuild();
    if (retry && service() && !reviewOnly_) startTask(QStringLiteral("quiz me sends a retry"), sendRetry(*retry));
}

// The retry is taken by value, so the coroutine keeps its own copy through the wait. Its position
// finds the entry again even if the student has moved on. When no updated entry comes back, the
// play stays as the pick left it.
QCoro::Task<void> QuizMeScreen::sendRetry(QuizMePlay::Retry retry) {
    QPointer<QuizMeScreen> self(this);
    auto call = service_->retry(retry.entryId, retry.isCorrect, retry.seconds);
    const std::optional<ErrorBookEntry> updated = co_await std::move(call);
    if (!self || !updated || !play_) co_return;
    play_->applyReply(retry.position, *updated);
    // A reply for the third question that arrives while the fourth is open is stored without a
    // rebuild, so the open page is not disturbed. On the same question the streak and solution are
    // redrawn, and on the done page the count.
    if (play_->position() == retry.position || !play_->current()) rebuild();
}

QString QuizMeScreen::bookmarkMessage(ErrorBookBookmark outcome) {
    switch (outcome) {
    case ErrorBookBookmark::taken: return QStringLiteral("Bookmarked for review");
    case ErrorBookBookmark::queued: return QStringLiteral("Bookmark pending — it will sync when you're back online");
    // Refused leaves the switch for the message below. With no default label, a compiler can warn
    // when an outcome is added without a case.
    case ErrorBookBookmark::refused: break;
    }
    return QStringLiteral("Couldn't bookmark this question");
}

// The question as the solution screens' tools sheet reads it (never bookmarked, so its row
// always reads "Bookmark").
SolutionQuestion QuizMeScreen::toolsQuestion(const ErrorBookEntry& e) {
    // The stem goes in twice, once through plain() and once as the entry holds it. panelQuestion()
    // starts from this result, so a change here reaches the solution panel too.
    SolutionQuestion q;
    q.questionId = e.questionId;
    q.questionText = error_book_parts::plain(e.questionText);
    q.questionTextFormatted = e.questionText;
    for (int i = 0; i < e.questionOptions.size(); ++i) {
        SolutionOption option;
        option.key = ErrorBookEntry::letterAt(i);
        option.text = e.questionOptions.at(i);
        // Correctness goes by position, so two options with the same text are not both marked.
        option.isCorrect = i == e.correctPosition();
        q.options << option;
    }
    q.correctOption = e.correctOption;
    q.mcqDisplayId = e.mcqDisplayId;
    if (!e.topicName.isEmpty()) q.topicName = e.topicName;
    return q;
}

// The tools sheet: bookmark, ask faculty, report, sticky notes, and the thread when there is one.
QCoro::Task<void> QuizMeScreen::openToolsSheet() {
    QPointer<QuizMeScreen> self(this);
    const ErrorBookEntry* current = play_ ? play_->current() : nullptr;
    if (!current) co_return;
    // A copy, because the pointer leads into the play, which can change while the sheet is open,
    // and the callbacks below run at that time.
    const ErrorBookEntry e = *current;
    const SolutionQuestion question = toolsQuestion(e);
    solutions::QuestionToolActions actions;
    // The callbacks may run after the screen has gone, so each one holds a QPointer and tests it
    // before doing anything.
    actions.onBookmark = [self, id = e.questionId] {
        if (self) startTask(QStringLiteral("quiz me bookmark"), self->bookmarkCurrent(id));
    };
    SolutionQuestion asked = question;
    // Only the copy for the faculty is shortened; the sheet itself gets the full text.
    asked.questionText = facultyPreview(question.questionText);
    actions.onAskFaculty = [self, asked] {
        if (self) startTask(QStringLiteral("quiz me ask faculty"), solutions::askFaculty(self, asked));
    };
    // The report names where the question was met: its source, else the book.
    const QString source = e.sourceType.isEmpty() ? QStringLiteral("ErrorBook") : e.sourceType;
    actions.onReport = [self, e, source] {
        if (self) startTask(QStringLiteral("quiz me report"), solutions::reportIssue(self, e.mcqDisplayId, e.questionId, source));
    };
    actions.onStickyNotes = [self, id = e.questionId] {
        if (!self) return;
        startTask(QStringLiteral("quiz me sticky notes"),
                  StickyNotesSheet::show(self, AppScope::find<solution_annotation::AnnotationService>(self), QString::fromLatin1(kQuizMeAnnotationCollection), id));
    };
    if (!e.discussionThreadId.isEmpty()) actions.onDiscuss = [self, e] {
        if (self) self->openDiscuss(e);
    };
    auto shown = solutions::showQuestionTools(this, question, actions);
    co_await std::move(shown);
}

QString QuizMeScreen::facultyPreview(const QString& stem) {
    constexpr qsizetype kFacultyPreviewLength = 200;
    // A stem of 200 stays whole, and one of 201 becomes its first 200 plus the ellipsis. QString
    // counts UTF-16 units, so a character outside the basic plane counts as two.
    return stem.size() > kFacultyPreviewLength ? stem.left(kFacultyPreviewLength) + QStringLiteral("…") : stem;
}

void QuizMeScreen::openDiscuss(const ErrorBookEntry& e) {
    // The route gets the question's two ids; the thread id only decides, at the callers, whether
    // Discuss is offered.
    kit_host::openRoute(this, QStringLiteral("discussionThread"),
                        QVariantMap{{QStringLiteral("questionId"), e.questionId}, {QStringLiteral("mcqDisplayId"), e.mcqDisplayId}});
}

// The id is taken by value so that the coroutine owns it during the wait; a reference into the
// caller's closure could be gone by then.
QCoro::Task<void> QuizMeScreen::bookmarkCurrent(QString questionId) {
    QPointer<QuizMeScreen> self(this);
    ErrorBookService* svc = service();
    if (!svc) co_return;
    auto call = svc->bookmark(questionId);
    const ErrorBookBookmark outcome = co_await std::move(call);
    if (self) error_book_parts::toast(self, bookmarkMessage(outcome), 2000);
}

// The common way out for Save & Exit, the header, Escape, the done page and a load that is empty
// or signed out. Nothing is saved here, because a retry is sent when the option is picked.
void QuizMeScreen::close() {
    kit_host::leave(this);
}

void QuizMeScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return close();
    // Letter keys answer the question: C is Key_A + 2 and picks the option at index 2. With four
    // options A to D are taken, and E goes on to QWidget, as do the letters while loading, after
    // the reveal and on the done page. The null tests come first because the number of options is
    // read from the current entry.
    if (play_ && play_->current() && !play_->revealed() && event->key() >= Qt::Key_A && event->key() < Qt::Key_A + play_->current()->questionOptions.size())
        return onPick(event->key() - Qt::Key_A);
    QWidget::keyPressEvent(event);
}
