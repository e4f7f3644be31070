#pragma once
#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

#include "app/modules/notes_reader/store/ai_action.h"
#include "app/modules/notes_reader/store/annotation_overlay_item.h"
#include "app/modules/notes_reader/store/notes_reader_args.h"
#include "app/modules/notes_reader/store/page_dwell_tracker.h"
#include "app/services/annotations/annotation_records.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/handoff/handoff_state.h"

class AnnotationDensityStrip;
class AnnotationsListPanel;
class BrainService;
class HandoffRegistry;
class ReadingSessionService;
class ShortcutBus;
enum class ShortcutAction;
class DesktopAIRail;
class KitText;
class NotesPageProgress;
class NotesCategoryStore;
class PageDwellService;
class NotesPdfView;
class QStackedLayout;
class QTimer;
class ReaderToolButton;
class ReaderProgressLine;
class NotesPageBookmarks;
class NotesReadAloud;

// The page on which a student reads one notes PDF: the bar (back, title, page bookmark, chapter
// bookmark, "More"), a thin reading-progress line, and the PDF beside the "AI tools" rail in a
// resizable split. The page reached goes to the recent-notes list at once and to the server
// 1.5 s after the last page change and on the way out; 8 seconds on the last page marks the note
// read. The open note is offered to the student's other devices, and the reading is recorded
// (history, analytics, prefetch list, recents, reading sessions, the study planner).
class NotesReadViewScreen : public QWidget, public HandoffCapable {
    Q_OBJECT
public:
    explicit NotesReadViewScreen(NotesReaderArgs args, QWidget* parent = nullptr);
    ~NotesReadViewScreen() override;

    const NotesReaderArgs& args() const { return args_; }
    // "getPDF/<file>" (empty: the page stays on its spinner) and the address the view opens.
    QString pdfPath() const { return pdfPath_; }
    QString pdfSource() const;
    NotesPdfView* pdfView() const { return viewer_; }
    std::optional<int> currentPage() const { return currentPage_; }
    std::optional<int> totalPages() const { return totalPages_; }
    bool isRead() const { return isRead_; }
    bool isBookmarked() const { return isBookmarked_; }
    const QSet<int>& bookmarkedPages() const;
    bool effectiveDark() const;
    bool isSpeaking() const;
    ReaderToolButton* pageBookmarkButton() const { return pageBookmark_; }
    ReaderToolButton* chapterBookmarkButton() const { return chapterBookmark_; }
    ReaderToolButton* moreButton() const { return more_; }
    DesktopAIRail* rail() const { return rail_; }
    AnnotationsListPanel* annotationsPanel() const { return panel_; }

    // The "More" entries as shown now: "theme", "mark-read" and (with a page count) "jump".
    QList<QPair<QString, QString>> menuEntries() const;
    // Runs one "More" entry by its value.
    void runMenuEntry(const QString& value);

    QCoro::Task<void> loadNotesPageBookmarks();
    // The server's annotation payload of the note: a legacy one (a whole PDF with the
    // annotations embedded) is shown in place of the plain PDF.
    QCoro::Task<void> fetchServerAnnotation();
    QCoro::Task<void> fetchServerAnnotationOnce();
    // The note's changes since the last pull (its listeners are told).
    QCoro::Task<void> initialV2Pull();
    const QList<AnnotationOverlayItem>& overlayItems() const { return overlayItems_; }
    void setOverlayItems(const QList<AnnotationOverlayItem>& items);
    AnnotationDensityStrip* densityStrip() const { return densityStrip_; }
    std::optional<QString> serverAnnotationJson() const { return serverAnnotationJson_; }
    bool serverAnnotationLoaded() const { return serverAnnotationLoaded_; }
    std::optional<QString> legacyPdfPath() const { return legacyPdfPath_; }
    // "notes_viewer_<titleId>_<srv|pre>[_lg]": changes when the shown document may change.
    QString viewerKey() const;

