/*
 * Runs the notes reader page: a bar and a progress line above a split of PDF view and AI rail, or
 * a spinner or an empty state in the split's place while no file is known. The constructor builds
 * the widgets, the first show event runs the opening steps that need the app's stores, and the
 * destructor sends the closing records. Page reports from the PDF view pass through onPageChanged
 * to progress saving, dwell time, the auto-read rule and the tools. The view can be swapped for a
 * decoded legacy file, so the page reached and the overlay items are kept here.
 */
#include "app/modules/notes_reader/view/notes_read_view_screen.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/haptics.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_reader/store/notes_annotation_payload.h"
#include "app/modules/notes_reader/view/annotation_density_strip.h"
#include "app/modules/notes_reader/store/auto_read_rule.h"
#include "app/modules/notes_reader/store/notes_page_progress.h"
#include "app/modules/notes_reader/store/notes_pdf_source.h"
#include "app/modules/notes_reader/store/notes_reader_presence.h"
#include "app/modules/notes_reader/store/reading_visit.h"
#include "app/modules/notes_reader/view/annotations_list_panel.h"
#include "app/modules/notes_reader/view/notes_pdf_view.h"
#include "app/modules/notes_reader/view/notes_page_bookmarks.h"
#include "app/modules/notes_reader/view/notes_read_aloud.h"
#include "app/modules/notes_reader/view/notes_reader_log.h"
#include "app/modules/notes_reader/view/page_jump_sheet.h"
#include "app/modules/notes_reader/view/reader_more_menu.h"
#include "app/modules/notes_reader/view/reader_progress_line.h"
#include "app/modules/notes_reader/view/reader_tour_anchor.h"
#include "app/modules/notes_reader/view/reader_tool_button.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/api_service/api_service.h"
#include "app/services/annotations/annotation_sync_service.h"
#include "app/services/coach/brain_service.h"
#include "app/services/engagement/analytics_service.h"
#include "app/services/engagement/desktop_shortcuts.h"
#include "app/services/engagement/page_dwell_service.h"
#include "app/services/engagement/reading_session_service.h"
#include "app/services/enrichment/notes_enrichment_service.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/services/platform/crash_reporter.h"
#include "app/services/prefetch/notes_prefetch_service.h"
#include "app/services/recents/recent_notes_service.h"
#include "app/shell/back_keys.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/desktop_ai_rail.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/resizable_split_view.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/empty_state.h"

// The read-aloud code logs to this category as well, so the program needs this one definition of
// it.
Q_LOGGING_CATEGORY(lcNotesReader, "pelskora.notes_reader")

// The AI sheets and inline panels come from the reader's AI helpers when they are built in.
#if __has_include("app/modules/notes_reader/notes_reader_ai.h")
#include "app/modules/notes_reader/notes_reader_ai.h"
#include "app/shell/duzeri_ask_button.h"
#define NOTES_READER_HAS_AI_SHEETS 1
#endif

NotesReadViewScreen::NotesReadViewScreen(NotesReaderArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("notesReadView"));
    setAccessibleName(args_.title);
    openedAtMs_ = Clock::nowMs();
    isBookmarked_ = args_.isBookMark;
    isRead_ = args_.isCompleted;
    // Must be set before buildBody runs, which chooses between the spinner and the split by
    // whether this path is empty.
    pdfPath_ = args_.pdfPath();
    pageBookmarks_ = new NotesPageBookmarks(this);
    connect(pageBookmarks_, &NotesPageBookmarks::changed, this, &NotesReadViewScreen::refreshTools);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new RoundedBox(&AppTokens::scaffold, {}, 0, this);
    bar->setObjectName(QStringLiteral("readerBar"));
    bar->setFixedHeight(72);
    buildBar(bar);
    col->addWidget(bar);
    progress_ = new ReaderProgressLine(this);
    col->addWidget(progress_);
    body_ = buildBody();
    col->addWidget(body_, 1);

    autoReadCheck_ = new QTimer(this);
    // One check for each start. Starting it again while it runs begins the wait anew, so no two
    // checks are pending at once.
    autoReadCheck_->setSingleShot(true);
    connect(autoReadCheck_, &QTimer::timeout, this, &NotesReadViewScreen::checkAutoRead);
    // Made before the refreshTools call below, which asks it whether to label the rail's entry
    // "Listen" or "Stop reading".
    readAloud_ = new NotesReadAloud(this);
    connect(readAloud_, &NotesReadAloud::changed, this, &NotesReadViewScreen::refreshTools);

    refreshTools();
}

void NotesReadViewScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the page is shown again, for example after being hidden. The
    // flag keeps the opening records to one set, and the destructor reads it to know whether there
    // is an opening to close.
    if (opened_) return;
    opened_ = true;
    open();
}

// The opening steps: they need the app's stores, which the page reaches once it is placed.
void NotesReadViewScreen::open() {
    const QString id = args_.noteId();
    NotesCategoryStore* notes = AppScope::find<NotesCategoryStore>(this);
    // Page numbers start at 1 here: a missing page number or a 0 becomes 1, and a 7 stays 7. The
    // first callback saves through the store, which may have gone by then, and the second updates
    // the recent notes.
    pageProgress_ = new NotesPageProgress(
        {id, args_.contentId.value_or(QString()), false}, std::max(1, args_.pageNo.value_or(1)),
        [store = QPointer<NotesCategoryStore>(notes)](QString contentId, int page) -> QCoro::Task<void> {
            if (!store) co_return;
            auto save = store->saveNoteProgress(contentId, page);
            co_await std::move(save);
        },
        [](QString contentId, int page) {
            startTask(QStringLiteral("NotesReadView.recents"), RecentNotesService::instance().updateProgress(contentId, page));
        },
        this);

    // The note's detail is asked for in both branches. When the path is empty, findFileOfNote
    // makes that same request and waits for the answer, because the file's address is to come from
    // it.
    if (notes && pdfPath_.isEmpty() && !id.isEmpty())
        startTask(QStringLiteral("NotesReadView.fileOfNote"), findFileOfNote(QPointer<NotesReadViewScreen>(this), notes, id));
    else if (notes)
        startTask(QStringLiteral("NotesReadView.topicDetail"), notes->onTopicDetailApiCall(id));
    startTask(QStringLiteral("NotesReadView.bookmarks"), loadNotesPageBookmarks());
    if (!id.isEmpty()) startTask(QStringLiteral("NotesReadView.recordOpen"), RecentNotesService::instance().recordOpen(notes_reader_presence::recentEntry(args_)));
    recordOpening();
    // With the spinner showing there is no panel and no view yet. showFileOfNote repeats these two
    // steps once it has built them.
    if (panel_) panel_->start();
    if (viewer_) viewer_->setDarkPage(effectiveDark());
    refreshTools();
    duzeri_ask_button::attach(this, 110, 16);
}

