/*
 * Fetches the AI data of a chapter and page and builds the widget that shows it for the panel's
 * kind. The first show, or changed inputs after it, starts a fetch; a ring stands in until
 * showPair() picks a body builder and setBody() swaps the result in. Each fetch carries a
 * generation number, so a late answer to older inputs is dropped. The lookup tables of tiles,
 * buttons and answer boxes point into the current body and are emptied before a new one is built.
 * Quiz choices and reveals are stored apart from the widgets, by card key, and applied again
 * whenever a card is rebuilt.
 */
#include "app/modules/notes_reader/view/ai_chapter_panel.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/notes_reader/store/ai_sheet_rules.h"
#include "app/modules/notes_reader/view/ai_sheet_parts.h"
#include "app/widgets/border_line.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

using notes_reader::AiPanelKind;
namespace rules = ai_sheet_rules;

namespace {

// Takes the colour as a function and calls it whenever the style is asked for, so the label
// follows the object's current tokens instead of a colour fixed at build time.
KitText::StyleFor aiPanelLabel(QColor (*color)(const QObject*)) {
    return [color](const QObject* c) {
        TextStyle s = AppTokens::overline(c);
        s.font.setWeight(QFont::Weight(800));
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
        s.color = color(c);
        return s;
    };
}

AiPill::Look aiPanelTermChip() {
    return {&AppTokens::accentSoft, [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.4); }, &AppTokens::accent, {}};
}

// The lead is pinned to the top so that it stays beside the first line when the text wraps; the
// text gets the stretch and so takes the remaining width. The per-page callouts pass a star as the
// lead.
QWidget* aiPanelBullet(QWidget* parent, const QString& text, const QString& lead = QStringLiteral("• ")) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s4);
    line->addWidget(ai_parts::text(row, lead, ai_parts::styled(&AppTokens::body, 700, &AppTokens::warning)), 0, Qt::AlignTop);
    line->addWidget(ai_parts::text(row, text, &AppTokens::body), 1);
    return row;
}

// Returns the widget and hands its layout back through `col`, which must not be null. The widget
// owns the layout, so callers only add to it.
QWidget* aiPanelColumn(QWidget* parent, QVBoxLayout** col) {
    auto* w = new QWidget(parent);
    *col = new QVBoxLayout(w);
    (*col)->setContentsMargins(0, 0, 0, 0);
    (*col)->setSpacing(Space::s8);
    return w;
}

}  // namespace

AiChapterPanel::AiChapterPanel(AiPanelKind kind, AiServices services, QString contentUrl, int page, QString contentId, QWidget* parent)
    : QWidget(parent), kind_(kind), services_(std::move(services)), contentUrl_(std::move(contentUrl)), contentId_(std::move(contentId)), page_(page) {
    setObjectName(QStringLiteral("aiChapterPanel"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, Space::s4, 0, Space::s4);
    // Puts the ring in place without fetching; the first showEvent() does that. column_ has to
    // exist by now, because setBody() adds to it.
    setBody(nullptr);
}

// The phrase is used inside sentences, in the "not ready" text and in the fallback hint, so it has
// to read well in both.
QString AiChapterPanel::subject() const {
    switch (kind_) {
    case AiPanelKind::summary: return QStringLiteral("summary");
    case AiPanelKind::info: return QStringLiteral("page info");
    case AiPanelKind::quiz: return QStringLiteral("MCQs");
    case AiPanelKind::recall: return QStringLiteral("recall prompts");
    }
    // Reached only if kind_ holds a value outside the four cases.
    return {};
}

void AiChapterPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the panel reappears, and only the first may fetch. A panel
    // that is never opened therefore costs no request.
    if (started_) return;
    started_ = true;
    startFetch();
}

void AiChapterPanel::setInputs(QString contentUrl, int page, QString contentId) {
    if (contentUrl == contentUrl_ && page == page_ && contentId == contentId_) return;
    contentUrl_ = std::move(contentUrl);
    page_ = page;
    contentId_ = std::move(contentId);
    // Before the first show the inputs are only stored: moving from page 3 to 7 while the panel
    // has not been opened leads to a single fetch, for page 7.
    if (started_) startFetch();
}

