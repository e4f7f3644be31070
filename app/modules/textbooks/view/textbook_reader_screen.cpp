/*
 * Shows one textbook chapter as a PDF and keeps its reading position, annotations and bookmarks in
 * step with the server. The constructor builds the widgets only; the first show starts three
 * independent coroutines for the file, the annotations and the bookmarks, plus a repeating
 * progress timer. Each coroutine writes its result into members and calls refresh(), which redraws
 * everything from those members, so they may finish in any order. The PDF view is made once both
 * file and annotations are settled, and it reports back through setViewerPage() and
 * onAnnotationsChanged(). Code that resumes after a wait checks a QPointer before touching the
 * screen.
 */
#include "app/modules/textbooks/view/textbook_reader_screen.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QSaveFile>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_build_settings.h"
#include "app/helpers/clock.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/spacing.h"
#include "app/modules/notes_reader/notes_reader.h"
#include "app/modules/textbooks/store/textbook_api.h"
#include "app/modules/textbooks/view/textbook_annotation_overlays.h"
#include "app/modules/textbooks/view/textbook_ai_sheet.h"
#include "app/modules/textbooks/view/textbook_view_parts.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/services/storage/db_helper.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"
#include "app/shell/duzeri_ask_button.h"
#include "engine/channel_names.h"
#include "engine/engine.h"
#include "engine/event_channel.h"

Q_LOGGING_CATEGORY(lcTextbookReader, "pelskora.textbooks")

namespace {
namespace tb_reader {

constexpr qint64 kProgressEveryMs = 30'000;
// Length of the pause after an annotation change before it is sent; every further change starts
// the pause again.
constexpr qint64 kAnnotationQuietMs = 2'000;
// Compared with the width of the body, inclusive: at 1023 there is no side panel, at 1024 there
// is.
constexpr int kWideLayout = 1024;

// One value shared by all reader screens. Being a local static, it is constructed on first use, so
// it can be set at any point of start-up.
QString& tempFolder() {
    static QString folder;
    return folder;
}

// The 2-high line under the header, accent filled from the left to the reading fraction.
class ProgressLine : public QWidget {
public:
    explicit ProgressLine(QWidget* parent) : QWidget(parent) { setFixedHeight(2); }
    void setFraction(double f) {
        fraction_ = f;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTokens::surface2(this));
        p.fillRect(QRectF(0, 0, width() * fraction_, height()), AppTokens::accent(this));
    }

private:
    double fraction_ = 0;
};

// Sent after the screen may be gone, with the values it held.
QCoro::Task<void> postProgress(QUrl address, Json body, QString token) {
    // The parameters are taken by value, so they live in the coroutine and do not depend on the
    // screen. An exception ends here as a log line: the post is not repeated, and a later post
    // carries newer values anyway.
    try {
        HttpHeaders headers{{"Content-Type", "application/json"}};
        // With an empty token the post still goes out, just without the Authorization header.
        if (!token.isEmpty()) headers.set(QStringLiteral("Authorization"), token);
        auto post = resilient_http_shim::post(address, headers, PlatformHttp::encode(body));
        co_await std::move(post);
    } catch (const std::exception& e) {
        qCInfo(lcTextbookReader).noquote() << "reading progress not sent: " + QString::fromUtf8(e.what());
    }
}

// True once the server answered; runs on after the screen is gone.
QCoro::Task<bool> sendAnnotation(QString chapterId, QString text) {
    auto send = TextbookApi().saveAnnotation(chapterId, text);
    co_return co_await std::move(send);
}

// Drops the answer of sendAnnotation(): at close there is no screen left whose dirty flag could be
// cleared.
QCoro::Task<void> sendAnnotationAtClose(QString chapterId, QString text) {
    auto send = sendAnnotation(std::move(chapterId), std::move(text));
    co_await std::move(send);
}

}  // namespace tb_reader
}  // namespace

// The chapter is shown by the notes reader's PDF view, so the platform view is made there.
void TextbookReaderScreen::setViewFactory(ViewFactory factory) { NotesPdfView::setViewFactory(std::move(factory)); }
// Set this before a screen is shown. chapterFilePath() reads the folder at each call, so a change
// in between would make one screen look in two places.
void TextbookReaderScreen::setTempFolder(const QString& folder) { tb_reader::tempFolder() = folder; }