NotesReadViewScreen::~NotesReadViewScreen() {
    // A page that was built but not shown has recorded no opening, so it sends no closing either.
    // Child objects still exist here, since Qt deletes them after this body has run.
    if (opened_) recordClosing();
    if (pageProgress_) pageProgress_->close();
}

// A link may name a note by its id alone, without its file's address ("notes/<id>/page/<n>"
// with no "url"): the note's detail, which the page asks for anyway, names the file, so the page
// opens that rather than wait for ever. A note the server does not know, or one without a file,
// says so in place of the spinner.
QCoro::Task<void> NotesReadViewScreen::findFileOfNote(QPointer<NotesReadViewScreen> self, NotesCategoryStore* notes, QString id) {
    // The store and the page can each go away during the load, so both are held by guarded
    // pointers and checked separately.
    QPointer<NotesCategoryStore> store(notes);
    auto load = notes->onTopicDetailApiCall(id);
    co_await std::move(load);
    // If the page has got a path in the meantime, that file stays on screen and this answer is
    // dropped.
    if (!self || !self->pdfPath_.isEmpty()) co_return;
    QString url;
    // The store keeps the last detail it read when a load fails: only this note's detail counts.
    if (store && store->notestopicdetail()) {
        const NotesTopicDetailModel& detail = *store->notestopicdetail();
        const std::optional<Contents>& contents = detail.contents;
        // The note's id may be the detail's own sid or the id of its contents. With no match the
        // address stays empty, and showFileOfNote puts up the empty state.
        if (detail.sid == id || (contents && contents->contentId == id))
            url = contents ? contents->contentUrl.value_or(contents->pdfCdnUrl.value_or(QString())).trimmed() : QString();
    }
    self->showFileOfNote(url);
}

void NotesReadViewScreen::showFileOfNote(const QString& url) {
    // Kept because body_ is about to point to the new widget, while the layout still needs the old
    // one to find the place to fill.
    QWidget* old = body_;
    if (url.isEmpty()) {
        body_ = new EmptyState(QStringLiteral("description"), QStringLiteral("Couldn't open these notes"),
                               QStringLiteral("The link doesn't say which notes file to show, and the note wasn't found."), nullptr, this);
        body_->setObjectName(QStringLiteral("readerNoFile"));
    } else {
        // The address goes into args_ first: the path, the body built from it and the recent-notes
        // entry below are all worked out from args_ afterwards.
        args_.contentUrl = url;
        pdfPath_ = args_.pdfPath();
        body_ = buildBody();
        // The recent-notes row reopens the note with its file from now on.
        startTask(QStringLiteral("NotesReadView.recordOpen"), RecentNotesService::instance().recordOpen(notes_reader_presence::recentEntry(args_)));
    }
    layout()->replaceWidget(old, body_);
    // Deletion is left to the event loop, so the old body is already out of the layout when it
    // goes.
    old->deleteLater();
    if (panel_) panel_->start();
    if (viewer_) viewer_->setDarkPage(effectiveDark());
    refreshTools();
}

QString NotesReadViewScreen::pdfSource() const {
    // An empty path stays empty and is not turned into a server address. Otherwise the full
    // address is given percent-encoded, so a space in it appears as %20.
    if (pdfPath_.isEmpty()) return {};
    return notes_pdf_source::serverAddress(pdfPath_).toString(QUrl::FullyEncoded);
}

void NotesReadViewScreen::buildBar(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 12, 0);
    row->setSpacing(6);
    auto* back = new ReaderToolButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("readerBack"));
    connect(back, &ReaderToolButton::clicked, this, &NotesReadViewScreen::leave);
    row->addWidget(back);
    title_ = new KitText(args_.title, [](const QObject* c) { return AppTokens::appBarTitle(c); }, bar);
    title_->setObjectName(QStringLiteral("readerTitle"));
    title_->setMaxLines(2);
    // The title takes the spare width, which pushes the bookmark and menu buttons to the right
    // edge.
    row->addWidget(title_, 1);
    pageBookmark_ = new ReaderToolButton(QStringLiteral("bookmark_add"), &AppTokens::ink, QStringLiteral("Bookmark this page"), bar);
    pageBookmark_->setObjectName(QStringLiteral("readerPageBookmark"));
    connect(pageBookmark_, &ReaderToolButton::clicked, this,
            [this] {
                Haptics::selection();
                startTask(QStringLiteral("NotesReadView.pageBookmark"), toggleCurrentPageBookmark());
            });
    row->addWidget(pageBookmark_);
    chapterBookmark_ = new ReaderToolButton(QStringLiteral("bookmark_border"), &AppTokens::ink, QStringLiteral("Bookmark"), bar);
    chapterBookmark_->setObjectName(QStringLiteral("readerChapterBookmark"));
    connect(chapterBookmark_, &ReaderToolButton::clicked, this, &NotesReadViewScreen::toggleChapterBookmark);
    row->addWidget(chapterBookmark_);
    more_ = new ReaderToolButton(QStringLiteral("more_vert"), &AppTokens::ink, QStringLiteral("More"), bar);
    more_->setObjectName(QStringLiteral("readerMore"));
    connect(more_, &ReaderToolButton::clicked, this, &NotesReadViewScreen::showMoreMenu);
    row->addWidget(more_);
}

// The reader's own waiting colour, the theme's primary blue (violet in the dark theme), whatever
// accent the app's skin gives.
QColor NotesReadViewScreen::spinnerColor(const QObject* context) {
    return AppTokens::isDark(context) ? QColor(0xFF6C3FFF) : QColor(0xFF0048D0);
}