void AiChapterPanel::startFetch() {
    ++fetches_;
    loading_ = true;
    // These tables hold plain pointers into the body that setBody() is about to retire, so they
    // are emptied first. choices_ and revealed_ stay, which is what brings answers back after a
    // page change.
    tiles_.clear();
    explanations_.clear();
    revealButtons_.clear();
    answers_.clear();
    setBody(nullptr);
    // The generation is raised before the coroutine starts, so any fetch still waiting stops
    // matching from this moment.
    startTask(QStringLiteral("NotesAiPanel.fetch"), fetch(++generation_, contentUrl_, page_, contentId_));
}

// The inputs are taken by value because the coroutine outlives the call: setInputs() may replace
// the members while it is suspended, and references to them would then show the new values.
QCoro::Task<void> AiChapterPanel::fetch(int generation, QString url, int page, QString id) {
    // Taken before the first suspension; it turns null if the panel is destroyed while the
    // requests run.
    QPointer<AiChapterPanel> self(this);
    Pair pair;
    // Both requests run at once; the panel waits for both before it shows anything.
    std::optional<QCoro::Task<std::optional<NotesEnrichmentChapter>>> chapterCall;
    // The tasks are kept in optionals so that both can be created before either is awaited.
    // Awaiting each one where it is created would run them one after the other.
    std::optional<QCoro::Task<std::optional<NotesEnrichmentPage>>> pageCall;
    try {
        // A service that is not set leaves its half of the pair empty, which is handled like an
        // answer without data.
        if (services_.chapter) chapterCall.emplace(services_.chapter(url, id));
        if (services_.page) pageCall.emplace(services_.page(url, page, id));
        if (chapterCall) pair.chapter = co_await std::move(*chapterCall);
        if (pageCall) pair.page = co_await std::move(*pageCall);
    } catch (const std::exception&) {
        // One failure drops both halves: if the chapter arrived but the page request threw, the
        // chapter goes too, and the panel shows the "not ready" view.
        pair = Pair{};
    }
    // `self` must be tested before generation_ is read through it. For example, page 4 starts
    // fetch 1 and page 5 starts fetch 2; when 1 returns late, 1 != 2 ends it here, with loading_
    // still true for fetch 2.
    if (!self || generation != self->generation_) co_return;
    self->loading_ = false;
    self->showPair(pair);
}

// Replaces what the panel shows; null stands for the loading ring. Everything shown goes through
// here, so column_ has one visible body at a time.
void AiChapterPanel::setBody(QWidget* body) {
    if (body_) {
        // Deletion waits for the event loop, so a call that began in one of the old body's own
        // widgets can still return to it. Hiding comes first because the layout would otherwise
        // give both bodies room until then.
        body_->hide();
        body_->deleteLater();
    }
    if (!body) {
        // Until the fetch completes: a small ring.
        body = new QWidget(this);
        body->setObjectName(QStringLiteral("aiPanelLoading"));
        auto* col = new QVBoxLayout(body);
        col->setContentsMargins(0, Space::s8, 0, Space::s8);
        col->addWidget(new KitSpinner(18, 2, &AppTokens::accent, body), 0, Qt::AlignHCenter);
    }
    body_ = body;
    column_->addWidget(body_);
}

void AiChapterPanel::showPair(const Pair& pair) {
    // The chapter is required: a page that arrived alone is not shown. The tables need no clearing
    // on this path, since startFetch() has already emptied them.
    if (!pair.chapter) {
        setBody(emptyView(QStringLiteral("AI data isn't ready for this chapter yet"),
                          QStringLiteral("The pipeline hasn't generated ") + subject() +
                              QStringLiteral(" for this PDF. Pull-to-refresh or check back in a few minutes — enrichment runs in the background.")));
        return;
    }
    // The cards of the body shown so far go with it; the new body registers its own.
    tiles_.clear();
    explanations_.clear();
    revealButtons_.clear();
    answers_.clear();
    QWidget* body = nullptr;
    // Summary and quiz take their pages from the chapter alone; info and recall also get the
    // separately fetched page, which they prefer when it has content. Each builder returns a view
    // of its own when it finds nothing, so null, which would bring the ring back, is not passed
    // on.
    switch (kind_) {
    case AiPanelKind::summary: body = summaryBody(*pair.chapter); break;
    case AiPanelKind::info: body = infoBody(*pair.chapter, pair.page); break;
    case AiPanelKind::quiz: body = quizBody(*pair.chapter); break;
    case AiPanelKind::recall: body = recallBody(*pair.chapter, pair.page); break;
    }
    setBody(body);
}