// The order of construction matters: the column layout comes first because buildHeader() adds to
// it through layout(), and refresh() comes after the body because it writes to the header, the
// progress line, the stack and the divider. Nothing is fetched here; that waits for showEvent().
TextbookReaderScreen::TextbookReaderScreen(textbook_records::ReaderArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("textbookReader"));
    setAccessibleName(args_.chapterTitle.isEmpty() ? QStringLiteral("Textbook chapter") : args_.chapterTitle);
    // The default source of locally stored annotation text; setAnnotationStore() replaces it.
    annotationStore_ = [](const QString& id) { return DbHelper().getAnnotationJson(id); };
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    buildHeader();
    auto* line = new tb_reader::ProgressLine(this);
    progressLine_ = line;
    col->addWidget(progressLine_);
    // Trimmed first, so a passage of blanks only gives no banner and banner_ stays null.
    const QString passage = args_.highlightText.trimmed();
    if (!passage.isEmpty()) {
        auto* strip = new StatusStrip(&AppTokens::warningSoft, &AppTokens::warning, &AppTokens::warningInk, QStringLiteral("auto_fix_high"), this);
        strip->setObjectName(QStringLiteral("highlightBanner"));
        KitText* label = textbook_view::text(QStringLiteral("Highlighted passage on this page"), textbook_view::styled(&AppTokens::caption, &AppTokens::warningInk, 700), strip);
        label->setObjectName(QStringLiteral("highlightLabel"));
        KitText* quoted = textbook_view::text(QStringLiteral("\"%1\"").arg(passage), [](const QObject* o) {
            TextStyle s = AppTokens::body(o);
            s.color = AppTokens::warningInk(o);
            s.font.setItalic(true);
            return s;
        }, strip, 3);
        quoted->setObjectName(QStringLiteral("highlightPassage"));
        strip->setTexts(label, quoted);
        auto* dismiss = new IconButton(QStringLiteral("close"), &AppTokens::warningInk, QStringLiteral("Dismiss"), strip);
        dismiss->setAccessibleName(QStringLiteral("Dismiss"));
        connect(dismiss, &IconButton::clicked, this, [this] {
            bannerDismissed_ = true;
            if (banner_) banner_->hide();
        });
        strip->row()->addWidget(dismiss);
        banner_ = strip;
        col->addWidget(banner_);
    }
    bodyHost_ = new QWidget(this);
    auto* row = new QHBoxLayout(bodyHost_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* content = new QWidget(bodyHost_);
    // Index 0 of this stack is the spinner page for the whole life of the screen. Index 1 is
    // either the error page or the viewer, and refreshBody() relies on that numbering.
    bodyStack_ = new QStackedLayout(content);
    // The download's spinner, then a smaller one while only the annotations are awaited.
    auto* spinnerPage = new QWidget(content);
    auto* sp = new QVBoxLayout(spinnerPage);
    downloadSpinner_ = new KitSpinner(32, 3, &AppTokens::accent, spinnerPage);
    downloadSpinner_->setObjectName(QStringLiteral("readerDownloadSpinner"));
    sp->addWidget(downloadSpinner_, 0, Qt::AlignCenter);
    annotationSpinner_ = new KitSpinner(18, 2, &AppTokens::accent, spinnerPage);
    annotationSpinner_->setObjectName(QStringLiteral("readerAnnotationSpinner"));
    annotationSpinner_->hide();
    sp->addWidget(annotationSpinner_, 0, Qt::AlignCenter);
    bodyStack_->addWidget(spinnerPage);
    // Stretch 6 against the side panel's 4. In a body 1024 wide the divider takes 1 and the other
    // 1023 are shared as about 614 and 409; without the panel the content gets it all.
    row->addWidget(content, 6);
    divider_ = new RoundedBox(&AppTokens::border, {}, 0, bodyHost_);
    divider_->setFixedWidth(1);
    divider_->hide();
    row->addWidget(divider_);
    col->addWidget(bodyHost_, 1);
    refresh();
    duzeri_ask_button::attach(this, 110, 16);
}

// saveProgress() may be started from here because it reads the members before its only wait and
// touches none afterwards. QCoro tasks start running at the call, so those reads happen while the
// screen still exists.
TextbookReaderScreen::~TextbookReaderScreen() {
    // The close-time post finishes after the screen is gone, with the values it holds now.
    startTask(QStringLiteral("textbook reading progress at close"), saveProgress());
    // Changes made in the last 2 s before leaving would otherwise never reach the server: the
    // viewer is still a child here, so its stored text is sent now.
    if (annotationsDirty_ && viewer_)
        if (const std::optional<QString> stored = storedAnnotation())
            startTask(QStringLiteral("textbook annotations at close"), tb_reader::sendAnnotationAtClose(args_.chapterId, *stored));
}