QWidget* NotesReadViewScreen::buildBody() {
    if (pdfPath_.isEmpty()) {
        // No file to show (no "contentUrl"): the spinner stays; the bar still works.
        auto* waiting = new QWidget(this);
        auto* col = new QVBoxLayout(waiting);
        auto* spinner = new KitSpinner(32, 3, &NotesReadViewScreen::spinnerColor, waiting);
        spinner->setObjectName(QStringLiteral("readerSpinner"));
        col->addWidget(spinner, 0, Qt::AlignCenter);
        return waiting;
    }
    QPointer<NotesReadViewScreen> self(this);
    // The density strip and the annotations panel both keep a copy of this function, so it holds
    // the page by a guarded pointer. The page is checked again inside the task before the jump
    // starts.
    auto jump = [self](int page) {
        if (self) startTask(QStringLiteral("NotesReadView.panelJump"), [self, page]() -> QCoro::Task<void> {
            if (!self) co_return;
            auto moved = self->jumpToPage(page);
            co_await std::move(moved);
        });
    };
    // createViewer needs this pane and its row layout to exist: the view becomes the pane's child
    // and is inserted into that row.
    leftPane_ = new RoundedBox(&AppTokens::scaffold, {}, 0, this);
    auto* leftRow = new QHBoxLayout(leftPane_);
    leftRow->setContentsMargins(0, 0, 0, 0);
    leftRow->setSpacing(0);
    createViewer(pdfSource(), false);
    new ReaderTourAnchor(leftPane_);
    densityStrip_ = new AnnotationDensityStrip(jump, leftPane_);
    densityStrip_->hide();
    // 8 points of space above and below the strip.
    auto* stripColumn = new QVBoxLayout();
    stripColumn->setContentsMargins(0, 8, 0, 8);
    stripColumn->addWidget(densityStrip_);
    leftRow->addLayout(stripColumn);

    QList<DesktopAIRailAction> actions;
    const auto panelAction = [this](const char* label, const char* help, const char* icon, const char* kind) {
        // A panel entry fills the builder slot and leaves the press handler empty. "Vidir Tutor"
        // and "Listen" do the reverse: they run an action and open no panel in the rail.
        return DesktopAIRailAction{QString::fromUtf8(label), QString::fromUtf8(help), QString::fromLatin1(icon),
                                   [this, k = QString::fromLatin1(kind)](QWidget* context) { return buildAiPanel(k, context); }, {}};
    };
    actions << panelAction("Summary", "Distill key points of this page", "auto_awesome", "summary");
    actions << panelAction("Recall", "Active-recall prompts from this page", "psychology", "recall");
    actions << panelAction("Quiz", "Self-test on what you read", "quiz", "quiz");
    actions << DesktopAIRailAction{QStringLiteral("Vidir Tutor"), QStringLiteral("Explain a concept on this page"), QStringLiteral("school"), {},
                                   [this] { handleAiAction(AiAction::explain, pdfSource()); }};
    // refreshTools finds this entry by its label text, so a new wording here has to be made there
    // too, or the label stops following the speech.
    actions << DesktopAIRailAction{QStringLiteral("Listen"), QStringLiteral("Read this page aloud"), QStringLiteral("volume_up"), {},
                                   [this] { startTask(QStringLiteral("NotesReadView.readAloud"), toggleReadAloud()); }};
    actions << panelAction("Info", "About this page", "info_outline", "info");
    AnnotationsListPanel::Inputs inputs;
    inputs.titleId = args_.noteId();
    // The body can be built after the server fetch has finished, when the file's address arrives
    // late. The server's copy then takes the place of the one the reader was opened with.
    inputs.annotationData = serverAnnotationJson_ ? serverAnnotationJson_ : args_.annotationData;
    inputs.onJumpToPage = jump;
    // The panel is where overlay items come from; this page passes them on to the PDF view and the
    // density strip and keeps them for a later view.
    inputs.onOverlayItems = [self](const QList<AnnotationOverlayItem>& items) {
        if (self) self->setOverlayItems(items);
    };
    panel_ = new AnnotationsListPanel(std::move(inputs));
    rail_ = new DesktopAIRail(QStringLiteral("AI tools"), actions, panel_, this);
    rail_->setObjectName(QStringLiteral("readerRail"));
    return new ResizableSplitView(leftPane_, rail_, QStringLiteral("notes_read"), 0.55, 0.3, 0.78, this);
}

// The PDF view in the left pane, in front of the density strip. A legacy file replaces the
// plain PDF: the new view opens where the student is now, not back at the page it opened at.
void NotesReadViewScreen::createViewer(const QString& source, bool deleteOnClose) {
    NotesPdfView::Options options;
    options.source = source;
    // The last reported page comes first, then the page asked for, then 1. Opened at page 12 and
    // turned to 15, a replacement view starts at 15; before the first report it would start at 12.
    // A 0 is raised to 1.
    options.initialPage = std::max(1, currentPage_.value_or(args_.pageNo.value_or(1)));
    options.darkPage = effectiveDark();
    options.deleteSourceOnClose = deleteOnClose;
    // Only a decoded legacy file is made for this view, and only it carries annotations inside.
    options.embeddedAnnotations = deleteOnClose;
    if (viewer_) {
        // Its page reports end with it; the next report comes from the new view.
        disconnect(viewer_, nullptr, this, nullptr);
        // The old view stays a child of the pane until the event loop deletes it, which is why its
        // signals are cut first: a late report from it would overwrite the new view's page.
        viewer_->deleteLater();
    }
    viewer_ = new NotesPdfView(options, leftPane_);
    viewer_->setObjectName(QStringLiteral("notesPdfView"));
    viewer_->setAccessibleName(args_.title);
    viewer_->setProperty("viewerKey", viewerKey());
    // Index 0 keeps the view in front of the density strip when it is replaced later. The cast
    // relies on buildBody having given the pane a QHBoxLayout.
    static_cast<QHBoxLayout*>(leftPane_->layout())->insertWidget(0, viewer_, 1);
    connect(viewer_, &NotesPdfView::pageChanged, this, &NotesReadViewScreen::onPageChanged);
    connect(viewer_, &NotesPdfView::documentLoaded, this, &NotesReadViewScreen::onDocumentLoaded);
    // A new view starts without overlay items, so the last set from the panel is handed over
    // again.
    viewer_->setOverlayItems(overlayItems_);
}

QString NotesReadViewScreen::viewerKey() const {
    // For a note with id n7 the key is "notes_viewer_n7_pre" before the server fetch has ended,
    // and "notes_viewer_n7_srv_lg" for the view of a decoded legacy file.
    return QStringLiteral("notes_viewer_") + args_.noteId() + QLatin1Char('_') +
           (serverAnnotationLoaded_ ? QStringLiteral("srv") : QStringLiteral("pre")) + (legacyPdfPath_ ? QStringLiteral("_lg") : QString());
}

void NotesReadViewScreen::setOverlayItems(const QList<AnnotationOverlayItem>& items) {
    overlayItems_ = items;
    if (viewer_) viewer_->setOverlayItems(overlayItems_);
    if (densityStrip_) {
        // Until the page count is known the strip is scaled to a single page. onPageChanged sends
        // the items again once the count arrives or changes.
        densityStrip_->setItems(overlayItems_, std::max(1, totalPages_.value_or(1)));
        densityStrip_->setVisible(!overlayItems_.isEmpty());
    }
}