    std::optional<HandoffState> buildHandoffState() const override;
    // The reader's four keys of the shortcut list: a tip each; false for every other action.
    bool handleShortcut(ShortcutAction action);
    // The action of one of those keys (Ctrl+\, Ctrl+Shift+S, H, A); none for any other key.
    static std::optional<ShortcutAction> readerShortcut(const QKeyEvent& event);
    // The colour of the spinner shown while there is no file to show.
    static QColor spinnerColor(const QObject* context);
    // Any way out other than the back arrow: the page reached is saved, and a planner visit of
    // five minutes or more offers the quick recall sheet; answers whether the page may close.
    QCoro::Task<bool> leaveCheck();
    // The AI tutor's context of this page: "notes_reader", the chapter id and title.
    DuzeriScreenContext tutorContext() const;
    QCoro::Task<void> toggleCurrentPageBookmark();
    void toggleChapterBookmark();
    void toggleRead();
    void toggleDarkPage();
    QCoro::Task<void> showPageJumpSheet();
    QCoro::Task<bool> jumpToPage(int page);
    // Shows one annotation found elsewhere (My Highlights, a bookmark): its page, given with the
    // annotation's box (left, top, width, height in points). The desktop PDF view turns to the
    // page and does not move within it for the box; false when there is no view or it refuses.
    QCoro::Task<bool> jumpToAnnotation(int page, QList<double> box);
    QCoro::Task<void> toggleReadAloud();
    // The back arrow: a selection tick, the annotations' export and the page reached saved on the
    // way out without holding the page, which closes at once.
    void leave();

    // Opens what serves an AI action for the PDF at `contentUrl` and returns at once: the
    // summary, recall, quiz, explain or info sheet, or read-aloud switched on or off.
    void handleAiAction(AiAction action, const QString& contentUrl);

signals:
    // An AI action for the sheets of the AI helpers (see handleAiAction).
    void aiActionRequested(const QString& action);
    // The PDF view reported the page on screen (1-based).
    void currentPageReported(int page);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void open();
    void buildBar(QWidget* bar);
    QWidget* buildBody();
    static QCoro::Task<void> findFileOfNote(QPointer<NotesReadViewScreen> self, NotesCategoryStore* notes, QString id);
    void showFileOfNote(const QString& url);
    void onPageChanged(int page, int count);
    void onDocumentLoaded();
    void runAutoReadRule(int page, int count);
    void checkAutoRead();
    void markAutoRead();
    void createVideoHistory();
    void refreshTools();
    void showMoreMenu();
    void createViewer(const QString& source, bool deleteOnClose);
    void useLegacyPdf(const QString& path);
    void onV2Pulled(const QList<AnnotationV2>& changes);
    void recordOpening();
    void recordClosing();
    void recordDwell(const std::optional<PageDwellTracker::Stretch>& stretch);
    void maybeRunReaderWalkthrough();
    QWidget* buildAiPanel(const QString& kind, QWidget* context);
    QCoro::Task<void> leaveThroughCheck();

    NotesReaderArgs args_;
    QString pdfPath_;
    qint64 openedAtMs_ = 0;
    bool isRead_ = false;
    bool isBookmarked_ = false;
    QList<AnnotationOverlayItem> overlayItems_;
    std::optional<int> currentPage_;
    std::optional<int> totalPages_;
    int maxPageReached_ = 0;
    bool pageReportSeen_ = false;
    std::optional<qint64> lastPageSinceMs_;
    std::optional<bool> darkPageOverride_;
    bool opened_ = false;
    std::optional<QString> serverAnnotationJson_;
    bool serverAnnotationLoaded_ = false;
    std::optional<QString> legacyPdfPath_;
    bool recallSheetShown_ = false;
    bool leaving_ = false;
    quint64 v2ListenerId_ = 0;
    int shortcutId_ = 0;
    QPointer<HandoffRegistry> handoff_;
    QPointer<ShortcutBus> shortcuts_;
    // Taken when the page opens: on closing the page may no longer reach the app's scope.
    QPointer<ReadingSessionService> sessions_;
    QPointer<PageDwellService> pageDwell_;
    PageDwellTracker dwell_;
    QPointer<BrainService> planner_;

    KitText* title_ = nullptr;
    ReaderToolButton* pageBookmark_ = nullptr;
    ReaderToolButton* chapterBookmark_ = nullptr;
    ReaderToolButton* more_ = nullptr;
    ReaderProgressLine* progress_ = nullptr;
    QWidget* body_ = nullptr;  // the spinner, the split with the PDF, or the note's missing file
    NotesPdfView* viewer_ = nullptr;
    QWidget* leftPane_ = nullptr;
    AnnotationDensityStrip* densityStrip_ = nullptr;
    DesktopAIRail* rail_ = nullptr;
    AnnotationsListPanel* panel_ = nullptr;
    NotesPageProgress* pageProgress_ = nullptr;
    QTimer* autoReadCheck_ = nullptr;
    NotesReadAloud* readAloud_ = nullptr;
    NotesPageBookmarks* pageBookmarks_ = nullptr;
};