// Both senders go through this, so turning an empty text into none means that an empty annotation
// is not posted over what the server has. A store function that was set to null also gives none.
std::optional<QString> TextbookReaderScreen::storedAnnotation() const {
    std::optional<QString> stored = annotationStore_ ? annotationStore_(args_.chapterId) : std::nullopt;
    if (stored && stored->isEmpty()) stored.reset();
    return stored;
}

// Called once, after the column is installed and before the progress line is added, which puts the
// bar at the top. Subtitle and page line start empty and the button looks are provisional;
// refresh() sets them from the state.
void TextbookReaderScreen::buildHeader() {
    auto* titles = new QWidget;
    auto* col = new QVBoxLayout(titles);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    title_ = textbook_view::text(args_.chapterTitle, textbook_view::styled(&AppTokens::titleSm, {}, 700), titles, 1);
    title_->setObjectName(QStringLiteral("readerTitle"));
    subtitle_ = textbook_view::text(QString(), textbook_view::styled(&AppTokens::caption, &AppTokens::muted), titles, 1);
    subtitle_->setObjectName(QStringLiteral("readerSubtitle"));
    pageText_ = textbook_view::text(QString(), textbook_view::styled(&AppTokens::caption, &AppTokens::accent, 600), titles, 1);
    pageText_->setObjectName(QStringLiteral("readerPageLine"));
    col->addWidget(title_);
    col->addWidget(subtitle_);
    col->addWidget(pageText_);
    pageBookmark_ = new textbook_view::ActionIcon(QStringLiteral("bookmark_add"), &AppTokens::ink, QStringLiteral("Bookmark this page"),
                                                  [this] { startTask(QStringLiteral("textbook page bookmark"), toggleCurrentPageBookmark()); });
    pageBookmark_->setObjectName(QStringLiteral("pageBookmark"));
    chapterBookmark_ = new textbook_view::ActionIcon(QStringLiteral("book"), &AppTokens::ink, QStringLiteral("Bookmark whole chapter"),
                                                     [this] { startTask(QStringLiteral("textbook chapter bookmark"), toggleChapterBookmark()); });
    chapterBookmark_->setObjectName(QStringLiteral("chapterBookmark"));
    aiButton_ = new textbook_view::ActionIcon(QStringLiteral("auto_awesome"), &AppTokens::accent, QStringLiteral("AI tools"), [this] { openAiSheet(); });
    aiButton_->setObjectName(QStringLiteral("aiTools"));
    QWidget* bar = textbook_view::appBar(this, titles, {pageBookmark_, chapterBookmark_, aiButton_});
    // 72 high, taller when its three lines need it at a larger text size.
    bar->setMinimumHeight(72);
    // Fixed vertically, so spare height goes to the body, which has the stretch in the column.
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    static_cast<QVBoxLayout*>(layout())->addWidget(bar);
}

// Qt sends a show event again each time a hidden screen returns. The started_ flag keeps that from
// starting a second download or a second timer chain, and from resetting the moment the reading
// time is counted from.
void TextbookReaderScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    openedAt_ = Clock::now();
    startTask(QStringLiteral("textbook pdf download"), downloadPdf());
    startTask(QStringLiteral("textbook annotation load"), loadAnnotation());
    startTask(QStringLiteral("textbook bookmarks load"), loadBookmarks());
    scheduleProgress();
}

void TextbookReaderScreen::keyPressEvent(QKeyEvent* event) {
    // Returns without calling the base class, so Escape is used up here while other keys get the
    // normal handling.
    if (event->key() == Qt::Key_Escape) return textbook_view::popOf(this);
    QWidget::keyPressEvent(event);
}

void TextbookReaderScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the body depends on the width, for the side panel. A full refresh() would also publish
    // the tutor context and emit stateChanged() on every step of a resize.
    refreshBody();
}

// Every 30 s while the screen is open.
void TextbookReaderScreen::scheduleProgress() {
    // A chain of one-shot timers: each tick starts a post without waiting for it and then arms the
    // next tick, so a slow server does not hold up the rhythm. The first post is due one interval
    // after the first show.
    QPointer<TextbookReaderScreen> self(this);
    Clock::singleShot(tb_reader::kProgressEveryMs, this, [self] {
        if (!self) return;
        startTask(QStringLiteral("textbook reading progress"), self->saveProgress());
        self->scheduleProgress();
    });
}