QWidget* NotesReadViewScreen::buildAiPanel(const QString& kind, QWidget* context) {
#ifdef NOTES_READER_HAS_AI_SHEETS
    // A kind other than the three named here opens the info panel.
    const notes_reader::AiPanelKind panelKind = kind == QLatin1String("summary") ? notes_reader::AiPanelKind::summary
                                                : kind == QLatin1String("recall")  ? notes_reader::AiPanelKind::recall
                                                : kind == QLatin1String("quiz")    ? notes_reader::AiPanelKind::quiz
                                                                                   : notes_reader::AiPanelKind::info;
    QWidget* panel = notes_reader::createAiPanel(panelKind, pdfSource(), currentPage_.value_or(1), args_.noteId(), context);
    QPointer<QWidget> guarded(panel);
    // The panel is the context of the connection, so its page updates end when the panel is
    // deleted, even though the reader stays open.
    connect(this, &NotesReadViewScreen::currentPageReported, panel, [guarded](int page) {
        if (guarded) notes_reader::setAiPanelPage(guarded, page);
    });
    return panel;
#else
    Q_UNUSED(context);
    // With no AI helpers built in, the request goes out as a signal and the rail gets no panel.
    emit aiActionRequested(kind);
    return nullptr;
#endif
}

void NotesReadViewScreen::handleAiAction(AiAction action, const QString& contentUrl) {
    if (action == AiAction::readAloud) {
        // The same switch as the rail's "Listen" entry.
        startTask(QStringLiteral("NotesReadView.readAloud"), toggleReadAloud());
        // Returning here also keeps aiActionRequested from being sent for read-aloud, which this
        // page handles itself.
        return;
    }
#ifdef NOTES_READER_HAS_AI_SHEETS
    QPointer<NotesReadViewScreen> self(this);
    notes_reader::AiSheetContext context;
    context.contentUrl = contentUrl;
    context.contentId = args_.noteId();
    // Unchanged, absent included: each sheet applies its own page default.
    context.currentPage = currentPage_;
    // The sheet may still be open when the reader has gone. It then gets false, the same answer as
    // for a jump that could not be made.
    context.jumpToPage = [self](int page) -> QCoro::Task<bool> {
        if (!self) co_return false;
        auto jump = self->jumpToPage(page);
        co_return co_await std::move(jump);
    };
    startTask(QStringLiteral("NotesReadView.aiSheet"), notes_reader::showAiSheet(action, std::move(context), this));
#else
    Q_UNUSED(contentUrl);
#endif
    // Sent in both builds, with the enum's prefix cut off: "AiAction.explain" goes out as
    // "explain".
    emit aiActionRequested(aiActionName(action).mid(QStringLiteral("AiAction.").size()));
}

bool NotesReadViewScreen::isSpeaking() const { return readAloud_->isSpeaking(); }

const QSet<int>& NotesReadViewScreen::bookmarkedPages() const { return pageBookmarks_->pages(); }

// The page follows the app's theme until the student picks a look in the menu; from then on that
// choice wins, whatever the theme does.
bool NotesReadViewScreen::effectiveDark() const { return darkPageOverride_.value_or(AppTokens::isDark(this)); }

void NotesReadViewScreen::refreshTools() {
    // The buttons, the progress line and the rail label are worked out afresh from the members, so
    // callers change the state first and then call this. Before the first page report there is no
    // page to bookmark and the button is disabled.
    const bool onPage = currentPage_ && *currentPage_ >= 1;
    pageBookmark_->setEnabled(onPage);
    if (onPage && pageBookmarks_->pages().contains(*currentPage_))
        pageBookmark_->setLook(QStringLiteral("bookmark_added"), &AppTokens::accent, QStringLiteral("Remove page bookmark"));
    else
        pageBookmark_->setLook(QStringLiteral("bookmark_add"), &AppTokens::ink, QStringLiteral("Bookmark this page"));
    if (isBookmarked_)
        chapterBookmark_->setLook(QStringLiteral("bookmark"), &AppTokens::accent, QStringLiteral("Remove bookmark"));
    else
        chapterBookmark_->setLook(QStringLiteral("bookmark_border"), &AppTokens::ink, QStringLiteral("Bookmark"));
    const int total = totalPages_.value_or(0);
    // Page 3 of 12 gives 0.25. A page beyond the count is held at 1.0, and an unknown or zero
    // count gives 0.0 without dividing by it.
    progress_->setProgress(total < 1 ? 0.0 : double(std::clamp(currentPage_.value_or(0), 0, total)) / total, total);
    // There is no rail while the spinner or the empty state is shown. The label is looked up by
    // both of its texts, because after the first change it no longer reads "Listen".
    if (rail_) {
        for (auto* button : rail_->buttons())
        for (KitText* label : button->findChildren<KitText*>())
            if (label->text() == QLatin1String("Listen") || label->text() == QLatin1String("Stop reading"))
                label->setText(readAloud_->isSpeaking() ? QStringLiteral("Stop reading") : QStringLiteral("Listen"));
    }
}

void NotesReadViewScreen::onPageChanged(int page, int count) {
    // Compared before totalPages_ is overwritten below. On the first report the count is still
    // absent, which differs from any number, so the strip gets its real scale then.
    const bool countChanged = totalPages_ != count;
    currentPage_ = page;
    totalPages_ = count;
    emit currentPageReported(page);
    if (countChanged && densityStrip_) densityStrip_->setItems(overlayItems_, std::max(1, count));
    if (pageProgress_) pageProgress_->pageChanged(page);
    // What show() hands back is a finished stretch of reading, if there is one; recordDwell drops
    // an absent one.
    recordDwell(dwell_.show(page, Clock::nowMs()));
    // Opening straight at the last page does not start the auto-read rule: a 12-page note opened
    // at page 12 takes a later page report before it can be marked as read.
    if (!pageReportSeen_) {
        // The first report only says where the document opened.
        pageReportSeen_ = true;
        maxPageReached_ = std::max(maxPageReached_, page);
        refreshTools();
        return;
    }
    // Kept as a maximum: when the student goes to pages 3, 9 and then 4 it stays at 9, and
    // recordClosing sends it with the reading time.
    maxPageReached_ = std::max(maxPageReached_, page);
    refreshTools();
    runAutoReadRule(page, count);
}