// Serves both a chapter that did not arrive and one that lacks this panel's content. An empty
// `body` leaves just the icon and title.
QWidget* AiChapterPanel::emptyView(const QString& title, const QString& body) {
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("aiPanelEmpty"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(Space::s8, Space::s12, Space::s8, Space::s12);
    col->setSpacing(Space::s6);
    col->addWidget(new KitIconView(QStringLiteral("info"), 24, &AppTokens::muted, w), 0, Qt::AlignHCenter);
    KitText* t = ai_parts::text(w, title, ai_parts::styled(&AppTokens::body, 700));
    t->setAlignment(Qt::AlignHCenter);
    t->setObjectName(QStringLiteral("aiPanelEmptyTitle"));
    col->addWidget(t);
    if (!body.isEmpty()) {
        KitText* b = ai_parts::text(w, body, ai_parts::styled(&AppTokens::caption, 400, &AppTokens::muted));
        b->setAlignment(Qt::AlignHCenter);
        col->addWidget(b);
    }
    return w;
}

// Tells the student that the content comes from another page. With page_ = 12 and shownPage = 9
// the recall panel reads "Page 12 has no recall prompts. Showing page 9 instead." Callers add it
// only when the two numbers differ.
QWidget* AiChapterPanel::fallbackHint(QWidget* parent, qint64 shownPage) {
    QVBoxLayout* col = nullptr;
    QWidget* box = ai_parts::box(parent, [](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.10); },
                                 [](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.35); }, 10, &col, Space::s8);
    box->setObjectName(QStringLiteral("aiFallbackHint"));
    auto* row = new QHBoxLayout();
    row->addWidget(new KitIconView(QStringLiteral("info"), 14, &AppTokens::warning, box), 0, Qt::AlignTop);
    KitText* t = ai_parts::text(box, QStringLiteral("Page %1 has no %2. Showing page %3 instead.").arg(page_).arg(subject()).arg(shownPage),
                                &AppTokens::caption);
    t->setObjectName(QStringLiteral("aiFallbackHintText"));
    row->addWidget(t, 1);
    col->addLayout(row);
    return box;
}