// Until the viewer has reported a page this is the page the reader was opened with, which may be
// none.
std::optional<int> TextbookReaderScreen::currentBookPage() const {
    if (currentPdfPage_) return args_.pdfPageToBookPage(*currentPdfPage_);
    return args_.initialBookPage;
}

// With code "ABC", page 45 and a chapter on pages 41 to 60 this gives "ABC · p.45 of 41–60". The
// range needs both ends; with one missing it is left out.
QString TextbookReaderScreen::subtitleLine() const {
    QString a, b;
    if (const auto page = currentBookPage()) a = QStringLiteral("p.%1").arg(*page);
    if (args_.bookPageStart && args_.bookPageEnd) b = QStringLiteral(" of %1–%2").arg(*args_.bookPageStart).arg(*args_.bookPageEnd);
    return args_.textbookCode + QStringLiteral(" · ") + a + b;
}

QString TextbookReaderScreen::pageLine() const {
    // The count reported by the viewer wins over the one the screen was opened with. With page 3
    // of 20 the line is "Page 3 of 20"; before the first report it names the saved page; with a
    // page but no usable count it is empty.
    const std::optional<int> total = totalPdfPages_ ? totalPdfPages_ : args_.pdfPageCount;
    if (currentPdfPage_ && total && *total >= 1) return QStringLiteral("Page %1 of %2").arg(*currentPdfPage_).arg(*total);
    if (!currentPdfPage_) return QStringLiteral("Saved to page %1").arg(args_.resolvedInitialPdfPage());
    return {};
}

// Page 5 of 20 gives 0.25. A missing count, or one below 1, gives 0 and so avoids the division,
// and a page beyond the count is held at 1. Before the first report the line already stands at the
// page the chapter will open on.
double TextbookReaderScreen::progressFraction() const {
    const std::optional<int> total = totalPdfPages_ ? totalPdfPages_ : args_.pdfPageCount;
    if (!total || *total < 1) return 0;
    const int page = currentPdfPage_.value_or(args_.resolvedInitialPdfPage());
    return std::clamp(double(page) / *total, 0.0, 1.0);
}

// The name is made from the chapter id alone, so a later visit to the same chapter finds the copy
// an earlier one saved.
QString TextbookReaderScreen::chapterFilePath() const {
    const QString folder = tb_reader::tempFolder().isEmpty() ? QDir::tempPath() : tb_reader::tempFolder();
    return folder + QLatin1Char('/') + textbook_records::chapterFileName(args_.chapterId);
}

// Asks for visibility relative to this screen, so the answer does not turn false just because the
// screen itself is not on show yet.
bool TextbookReaderScreen::sidePanelShown() const { return sidePanel_ && sidePanel_->isVisibleTo(const_cast<TextbookReaderScreen*>(this)); }

// To be called after every change of state. It may run inside itself: refreshBody() can create a
// viewer that is already loaded, which calls setViewerPage() and so refresh() again. The inner run
// finds the state complete, and the outer one then publishes the same final state, so
// stateChanged() may come twice.
void TextbookReaderScreen::refresh() {
    title_->setText(args_.chapterTitle);
    subtitle_->setText(subtitleLine());
    pageText_->setText(pageLine());
    static_cast<tb_reader::ProgressLine*>(progressLine_)->setFraction(progressFraction());
    refreshActions();
    refreshBody();
    if (auto* board = AppScope::find<DuzeriContextBoard>(this)) board->publish(this, tutorContext());
    emit stateChanged();
}

// What the tutor is told about this page when the student asks from it.
DuzeriScreenContext TextbookReaderScreen::tutorContext() const {
    DuzeriScreenContext c;
    c.screen = QStringLiteral("textbook_reader");
    c.extras = Json{{"book", args_.textbookCode.toStdString()}, {"chapter", args_.chapterTitle.toStdString()},
                    {"chapter_id", args_.chapterId.toStdString()}};
    // Left out until the viewer has reported a page; the page the chapter is meant to open on is
    // not passed off as the one being read.
    if (currentPdfPage_) c.extras["pdf_page"] = *currentPdfPage_;
    c.summary = args_.textbookCode + QStringLiteral(" · ") + args_.chapterTitle;
    return c;
}