void NotesReadViewScreen::onDocumentLoaded() {
    refreshTools();
    if (!args_.wantsAnnotationJump()) return;
    QPointer<NotesReadViewScreen> self(this);
    // Both optionals are read without a check of their own, which relies on wantsAnnotationJump()
    // being true only when they are set.
    const int page = *args_.jumpToAnnotationPage;
    const QList<double> box = *args_.jumpToAnnotationBbox;
    // The page and box are copied into the timer, and the view is looked up when it fires, since
    // it may have been replaced within the 400 ms. A legacy view that loads later comes through
    // here too and makes the jump again.
    QTimer::singleShot(400, this, [self, page, box] {
        if (self && self->viewer_) startTask(QStringLiteral("NotesReadView.annotationJump"), [self, page, box]() -> QCoro::Task<void> {
            if (!self) co_return;
            auto jump = self->jumpToAnnotation(page, box);
            co_await std::move(jump);
        });
    });
}

void NotesReadViewScreen::runAutoReadRule(int page, int count) {
    const auto step = auto_read_rule::onPageReport(isRead_, page, count, lastPageSinceMs_, Clock::nowMs());
    // The time stamp is kept here between reports and handed back to the rule with the next one.
    lastPageSinceMs_ = step.lastPageSinceMs;
    // The rule has three outcomes: mark now, look again after waitMs, or drop a pending check.
    // Without the last, a check started on one page could still fire after the student had turned
    // to another.
    if (step.action == auto_read_rule::Step::Action::markRead) markAutoRead();
    else if (step.action == auto_read_rule::Step::Action::checkLater) autoReadCheck_->start(int(step.waitMs));
    else autoReadCheck_->stop();
}

void NotesReadViewScreen::checkAutoRead() {
    // The state is read afresh, because the student may have turned the page or marked the note by
    // hand during the wait. With nothing reported the page is 0 and the count -1, so the two
    // unknowns cannot pass for a last page.
    if (auto_read_rule::dueOnCheck(isRead_, currentPage_.value_or(0), totalPages_.value_or(-1), lastPageSinceMs_, Clock::nowMs()))
        markAutoRead();
}

void NotesReadViewScreen::markAutoRead() {
    // Both the page report and the timer lead here; the flag makes sure the request and the
    // message are sent once.
    if (isRead_) return;
    isRead_ = true;
    createVideoHistory();
    // The student did nothing to mark it: a light tick tells them it happened by itself.
    Haptics::light();
    QPointer<NotesReadViewScreen> self(this);
    // The message waits for the event loop, so it appears after the page report that caused it has
    // been dealt with.
    QTimer::singleShot(0, this, [self] {
        if (self) AppFeedback::success(self, QStringLiteral("Marked as read"));
    });
}

void NotesReadViewScreen::createVideoHistory() {
    auto* videos = AppScope::find<VideoCategoryStore>(this);
    // With no store in reach the request is skipped, but isRead_ stays as the caller set it.
    if (!videos) return;
    startTask(QStringLiteral("NotesReadView.readState"), videos->onCreateVideoHistoryApiCall(args_.noteId()));
}

QCoro::Task<void> NotesReadViewScreen::loadNotesPageBookmarks() {
    QPointer<NotesReadViewScreen> self(this);
    auto load = pageBookmarks_->load(args_.noteId());
    const std::optional<bool> chapter = co_await std::move(load);
    // An absent answer means the chapter's bookmark state is not known, and the value the reader
    // was opened with is kept.
    if (!self || !chapter) co_return;
    isBookmarked_ = *chapter;
    refreshTools();
}

QCoro::Task<void> NotesReadViewScreen::toggleCurrentPageBookmark() {
    auto toggle = pageBookmarks_->toggle(args_.noteId(), currentPage_);
    co_await std::move(toggle);
}

void NotesReadViewScreen::toggleChapterBookmark() {
    Haptics::medium();
    // The switch is made on screen first and the request follows; neither the button nor the
    // message waits for the server.
    isBookmarked_ = !isBookmarked_;
    refreshTools();
    if (auto* videos = AppScope::find<VideoCategoryStore>(this)) {
        // One request toggles either way; the store queues it while offline.
        QPointer<VideoCategoryStore> store(videos);
        const QString id = args_.noteId();
        startTask(QStringLiteral("NotesReadView.chapterBookmark"), [store, id]() -> QCoro::Task<void> {
            if (!store) co_return;
            auto toggle = store->onCreateBookmarkContentApiCall(id);
            co_await std::move(toggle);
        });
    }
    AppFeedback::success(this, isBookmarked_ ? QStringLiteral("Bookmarked") : QStringLiteral("Bookmark removed"));
}

// Read or unread, the same request records it; a note read by hand may finish a task of the
// study plan, which is asked to look.
void NotesReadViewScreen::toggleRead() {
    Haptics::medium();
    isRead_ = !isRead_;
    refreshTools();
    createVideoHistory();
    // Only marking as read asks the study plan to look; marking as unread makes this pointer null
    // and skips it.
    if (auto* coach = isRead_ ? AppScope::find<BrainService>(this) : nullptr)
        startTask(QStringLiteral("NotesReadView.planCheck"), coach->checkForCompletions());
}

void NotesReadViewScreen::toggleDarkPage() {
    Haptics::selection();
    // The look now on screen is reversed, not the stored override, so the first press changes the
    // page even when it was only following the theme.
    darkPageOverride_ = !effectiveDark();
    if (viewer_) viewer_->setDarkPage(*darkPageOverride_);
    refreshTools();
}

// The first text of a pair is the key that runMenuEntry compares, so the two methods must agree on
// it. The second names what a press will do: a dark page offers "Light page". The jump entry, such
// as "Jump to page • 3/12", is left out until the page count is known.
QList<QPair<QString, QString>> NotesReadViewScreen::menuEntries() const {
    QList<QPair<QString, QString>> entries;
    entries << qMakePair(QStringLiteral("theme"), effectiveDark() ? QStringLiteral("Light page") : QStringLiteral("Dark page"));
    entries << qMakePair(QStringLiteral("mark-read"), isRead_ ? QStringLiteral("Mark unread") : QStringLiteral("Mark as read"));
    if (totalPages_.value_or(0) > 0)
        entries << qMakePair(QStringLiteral("jump"),
                             QStringLiteral("Jump to page • %1/%2").arg(currentPage_.value_or(1)).arg(*totalPages_));
    return entries;
}

void NotesReadViewScreen::runMenuEntry(const QString& value) {
    if (value == QLatin1String("theme")) toggleDarkPage();
    else if (value == QLatin1String("mark-read")) toggleRead();
    else if (value == QLatin1String("jump")) startTask(QStringLiteral("NotesReadView.jumpSheet"), showPageJumpSheet());
}