QWidget* AiChapterPanel::summaryBody(const NotesEnrichmentChapter& chapter) {
    const QList<NotesEnrichmentPage> pages = rules::summaryPanelPages(chapter);
    // Either chapter-level content or one listed page is enough to build the body; each section
    // below then appears only if it has data.
    if (!rules::hasChapterContent(chapter) && pages.isEmpty())
        return emptyView(QStringLiteral("No summary content for this chapter yet"),
                         QStringLiteral("The AI hasn't produced a chapter summary or any per-page summary yet. Pull-to-refresh or check back later."));
    QVBoxLayout* col = nullptr;
    QWidget* w = aiPanelColumn(this, &col);
    if (!chapter.chapterSummary.isEmpty()) {
        col->addWidget(ai_parts::text(w, QStringLiteral("CHAPTER OVERVIEW"), aiPanelLabel(&AppTokens::accent)));
        QVBoxLayout* b = nullptr;
        QWidget* box = ai_parts::box(w, &AppTokens::accentSoft, {}, 10, &b, Space::s8);
        b->addWidget(ai_parts::text(box, chapter.chapterSummary, &AppTokens::body));
        col->addWidget(box);
    }
    if (!chapter.chapterTakeaways.isEmpty()) {
        col->addWidget(ai_parts::text(w, QStringLiteral("KEY TAKEAWAYS"), aiPanelLabel(&AppTokens::accent)));
        for (const QString& t : chapter.chapterTakeaways) col->addWidget(aiPanelBullet(w, t));
    }
    if (!chapter.chapterHighYield.isEmpty()) {
        col->addWidget(ai_parts::text(w, QStringLiteral("HIGH YIELD"), aiPanelLabel(&AppTokens::warning)));
        for (const QString& t : chapter.chapterHighYield) col->addWidget(aiPanelBullet(w, t));
    }
    if (!pages.isEmpty()) {
        col->addWidget(new BorderLine(w));
        auto* head = new QHBoxLayout();
        head->addWidget(new KitIconView(QStringLiteral("menu_book"), 14, &AppTokens::muted, w));
        head->addWidget(ai_parts::text(w, QStringLiteral("PAGE-BY-PAGE"), aiPanelLabel(&AppTokens::muted)), 1);
        KitText* count = ai_parts::text(w, QStringLiteral("%1 page%2").arg(pages.size()).arg(pages.size() == 1 ? QString() : QStringLiteral("s")),
                                        ai_parts::styled(&AppTokens::caption, 400, &AppTokens::muted));
        count->setObjectName(QStringLiteral("aiPanelPageCount"));
        head->addWidget(count);
        col->addLayout(head);
        // The second number of each tag comes from the rules, not from pages.size(), so it need
        // not match the row count shown in the heading.
        const qint64 total = rules::pageTotal(chapter);
        for (const NotesEnrichmentPage& page : pages) {
            // page_ is compared directly with pageIndex, so both must use the same numbering. The
            // mark is fixed when the row is built; a page change moves it by fetching and building
            // the body again.
            const bool current = page.pageIndex == page_;
            QVBoxLayout* r = nullptr;
            QWidget* row = current ? ai_parts::box(w, &AppTokens::accentSoft, [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.35); }, 10, &r, Space::s8)
                                   : ai_parts::box(w, &AppTokens::surface, &AppTokens::border, 10, &r, Space::s8);
            row->setObjectName(current ? QStringLiteral("aiPanelPageRowCurrent") : QStringLiteral("aiPanelPageRow"));
            // ai_parts::box() hands back a plain QWidget pointer, and static_cast checks nothing
            // at run time, so this holds only while that function creates a RoundedBox.
            if (current) static_cast<RoundedBox*>(row)->setOutlineWidth(1.2);
            auto* tagLine = new QHBoxLayout();
            auto* tag = new AiPill(QStringLiteral("p%1/%2").arg(page.pageIndex).arg(total),
                                   current ? AiPill::Look{&AppTokens::accent, {}, &AppTokens::onAccent, {}} : AiPill::Look{&AppTokens::surface2, {}, &AppTokens::muted, {}},
                                   {}, row);
            tag->setObjectName(QStringLiteral("aiPanelPageTag"));
            tagLine->addWidget(tag);
            if (current) tagLine->addWidget(ai_parts::text(row, QStringLiteral("YOU ARE HERE"), aiPanelLabel(&AppTokens::accent)));
            tagLine->addStretch(1);
            r->addLayout(tagLine);
            if (!page.summary.isEmpty()) r->addWidget(ai_parts::text(row, page.summary, &AppTokens::body));
            for (const QString& c : page.highYieldCallouts) r->addWidget(aiPanelBullet(row, c, QStringLiteral("★ ")));
            if (!page.keyTerms.isEmpty()) r->addWidget(ai_parts::chipFlow(row, page.keyTerms, aiPanelTermChip(), Space::s4));
            col->addWidget(row);
        }
    }
    return w;
}