void TextbookReaderScreen::refreshActions() {
    const auto page = currentBookPage();
    // Bookmarks are kept by printed-book page, so the lookup uses the book page and not the PDF
    // page.
    const bool pageMarked = page && bookmarkedPages_.contains(*page);
    pageBookmark_->setEnabled(page.has_value());
    pageBookmark_->setLook(pageMarked ? QStringLiteral("bookmark") : QStringLiteral("bookmark_add"),
                           pageMarked ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::ink),
                           pageMarked ? QStringLiteral("Remove page bookmark") : QStringLiteral("Bookmark this page"));
    chapterBookmark_->setLook(chapterBookmarked_ ? QStringLiteral("book") : QStringLiteral("import_contacts"),
                              chapterBookmarked_ ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::ink),
                              chapterBookmarked_ ? QStringLiteral("Remove chapter bookmark") : QStringLiteral("Bookmark whole chapter"));
    // Without a chapter id the toggles, the bookmark load and the AI sheet all return at once, so
    // these buttons are disabled to match.
    chapterBookmark_->setEnabled(!args_.chapterId.isEmpty());
    aiButton_->setEnabled(!args_.chapterId.isEmpty());
}

// downloading → error, or downloading → waiting for annotations → viewer.
void TextbookReaderScreen::refreshBody() {
    // A resize that arrives before the body is built has nothing to lay out.
    if (!bodyStack_) return;
    // Both spinners sit on page 0, and these conditions exclude each other, so at most one of them
    // turns.
    downloadSpinner_->setVisible(downloading_);
    annotationSpinner_->setVisible(!downloading_ && !loadError_ && !annotationLoaded_);
    if (downloading_) {
        bodyStack_->setCurrentIndex(0);
    } else if (loadError_) {
        // Built on the first failure and then reused. Its text can stay as it is because a failed
        // download is not started again: the only restart is in replaceForeignCopy(), which needs
        // a copy found on disk.
        if (bodyStack_->count() < 2) {
            QWidget* parent = bodyStack_->parentWidget();
            auto* page = new QWidget(parent);
            auto* col = new QVBoxLayout(page);
            ColumnSides::keep(page, Space::s12);
            col->addStretch(1);
            col->addWidget(new KitIconView(QStringLiteral("error_outline"), 40, &AppTokens::danger, page), 0, Qt::AlignHCenter);
            auto* heading = textbook_view::text(QStringLiteral("Could not open this chapter"), textbook_view::styled(&AppTokens::titleMd), page);
            heading->setAlignment(Qt::AlignHCenter);
            heading->setObjectName(QStringLiteral("readerErrorTitle"));
            col->addWidget(heading);
            auto* detail = textbook_view::text(*loadError_, textbook_view::styled(&AppTokens::caption, &AppTokens::muted), page);
            detail->setAlignment(Qt::AlignHCenter);
            detail->setObjectName(QStringLiteral("readerErrorText"));
            col->addWidget(detail);
            col->addStretch(1);
            bodyStack_->addWidget(page);
        }
        bodyStack_->setCurrentIndex(1);
    } else if (!annotationLoaded_) {
        // The annotation text is handed to the viewer when it is made, so a finished download
        // still waits here for it.
        bodyStack_->setCurrentIndex(0);
    } else if (!viewer_ && !creatingViewer_) {
        // The chapter file is shown by the notes reader's PDF view, with the student's stored
        // annotations drawn over the pages the way a note's are.
        NotesPdfView::Options options;
        options.source = localPdfPath_ ? QFileInfo(*localPdfPath_).absoluteFilePath() : args_.pdfUrl;
        options.initialPage = args_.resolvedInitialPdfPage();
        options.annotationJson = serverAnnotationJson_.value_or(QString());
        QWidget* parent = bodyStack_->parentWidget();
        // The view may report "loaded" while it is being made; that report must not make another.
        creatingViewer_ = true;
        auto* pdf = new NotesPdfView(options, parent);
        pdf->setObjectName(QStringLiteral("chapterPdf"));
        pdf->setAccessibleName(QStringLiteral("Chapter PDF"));
        // The chapter's recent-notes entry follows the page; its reading progress is this
        // reader's own, so the notes' server progress is left alone.
        notes_reader::savePagesOf(pdf, NotesPageProgress::Ids{args_.chapterId, args_.chapterId, true});
        connect(pdf, &NotesPdfView::pageChanged, this, &TextbookReaderScreen::setViewerPage);
        connect(pdf, &NotesPdfView::annotationsChanged, this, &TextbookReaderScreen::onAnnotationsChanged);
        if (serverAnnotationJson_) pdf->setOverlayItems(textbook_annotation_overlays::fromAnnotationJson(*serverAnnotationJson_));
        // Set before creatingViewer_ is cleared, so there is no moment in which a nested
        // refreshBody() would see neither and make a second viewer.
        viewer_ = pdf;
        creatingViewer_ = false;
        while (bodyStack_->count() > 1) bodyStack_->removeWidget(bodyStack_->widget(1));
        // The pages above the spinner have just been taken out, so the viewer lands at index 1.
        bodyStack_->addWidget(viewer_);
        bodyStack_->setCurrentWidget(viewer_);
        // A chapter file already on disk can be opened, and reported loaded, while the view is
        // being made: that first report came before the connections above.
        if (pdf->isLoaded()) setViewerPage(pdf->currentPage(), pdf->pageCount());
    }
    const bool wide = bodyHost_->width() >= tb_reader::kWideLayout && !args_.chapterId.isEmpty();
    // The panel is made the first time the body is wide enough and afterwards only hidden and
    // shown, so narrowing the window and widening it again keeps the same panel.
    if (wide && !sidePanel_) {
        sidePanel_ = new TextbookAiSheet(args_.chapterId, currentBookPage(), true, bodyHost_);
        sidePanel_->setObjectName(QStringLiteral("readerAiPanel"));
        static_cast<QHBoxLayout*>(bodyHost_->layout())->addWidget(sidePanel_, 4);
    }
    if (sidePanel_) {
        sidePanel_->setVisible(wide);
        sidePanel_->setBookPage(currentBookPage());
    }
    divider_->setVisible(wide);
}