void NotesReadViewScreen::showMoreMenu() {
    auto* menu = new ReaderMoreMenu(menuEntries(), effectiveDark(), isRead_);
    QPointer<NotesReadViewScreen> self(this);
    startTask(QStringLiteral("NotesReadView.more"), [self, menu]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto shown = Overlays::showSheet(self, menu);
        const QVariant chosen = co_await std::move(shown);
        // An invalid answer means no entry was chosen. The menu may have been open for long, so
        // the page is checked again before the entry runs.
        if (self && chosen.isValid()) self->runMenuEntry(chosen.toString());
    });
}

QCoro::Task<void> NotesReadViewScreen::showPageJumpSheet() {
    // The count is read without a check below, so the sheet is not built before the document has
    // reported its pages.
    if (totalPages_.value_or(0) <= 0) co_return;
    QPointer<NotesReadViewScreen> self(this);
    auto* sheet = new PageJumpSheet(currentPage_.value_or(1), *totalPages_);
    auto shown = Overlays::showSheet(this, sheet);
    const QVariant chosen = co_await std::move(shown);
    if (!self || !chosen.isValid()) co_return;
    const int page = chosen.toInt();
    auto jump = jumpToPage(page);
    const bool jumped = co_await std::move(jump);
    if (self && !jumped) AppFeedback::error(self, QStringLiteral("Could not jump to page %1").arg(page));
}

QCoro::Task<bool> NotesReadViewScreen::jumpToPage(int page) {
    // There is no view while the spinner or the empty state is shown. The false answer lets
    // showPageJumpSheet tell the student that the jump failed.
    if (!viewer_) co_return false;
    auto jump = viewer_->jumpToPage(page);
    co_return co_await std::move(jump);
}

QCoro::Task<bool> NotesReadViewScreen::jumpToAnnotation(int page, QList<double> box) {
    if (!viewer_) co_return false;
    // QtPdf's view here scrolls by whole pages: arriving at the page's top shows where the
    // annotation is, so the box (also an empty or flat one) leads to the same jump.
    qCDebug(lcNotesReader).noquote() << "annotation jump to page" << page << "box" << box;
    auto jump = viewer_->jumpToPage(page);
    co_return co_await std::move(jump);
}

QCoro::Task<void> NotesReadViewScreen::toggleReadAloud() {
    // Before the first page report page 1 is read. With no view, toggle answers with its "PDF not
    // ready yet" message.
    auto toggle = readAloud_->toggle(viewer_, currentPage_.value_or(1));
    co_await std::move(toggle);
}

// The saves are started here and not waited for, so the page can close at once. The back key goes
// through leaveThroughCheck instead, which waits for them.
void NotesReadViewScreen::leave() {
    Haptics::selection();
    // Started without holding the page: the save outlives the screen, and the export reads the
    // view's state before it first waits.
    if (viewer_) startTask(QStringLiteral("NotesReadView.leaveExport"), viewer_->exportAndSaveAnnotations(false));
    if (pageProgress_) startTask(QStringLiteral("NotesReadView.leaveSave"), pageProgress_->saveLastPageToBackend());
    if (Navigator* nav = Navigator::of(this)) nav->maybePop();
}

void NotesReadViewScreen::keyPressEvent(QKeyEvent* event) {
    // The platform's back request passes the leave check before the page closes.
    const bool back = BackKeys::isBackKey(event);
    // Back is looked at first, then the reader's shortcuts, then the zoom keys; what none of them
    // takes goes to the base class.
    if (back) {
        event->accept();
        startTask(QStringLiteral("NotesReadView.leaveCheck"), leaveThroughCheck());
        return;
    }
    // The reader's keys of the shortcuts help, wherever the focus leaves them to the page (a
    // text field keeps its letters).
    if (const std::optional<ShortcutAction> action = readerShortcut(*event); action && handleShortcut(*action)) {
        event->accept();
        return;
    }
    // The zoom keys act on the document wherever the focus is on the page.
    if (viewer_ && (event->modifiers() & Qt::ControlModifier)) {
        const int key = event->key();
        // The equals key counts as plus because many keyboards have both on one key, so Ctrl and
        // that key zoom in without Shift.
        if (key == Qt::Key_Plus || key == Qt::Key_Equal) return viewer_->zoomIn();
        if (key == Qt::Key_Minus) return viewer_->zoomOut();
        if (key == Qt::Key_0) return viewer_->resetZoom();
    }
    QWidget::keyPressEvent(event);
}

QCoro::Task<void> NotesReadViewScreen::leaveThroughCheck() {
    // The check sleeps and saves before it answers, so a second back press can arrive meanwhile.
    // It is ignored here; otherwise each press would ask the navigator to close a page.
    if (leaving_) co_return;
    leaving_ = true;
    QPointer<NotesReadViewScreen> self(this);
    auto check = leaveCheck();
    const bool mayClose = co_await std::move(check);
    if (!self) co_return;
    // Cleared before the page is asked to close, so that a later back press is heard if the reader
    // stays open after all.
    leaving_ = false;
    if (mayClose)
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
}

QCoro::Task<bool> NotesReadViewScreen::leaveCheck() {
    QPointer<NotesReadViewScreen> self(this);
    try {
        co_await Clock::sleep(300);
        // The page can be deleted during any of these waits, and the members used next would go
        // with it, so the check is made again after each step.
        if (!self) co_return false;
        // The page reached is saved whatever state the document is in (a page the student turned
        // to counts even while the file is being prepared again); the export then says itself
        // whether it has anything to store.
        if (pageProgress_) {
            auto save = pageProgress_->saveLastPageToBackend();
            co_await std::move(save);
        }
        if (!self) co_return false;
        if (QPointer<NotesPdfView> view = viewer_) {
            qCDebug(lcNotesReader).noquote() << reading_visit::closeSave(false, view->localPdfPath(), view->isLoaded()).logLines.first();
            auto exported = view->exportAndSaveAnnotations(true);
            co_await std::move(exported);
        }
        if (!self) co_return false;
        if (reading_visit::recallSheetDue(args_.fromBrain, recallSheetShown_, Clock::nowMs() - openedAtMs_)) {
            // Set before the sheet is shown, so a second try at leaving does not bring it up
            // again.
            recallSheetShown_ = true;
#ifdef NOTES_READER_HAS_AI_SHEETS
            auto recall = notes_reader::showBrainRecallSheet(this);
            co_await std::move(recall);
            if (!self) co_return false;
#else
            emit aiActionRequested(QStringLiteral("brainRecall"));
#endif
        }
        co_await Clock::sleep(200);
    } catch (const std::exception& e) {
        // Leaving is never blocked by a failed step; the crash reports hear of it.
        const QString message = QString::fromUtf8(e.what());
        qCWarning(lcNotesReader).noquote() << "leave check failed:" << message;
        startTask(QStringLiteral("NotesReadView.leaveCheckReport"),
                  CrashReporter().recordError(message, QStringLiteral("NotesReadViewScreen::leaveCheck"),
                                              QStringLiteral("Notes reader leave check failed")));
    }
    // A failed step ends here too, so the answer is true as long as the page still exists.
    co_return bool(self);
}