QWidget* AiChapterPanel::infoBody(const NotesEnrichmentChapter& chapter, const std::optional<NotesEnrichmentPage>& current) {
    const auto hasInfo = [](const NotesEnrichmentPage& p) { return !p.topics.isEmpty() || !p.difficulty.isEmpty(); };
    // The fetched page wins if it has topics or a difficulty; otherwise the rules look for the
    // nearest page in the chapter that has one of them. `shown` stays empty if neither source has
    // any.
    std::optional<NotesEnrichmentPage> shown = current && hasInfo(*current) ? current : rules::nearestEnrichedPage(chapter, page_, hasInfo);
    // Chapter topics alone are enough to keep the panel from being empty, so `shown` has to be
    // checked again below.
    if (!shown && chapter.chapterTopics.isEmpty())
        return emptyView(QStringLiteral("No page-info content for this chapter yet"), QStringLiteral("No topics or difficulty markers have been generated."));
    QVBoxLayout* col = nullptr;
    QWidget* w = aiPanelColumn(this, &col);
    if (!chapter.chapterTopics.isEmpty()) {
        col->addWidget(ai_parts::text(w, QStringLiteral("CHAPTER TOPICS"), aiPanelLabel(&AppTokens::accent)));
        col->addWidget(ai_parts::chipFlow(w, chapter.chapterTopics, aiPanelTermChip(), Space::s6));
    }
    if (shown) {
        // Page numbers are compared, not sources: the chapter's own copy of the current page gets
        // no hint.
        if (shown->pageIndex != page_) col->addWidget(fallbackHint(w, shown->pageIndex));
        if (!shown->topics.isEmpty()) {
            col->addWidget(ai_parts::text(w, QStringLiteral("PAGE TOPICS"), aiPanelLabel(&AppTokens::accent)));
            col->addWidget(ai_parts::chipFlow(w, shown->topics, aiPanelTermChip(), Space::s6));
        }
        if (!shown->difficulty.isEmpty()) {
            auto* row = new QHBoxLayout();
            row->addWidget(ai_parts::text(w, QStringLiteral("DIFFICULTY"), aiPanelLabel(&AppTokens::muted)));
            // Shown exactly as received (not upper-cased).
            auto* pill = new AiPill(shown->difficulty, {&AppTokens::surface2, {}, &AppTokens::ink, {}}, {}, w);
            pill->setObjectName(QStringLiteral("aiPanelDifficulty"));
            row->addWidget(pill);
            row->addStretch(1);
            col->addLayout(row);
        }
    }
    return w;
}

// Lists the cards of every page the rules return, not just the current one, and marks the group
// that belongs to page_.
QWidget* AiChapterPanel::quizBody(const NotesEnrichmentChapter& chapter) {
    const QList<NotesEnrichmentPage> pages = rules::quizPanelPages(chapter, page_);
    if (pages.isEmpty())
        return emptyView(QStringLiteral("No MCQs in this chapter yet"),
                         QStringLiteral("The AI hasn't generated any multiple-choice questions for this PDF yet. Pull-to-refresh or check back later."));
    QVBoxLayout* col = nullptr;
    QWidget* w = aiPanelColumn(this, &col);
    for (const NotesEnrichmentPage& page : pages) {
        const bool here = page.pageIndex == page_;
        auto* head = new QHBoxLayout();
        head->addWidget(new KitIconView(QStringLiteral("quiz"), 14, here ? &AppTokens::accent : &AppTokens::muted, w));
        auto* label = new AiPill(here ? QStringLiteral("PAGE %1 · YOU ARE HERE").arg(page.pageIndex) : QStringLiteral("FROM PAGE %1").arg(page.pageIndex),
                                 here ? AiPill::Look{&AppTokens::accent, {}, &AppTokens::onAccent, {}} : AiPill::Look{&AppTokens::surface2, {}, &AppTokens::muted, {}},
                                 {}, w);
        label->setObjectName(QStringLiteral("aiPanelMcqHeader"));
        head->addWidget(label);
        head->addStretch(1);
        const qsizetype n = page.mcqs.size();
        head->addWidget(ai_parts::text(w, QStringLiteral("%1 Q%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s")),
                                       ai_parts::styled(&AppTokens::caption, 700, &AppTokens::muted)));
        col->addLayout(head);
        // The key is made from the page and the zero-based position, while the card shows position
        // + 1. A stored choice therefore belongs to a place on a page and is found again when that
        // page's cards are rebuilt.
        for (int i = 0; i < page.mcqs.size(); ++i) col->addWidget(mcqCard(w, page.mcqs[i], rules::cardKey(page.pageIndex, i), i));
    }
    return w;
}