void TextbookReaderScreen::setViewerPage(int page, int pageCount) {
    // Must come before the assignments: otherwise pages of a wrong file would be taken as the
    // reading position and could be posted as progress.
    if (replaceForeignCopy(pageCount)) return;
    currentPdfPage_ = page;
    // A report without a count leaves the last known total in place.
    if (pageCount > 0) totalPdfPages_ = pageCount;
    refresh();
}

// The stored copy is kept however old it is, but one whose page count is not the chapter's is
// some other file (a copy left under this chapter's name by an earlier edition of the book): it
// is fetched again, once, and the chapter opens on its own pages.
bool TextbookReaderScreen::replaceForeignCopy(int pageCount) {
    const int expected = args_.pdfPageCount.value_or(0);
    // With 20 pages expected, a copy of 18 is replaced and one of 20 is kept. If either count is
    // unknown there is nothing to compare and the copy stays. A file fetched by this screen is
    // accepted whatever its count.
    if (!copyFromDisk_ || copyRefetched_ || expected < 1 || pageCount < 1 || pageCount == expected) return false;
    qCInfo(lcTextbookReader).noquote() << "the stored chapter file has" << pageCount << "pages, the chapter" << expected << ": fetched again";
    // Set before anything else can report again, and never cleared. Should the old file resist
    // removal, downloadPdf() would find it again, and this flag is what prevents an endless round
    // of fetching.
    copyRefetched_ = true;
    copyFromDisk_ = false;
    // The viewer is reporting from inside itself: it goes once it has returned.
    if (viewer_) {
        viewer_->hide();
        bodyStack_->removeWidget(viewer_);
        viewer_->deleteLater();
    }
    viewer_ = nullptr;
    // Has to happen before downloadPdf() runs, which takes any file at this path as the chapter
    // and then skips the network.
    QFile::remove(chapterFilePath());
    localPdfPath_.reset();
    // With no page known, saveProgress() and the page bookmark do nothing until the new file
    // reports.
    currentPdfPage_.reset();
    totalPdfPages_.reset();
    // Puts refreshBody() back on the spinner; with the flag still false it would make a new viewer
    // at once, before there is a file.
    downloading_ = true;
    // Started from the event loop, after the viewer's report has returned; the screen may be
    // closed by then, hence the guarded pointer.
    QTimer::singleShot(0, this, [self = QPointer<TextbookReaderScreen>(this)] {
        if (self) startTask(QStringLiteral("textbook pdf download"), self->downloadPdf());
    });
    refresh();
    return true;
}