// What the reader records when it opens: the presence heartbeat's screen, the shortcut keys, the
// watch history, analytics, the prefetch list, the reading session, the change listener and
// pull, the server payload (after the first frame), the tour and the chapter's enrichment.
void NotesReadViewScreen::recordOpening() {
    const QString id = args_.noteId();
    // The services found here are kept in members because recordClosing runs from the destructor
    // and uses them without looking them up again.
    handoff_ = AppScope::find<HandoffRegistry>(this);
    if (handoff_) handoff_->push(this);
    shortcuts_ = AppScope::find<ShortcutBus>(this);
    QPointer<NotesReadViewScreen> self(this);
    // The bus keeps this function until it is removed, so it holds the page by a guarded pointer.
    // The id is kept for recordClosing, where 0 stands for not registered.
    if (shortcuts_) shortcutId_ = shortcuts_->add([self](ShortcutAction action) { return self && self->handleShortcut(action); });
    if (auto* board = AppScope::find<DuzeriContextBoard>(this)) board->publish(this, tutorContext());
    if (auto* home = AppScope::find<HomeStore>(this))
        startTask(QStringLiteral("NotesReadView.history"), home->onCreateVideoNoteHistoryCall(id, QStringLiteral("pdf")));
    startTask(QStringLiteral("NotesReadView.analyticsOpen"), AnalyticsService::trackNotesOpen(args_.chapterId(), args_.title));
    startTask(QStringLiteral("NotesReadView.prefetch"), NotesPrefetchService::instance().recordChapterOpen(args_.chapterId()));
    QTimer::singleShot(0, this, [self] {
        if (self) startTask(QStringLiteral("NotesReadView.serverAnnotation"), self->fetchServerAnnotation());
    });
    QTimer::singleShot(1000, this, [self] {
        if (self) self->maybeRunReaderWalkthrough();
    });
    const QString url = args_.contentUrl.value_or(QString());
    if (!url.isEmpty() || !id.isEmpty())
        if (auto* enrichment = AppScope::find<NotesEnrichmentService>(this)) {
            QPointer<NotesEnrichmentService> service(enrichment);
            startTask(QStringLiteral("NotesReadView.enrichment"), [service, url, id]() -> QCoro::Task<void> {
                if (!service) co_return;
                auto warm = service->chapter(url, id);
                co_await std::move(warm);
            });
        }
    planner_ = AppScope::find<BrainService>(this);
    sessions_ = AppScope::find<ReadingSessionService>(this);
    pageDwell_ = AppScope::find<PageDwellService>(this);
    // The session, the change listener and the first pull belong to a known note. recordClosing
    // makes the same test before it ends the session and removes the listener.
    if (id.isEmpty()) return;
    if (sessions_) sessions_->startSession(id);
    // The listener is added before the pull below is started, so the changes that pull brings find
    // it in place. The sync service can outlive the page, hence the guarded pointer.
    v2ListenerId_ = AnnotationSyncService::instance().addChangeListener(id, [self](const QList<AnnotationV2>& changes) {
        if (self) self->onV2Pulled(changes);
    });
    startTask(QStringLiteral("NotesReadView.initialPull"), initialV2Pull());
}

// What the reader records when it closes: the planner's visit (five minutes, or opened from the
// planner), the reading session and the minutes read.
void NotesReadViewScreen::recordClosing() {
    // The shortcut bus and the handoff registry hold on to this page and may outlive it, so it is
    // taken out of both before the records are sent.
    if (shortcuts_ && shortcutId_) shortcuts_->remove(shortcutId_);
    if (handoff_) handoff_->pop(this);
    const QString id = args_.noteId();
    const qint64 elapsed = Clock::nowMs() - openedAtMs_;
    const qint64 minutes = reading_visit::minutes(elapsed);
    // No report means the visit does not count for the planner. The minutes inside a report may be
    // absent too, and are passed on as they are.
    if (const auto report = reading_visit::plannerReport(!id.isEmpty(), args_.fromBrain, elapsed)) {
        if (planner_) {
            QPointer<BrainService> planner(planner_);
            const std::optional<qint64> actual = report->actualMinutes;
            // The task goes on after the page is destroyed, so it captures copies of the id and
            // the minutes and a guarded pointer to the planner, but not this page.
            startTask(QStringLiteral("NotesReadView.plannerDone"), [planner, id, actual]() -> QCoro::Task<void> {
                if (!planner) co_return;
                auto done = planner->markContentDone(id, actual);
                co_await std::move(done);
            });
        }
    }
    if (!id.isEmpty() && v2ListenerId_) AnnotationSyncService::instance().removeChangeListener(id, v2ListenerId_);
    if (sessions_ && !id.isEmpty()) sessions_->endSession();
    // The page on screen until now is read time too; what the pages hold is sent as the reader
    // closes, so the day's study minutes count this reading at once.
    recordDwell(dwell_.stop(Clock::nowMs()));
    // Comes after recordDwell, so the last page's time is among what is sent.
    if (pageDwell_) startTask(QStringLiteral("NotesReadView.pageDwell"), pageDwell_->flushNow());
    startTask(QStringLiteral("NotesReadView.analyticsTime"),
              AnalyticsService::trackNotesReadingTime(args_.chapterId(), int(minutes), maxPageReached_));
}

// The time a page was on screen is the student's reading of that page of this note.
void NotesReadViewScreen::recordDwell(const std::optional<PageDwellTracker::Stretch>& stretch) {
    const QString id = args_.noteId();
    // Without a finished stretch, the dwell service or a note id there is nothing to file the time
    // under, and it is dropped.
    if (stretch && pageDwell_ && !id.isEmpty()) pageDwell_->record(id, stretch->page, stretch->ms);
}

void NotesReadViewScreen::maybeRunReaderWalkthrough() { ReaderTourAnchor::startTour(this); }