QWidget* AiChapterPanel::mcqCard(QWidget* parent, const NotesMcq& mcq, const QString& key, int position) {
    QVBoxLayout* col = nullptr;
    QWidget* card = ai_parts::box(parent, &AppTokens::surface, &AppTokens::border, 12, &col, Space::s8);
    card->setObjectName(QStringLiteral("aiPanelMcq_") + key);
    auto* head = new QHBoxLayout();
    head->addWidget(new AiPill(QString::number(position + 1), {&AppTokens::accent, {}, &AppTokens::onAccent, {}}, {}, card), 0, Qt::AlignTop);
    head->addWidget(ai_parts::text(card, mcq.question, ai_parts::styled(&AppTokens::body, 700)), 1);
    col->addLayout(head);
    // Kept so that chooseOption() can check the range and refreshCard() can find the correct
    // answers. Inserting replaces the list of an earlier build, so this table is not cleared with
    // the others.
    cardOptions_.insert(key, mcq.options);
    for (int o = 0; o < mcq.options.size(); ++o) {
        // The key is captured by copy, because the parameter is a reference to a string that is
        // gone by the time the tile is clicked.
        auto* tile = new AiOptionTile(QString(), mcq.options[o].text, [this, key, o] {
            Haptics::selection();
            chooseOption(key, o);
        }, card, &AppTokens::surface2);
        // Appending keeps each tile's index equal to its option's index. That depends on tiles_
        // being emptied before a rebuild; otherwise tiles of the old card would come first and
        // take the marks.
        tiles_[key] << tile;
        col->addWidget(tile);
    }
    if (!mcq.explanation.isEmpty()) {
        QVBoxLayout* b = nullptr;
        QWidget* box = ai_parts::box(card, &AppTokens::accentSoft, {}, 10, &b, Space::s8);
        b->addWidget(ai_parts::text(box, mcq.explanation, &AppTokens::caption));
        box->setObjectName(QStringLiteral("aiPanelExplanation"));
        // Stays hidden until the question is answered; refreshCard() shows it.
        box->hide();
        explanations_.insert(key, box);
        col->addWidget(box);
    }
    // Has to come last, since it works through the tiles and the explanation registered above. For
    // a question answered earlier it restores the marks; for a new one it does nothing.
    refreshCard(key);
    return card;
}

void AiChapterPanel::chooseOption(const QString& key, int option) {
    if (choices_.contains(key)) return;
    // An unknown key yields an empty option list, so even option 0 is refused (0 >= 0) and no
    // choice is stored for a card that was never built.
    if (option < 0 || option >= cardOptions_.value(key).size()) return;
    // Stored before the refresh, which reads the choice back from choices_ and would otherwise
    // leave the card unmarked.
    choices_.insert(key, option);
    refreshCard(key);
}

std::optional<int> AiChapterPanel::chosen(const QString& key) const {
    // The contains() test is needed because value() gives 0 for a missing key, and 0 is also the
    // first option.
    return choices_.contains(key) ? std::optional<int>(choices_.value(key)) : std::nullopt;
}

// Brings a card's widgets in line with its stored choice. It can be called at any time: an
// unanswered card is left as it is.
void AiChapterPanel::refreshCard(const QString& key) {
    if (!choices_.contains(key)) return;
    const int chosen = choices_.value(key);
    const QList<NotesMcqOption> options = cardOptions_.value(key);
    const QList<AiOptionTile*> tiles = tiles_.value(key);
    // Both lists bound the loop, because the options outlive the tiles: during a fetch a key may
    // still have options but no tiles.
    for (int o = 0; o < tiles.size() && o < options.size(); ++o) {
        AiOptionTile::Mark mark = AiOptionTile::Mark::neutral;
        // Correct options are marked whether chosen or not. With option 2 correct and 0 chosen,
        // tile 0 becomes wrong, 1 stays neutral and 2 becomes correct.
        if (options[o].isCorrect) mark = AiOptionTile::Mark::correct;
        else if (o == chosen) mark = AiOptionTile::Mark::wrong;
        tiles[o]->setMark(mark, true);
    }
    // The lookup gives null for a card without an explanation or one that is not in the current
    // body.
    if (QWidget* box = explanations_.value(key)) box->show();
}