QCoro::Task<void> TextbookReaderScreen::downloadPdf() {
    QPointer<TextbookReaderScreen> self(this);
    const QString url = args_.pdfUrl.trimmed();
    const QString path = chapterFilePath();
    try {
        if (url.isEmpty()) throw std::runtime_error("no PDF URL");
        // When the file is there nothing is awaited, so the coroutine runs to its end inside the
        // call that started it.
        copyFromDisk_ = QFile::exists(path);
        if (!copyFromDisk_) {
            auto fetch = resilient_http_shim::get(QUrl(url));
            const HttpReply reply = co_await std::move(fetch);
            // The text of the exception is what the error page shows, for example "PDF fetch
            // failed (404)".
            if (!reply.isSuccess()) throw std::runtime_error(QStringLiteral("PDF fetch failed (%1)").arg(reply.statusCode).toStdString());
            QDir().mkpath(QFileInfo(path).absolutePath());
            // QSaveFile writes beside the target and renames on commit, so an interrupted write
            // leaves no partial file at the path where the next visit would take it for the
            // chapter.
            QSaveFile out(path);
            if (!out.open(QIODevice::WriteOnly) || out.write(reply.body) != reply.body.size() || !out.commit())
                throw std::runtime_error("the chapter could not be saved");
        }
        // Checked only after the save, so a chapter whose reader was closed during the fetch is
        // still on disk for the next visit.
        if (!self) co_return;
        localPdfPath_ = path;
        downloading_ = false;
    } catch (const std::exception& e) {
        if (!self) co_return;
        loadError_ = QString::fromUtf8(e.what());
        downloading_ = false;
    }
    refresh();
}

QCoro::Task<void> TextbookReaderScreen::loadAnnotation() {
    QPointer<TextbookReaderScreen> self(this);
    if (!args_.chapterId.isEmpty()) {
        auto load = TextbookApi().annotation(args_.chapterId);
        std::optional<QString> text = co_await std::move(load);
        if (!self) co_return;
        serverAnnotationJson_ = text;
    }
    // Also set when there is no chapter id or the server has no annotation; otherwise the body
    // would wait on the small spinner for good.
    annotationLoaded_ = true;
    refresh();
}

QCoro::Task<void> TextbookReaderScreen::loadBookmarks() {
    if (args_.chapterId.isEmpty()) co_return;
    QPointer<TextbookReaderScreen> self(this);
    auto rows = bookmarks().textbookBookmarksForChapter(args_.chapterId);
    const QList<Json> list = co_await std::move(rows);
    if (!self) co_return;
    // The reply replaces the whole local state, so it is cleared only now, when the rows are at
    // hand and the screen is known to exist.
    chapterBookmarked_ = false;
    bookmarkedPages_.clear();
    for (const Json& row : list) {
        const bool hasPage = row.contains("book_page") && row["book_page"].is_number();
        // A row with a numeric page marks that page whatever its level; the chapter counts as
        // marked only by a "file" row without one.
        if (textbook_records::textAt(row, "bookmark_level") == QLatin1String("file") && !hasPage) chapterBookmarked_ = true;
        // Read as a double because is_number() accepts both forms: 45 and 45.0 each become page
        // 45.
        if (hasPage) bookmarkedPages_.insert(int(row["book_page"].get<double>()));
    }
    refresh();
}

QCoro::Task<void> TextbookReaderScreen::toggleChapterBookmark() {
    if (args_.chapterId.isEmpty()) co_return;
    QPointer<TextbookReaderScreen> self(this);
    UnifiedBookmarksService& service = bookmarks();
    if (chapterBookmarked_) {
        // No page here means the chapter's own bookmark; the page toggle passes its page instead.
        auto remove = service.removeTextbookBookmark(args_.chapterId, std::nullopt);
        const int removed = co_await std::move(remove);
        // The flag and the toast follow the service's answer: if nothing was removed, the button
        // stays as it was.
        if (!self || removed <= 0) co_return;
        chapterBookmarked_ = false;
        startTask(QStringLiteral("textbook toast"), BottomToast::showSnackBar(this, QStringLiteral("Chapter bookmark removed."), AppTokens::ink(this), 4000));
    } else {
        auto add = service.bookmarkTextbookChapter(args_.chapterId, currentBookPage());
        const std::optional<Json> reply = co_await std::move(add);
        if (!self || !reply) co_return;
        chapterBookmarked_ = true;
        startTask(QStringLiteral("textbook toast"), BottomToast::showSnackBar(this, QStringLiteral("🔖 Chapter bookmarked."), AppTokens::ink(this), 4000));
    }
    refresh();
}