QCoro::Task<void> NotesReadViewScreen::fetchServerAnnotation() {
    QPointer<NotesReadViewScreen> self(this);
    try {
        auto fetch = fetchServerAnnotationOnce();
        co_await std::move(fetch);
    } catch (const std::exception& e) {
        // The view must still leave its first key: the fetch counts as finished.
        if (self) serverAnnotationLoaded_ = true;
        qCWarning(lcNotesReader).noquote() << QStringLiteral("[Annotations] viewer-side server fetch failed: ") + QString::fromUtf8(e.what());
    }
}

QCoro::Task<void> NotesReadViewScreen::fetchServerAnnotationOnce() {
    const QString id = args_.noteId();
    QPointer<NotesReadViewScreen> self(this);
    // Stays absent when the note has no id or the server has no copy; the payload the reader was
    // opened with is then tried instead.
    std::optional<Json> payload;
    if (!id.isEmpty()) {
        const ApiService api;
        auto get = api.getAnnotationByContentId(id);
        payload = co_await std::move(get);
        if (!self) co_return;
    }
    std::optional<QString> legacy;
    if (payload) {
        // Only a payload that holds a raw PDF is written to a temporary file. Another payload is
        // left for the panel, which gets it as JSON text below.
        if (const auto bytes = notes_annotation_payload::rawPdfOf(*payload)) {
            legacy = notes_annotation_payload::writeTemporaryPdf(notes_annotation_payload::legacyFileName(id, Clock::nowMs()), *bytes);
            if (legacy)
                qCInfo(lcNotesReader).noquote()
                    << QStringLiteral("[Annotations] decoded legacy raw-PDF (%1 bytes) → %2 (the PDF engine draws the annotations embedded in the file)")
                           .arg(bytes->size())
                           .arg(*legacy);
            else
                qCWarning(lcNotesReader).noquote() << "[Annotations] legacy raw-PDF decode failed: the temporary file could not be written";
        }
    } else if (!notes_annotation_payload::isBlank(args_.annotationData)) {
        // No server copy: the payload the reader was opened with, as the PDF view reads it.
        if (const auto bytes = notes_annotation_payload::legacyPdfOfText(*args_.annotationData))
            legacy = notes_annotation_payload::writeTemporaryPdf(QStringLiteral("temp_pdf_%1.pdf").arg(Clock::nowMs()), *bytes);
    }
    serverAnnotationJson_ = payload ? std::optional<QString>(QString::fromStdString(payload->dump())) : std::nullopt;
    // Set before useLegacyPdf is called, because the view made there takes the "srv" part of its
    // key from this flag.
    serverAnnotationLoaded_ = true;
    // The panel lists the server's copy over the one the reader was opened with.
    if (panel_ && serverAnnotationJson_) panel_->setAnnotationData(serverAnnotationJson_);
    qCInfo(lcNotesReader).noquote() << QStringLiteral("[Annotations] viewer-side server fetch: length=%1 legacyPath=%2")
                                           .arg(serverAnnotationJson_.value_or(QString()).size())
                                           .arg(legacy.value_or(legacyPdfPath_.value_or(QString())));
    if (legacy) useLegacyPdf(*legacy);
}

// The decoded legacy file is shown in place of the plain PDF, and deleted when its view closes.
void NotesReadViewScreen::useLegacyPdf(const QString& path) {
    // With no pane there is no view to show the file, and so none to delete it on closing; the
    // temporary file is removed here instead.
    if (!leftPane_) {
        QFile::remove(path);
        return;
    }
    // Stored before createViewer runs, which adds "_lg" to the view's key when this path is set.
    legacyPdfPath_ = path;
    createViewer(path, true);
}

QCoro::Task<void> NotesReadViewScreen::initialV2Pull() {
    const QString id = args_.noteId();
    if (id.isEmpty()) co_return;
    AnnotationSyncService& sync = AnnotationSyncService::instance();
    try {
        // The service is set up completely before the pull starts; if the set-up fails, the pull
        // is skipped and the failure is logged.
        auto init = sync.init();
        co_await std::move(init);
        auto pull = sync.pullAndNotify(id);
        co_await std::move(pull);
    } catch (const std::exception& e) {
        // The reader goes on with what it has; the next opening pulls again.
        qCWarning(lcNotesReader).noquote() << QStringLiteral("[AnnSync] initial pull failed: ") + QString::fromUtf8(e.what());
    }
}

// The panel gathers the changes itself; the view keeps no annotations of its own to update.
void NotesReadViewScreen::onV2Pulled(const QList<AnnotationV2>& changes) {
    qCInfo(lcNotesReader).noquote() << "[AnnSync] pulled" << changes.size() << "change(s) for the open note";
}

std::optional<HandoffState> NotesReadViewScreen::buildHandoffState() const {
    return notes_reader_presence::handoffState(args_, currentPage_, totalPages_);
}

DuzeriScreenContext NotesReadViewScreen::tutorContext() const { return notes_reader_presence::tutorContext(args_); }

std::optional<ShortcutAction> NotesReadViewScreen::readerShortcut(const QKeyEvent& event) {
    // The keypad flag is taken out because the modifiers are compared as a whole. The match is
    // exact: H alone counts, while Shift+H or Ctrl+H does not.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && event.key() == Qt::Key_Backslash) return ShortcutAction::splitView;
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && event.key() == Qt::Key_S) return ShortcutAction::aiSummary;
    if (mods == Qt::NoModifier && event.key() == Qt::Key_H) return ShortcutAction::quickHighlight;
    if (mods == Qt::NoModifier && event.key() == Qt::Key_A) return ShortcutAction::annotationTools;
    return std::nullopt;
}

bool NotesReadViewScreen::handleShortcut(ShortcutAction action) {
    QString tip;
    switch (action) {
    case ShortcutAction::splitView: tip = QStringLiteral("Split view coming soon — for now, open a new window"); break;
    case ShortcutAction::aiSummary: tip = QStringLiteral("Tap the AI ✨ button to generate a summary"); break;
    case ShortcutAction::quickHighlight: tip = QStringLiteral("Tip: drag-select text first, then press H"); break;
    case ShortcutAction::annotationTools: tip = QStringLiteral("Tip: open the annotation toolbar from the top-right"); break;
    // False tells keyPressEvent that the key is still free, so it goes on to the zoom keys and the
    // base class.
    default: return false;
    }
    startTask(QStringLiteral("NotesReadView.shortcutTip"), BottomToast::showSnackBar(this, tip, AppTokens::ink(this), 2000));
    return true;
}