QWidget* AiChapterPanel::recallBody(const NotesEnrichmentChapter& chapter, const std::optional<NotesEnrichmentPage>& current) {
    const auto hasBlanks = [](const NotesEnrichmentPage& p) { return !p.recallBlanks.isEmpty(); };
    // Picks the page as infoBody() does, but by its blanks. There is no chapter-level content to
    // fall back on, so finding no page means the empty view.
    std::optional<NotesEnrichmentPage> shown = current && hasBlanks(*current) ? current : rules::nearestEnrichedPage(chapter, page_, hasBlanks);
    if (!shown)
        return emptyView(QStringLiteral("No recall prompts in this chapter yet"), QStringLiteral("The AI hasn't generated active-recall blanks for this PDF yet."));
    QVBoxLayout* col = nullptr;
    QWidget* w = aiPanelColumn(this, &col);
    if (shown->pageIndex != page_) col->addWidget(fallbackHint(w, shown->pageIndex));
    for (int i = 0; i < shown->recallBlanks.size(); ++i) {
        const NotesRecallBlank& blank = shown->recallBlanks[i];
        // Built from the page shown, not from page_: an answer revealed on page 12 while it
        // borrows the blanks of page 9 is still revealed when the student reaches page 9.
        const QString key = rules::cardKey(shown->pageIndex, i);
        QVBoxLayout* c = nullptr;
        QWidget* card = ai_parts::box(w, &AppTokens::surface, &AppTokens::border, 12, &c, Space::s8);
        card->setObjectName(QStringLiteral("aiPanelRecall_") + key);
        auto* head = new QHBoxLayout();
        head->addWidget(new AiPill(QString::number(i + 1), {&AppTokens::accent, {}, &AppTokens::onAccent, {}}, {}, card), 0, Qt::AlignTop);
        head->addWidget(ai_parts::text(card, blank.stem, ai_parts::styled(&AppTokens::body, 700)), 1);
        c->addLayout(head);
        auto* button = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Reveal answer"), QStringLiteral("visibility"),
                                                  [this, key] { reveal(key); }, 34, card);
        // The visible caption is the same on every card, so the number lets a screen reader user
        // tell the buttons apart.
        button->setAccessibleName(QStringLiteral("Reveal answer %1").arg(i + 1));
        QVBoxLayout* a = nullptr;
        QWidget* answer = ai_parts::box(card, &AppTokens::successSoft, {}, 10, &a, Space::s8);
        a->addWidget(ai_parts::text(answer, blank.answer, ai_parts::styled(&AppTokens::body, 700)));
        answer->setObjectName(QStringLiteral("aiPanelRecallAnswer"));
        // Restores an earlier reveal. Exactly one of the button and the answer is made visible,
        // and reveal() later swaps them through the two tables filled below.
        const bool shownAnswer = revealed_.contains(key);
        button->setVisible(!shownAnswer);
        answer->setVisible(shownAnswer);
        revealButtons_.insert(key, button);
        answers_.insert(key, answer);
        c->addWidget(button, 0, Qt::AlignLeft);
        c->addWidget(answer);
        col->addWidget(card);
    }
    return w;
}

void AiChapterPanel::reveal(const QString& key) {
    if (revealed_.contains(key)) return;
    // Recorded even if no such card is on screen; the card then starts out revealed when it is
    // built.
    revealed_.insert(key);
    // Both lookups give null when the card is not in the current body, so only the stored state
    // changes in that case.
    if (QWidget* b = revealButtons_.value(key)) b->hide();
    if (QWidget* a = answers_.value(key)) a->show();
}