QCoro::Task<void> TextbookReaderScreen::toggleCurrentPageBookmark() {
    if (args_.chapterId.isEmpty() || !currentPdfPage_) co_return;
    QPointer<TextbookReaderScreen> self(this);
    // Held in a local, so turning the page during the wait does not mark the wrong one. The check
    // above makes sure the value comes from the page on view and not from the optional starting
    // page.
    const int page = *currentBookPage();
    UnifiedBookmarksService& service = bookmarks();
    if (bookmarkedPages_.contains(page)) {
        auto remove = service.removeTextbookBookmark(args_.chapterId, page);
        const int removed = co_await std::move(remove);
        if (!self || removed <= 0) co_return;
        bookmarkedPages_.remove(page);
        startTask(QStringLiteral("textbook toast"),
                  BottomToast::showSnackBar(this, QStringLiteral("Page %1 bookmark removed.").arg(page), AppTokens::ink(this), 4000));
    } else {
        auto add = service.bookmarkTextbookPage(page, args_.chapterId);
        const std::optional<Json> reply = co_await std::move(add);
        if (!self || !reply) co_return;
        bookmarkedPages_.insert(page);
        startTask(QStringLiteral("textbook toast"),
                  BottomToast::showSnackBar(this, QStringLiteral("🔖 Page %1 bookmarked.").arg(page), AppTokens::ink(this), 4000));
    }
    refresh();
}

// The token goes only to the platform's own hosts; a PDF elsewhere gets no progress post at all.
QCoro::Task<void> TextbookReaderScreen::saveProgress() {
    if (!currentPdfPage_ || args_.chapterId.isEmpty()) co_return;
    const QUrl address = textbook_records::progressAddress(QUrl(args_.pdfUrl));
    if (address.isEmpty() || !textbook_records::isPlatformHost(address, AppBuildSettings::contentHosts())) co_return;
    // Counted from the first show, not from the last post: posts at 30 s and 60 s carry 30 and 60.
    // A clock set back, or a screen that was never shown, gives 0.
    const qint64 seconds = openedAt_.isValid() ? std::max<qint64>(0, openedAt_.secsTo(Clock::now())) : 0;
    Json body{{"chapter_id", args_.chapterId.toStdString()},
              {"textbook_id", args_.textbookId.toStdString()},
              {"current_pdf_page", *currentPdfPage_},
              {"current_book_page", args_.pdfPageToBookPage(*currentPdfPage_)},
              {"total_pdf_pages", totalPdfPages_.value_or(args_.pdfPageCount.value_or(0))},
              {"reading_time_seconds", seconds}};
    auto post = tb_reader::postProgress(address, body, TextbookApi().token());
    co_await std::move(post);
}

void TextbookReaderScreen::onAnnotationsChanged() {
    annotationsDirty_ = true;
    // Each change takes a new number and only the timer holding the latest one sends. With changes
    // at 0 s and 1.5 s, the timer at 2 s holds 1 against 2 and does nothing, and the one at 3.5 s
    // sends both changes together.
    const int generation = ++annotationGeneration_;
    QPointer<TextbookReaderScreen> self(this);
    Clock::singleShot(tb_reader::kAnnotationQuietMs, this, [self, generation] {
        if (self && generation == self->annotationGeneration_)
            startTask(QStringLiteral("textbook annotations send"), self->persistAnnotationFromViewer());
    });
}

QCoro::Task<void> TextbookReaderScreen::persistAnnotationFromViewer() {
    auto* pdf = qobject_cast<NotesPdfView*>(viewer_.data());
    if (!pdf) co_return;
    QPointer<TextbookReaderScreen> self(this);
    // The viewer leaves its current annotations in the local store first (no dialog over the
    // reading); what it leaves there is what goes to the server.
    auto exported = pdf->exportAndSaveAnnotations(false);
    co_await std::move(exported);
    // The viewer is checked as well as the screen, since replaceForeignCopy() may have dropped it
    // during the export.
    if (!self || !viewer_) co_return;
    const std::optional<QString> stored = storedAnnotation();
    if (!stored) co_return;
    auto send = tb_reader::sendAnnotation(args_.chapterId, *stored);
    const bool answered = co_await std::move(send);
    // Without an answer the flag stays set, so the destructor sends the stored text once more.
    if (self && answered) annotationsDirty_ = false;
}

// The scope's bookmark service (its cache is the app's); a screen outside any scope uses its own.
UnifiedBookmarksService& TextbookReaderScreen::bookmarks() {
    if (auto* scoped = AppScope::find<UnifiedBookmarksService>(this)) return *scoped;
    // Made on first use and then kept; with the screen as its parent, it is deleted together with
    // it.
    if (!ownBookmarks_) ownBookmarks_ = new UnifiedBookmarksService(PlatformHttp(), nullptr, nullptr, this);
    return *ownBookmarks_;
}

// Opens the sheet at any width, also while the side panel is showing, with the book page known at
// the click.
void TextbookReaderScreen::openAiSheet() {
    if (args_.chapterId.isEmpty()) return;
    showTextbookAiSheet(this, args_.chapterId, currentBookPage());
}
