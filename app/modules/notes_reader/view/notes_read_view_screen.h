#pragma once
#include <QCoroTask>
#include <QSet>
#include <QWidget>
#include <optional>

#include "app/modules/notes_reader/store/annotation_overlay_item.h"
#include "app/modules/notes_reader/store/notes_reader_args.h"

class AnnotationsListPanel;
class DesktopAIRail;
class KitText;
class NotesPageProgress;
class NotesPdfView;
class QStackedLayout;
class QTimer;
class ReaderToolButton;
class ReaderProgressLine;
namespace engine { class EventChannel; }

// The page on which a student reads one notes PDF: the bar (back, title, page bookmark, chapter
// bookmark, "More"), a thin reading-progress line, and the PDF beside the "AI tools" rail in a
// resizable split. The page reached goes to the recent-notes list at once and to the server
// 1.5 s after the last page change and on the way out; 8 seconds on the last page marks the note
// read.
class NotesReadViewScreen : public QWidget {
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
    const QSet<int>& bookmarkedPages() const { return bookmarkedPages_; }
    bool effectiveDark() const;
    bool isSpeaking() const { return isSpeaking_; }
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
    // The note's annotations kept by the server (made on any device), drawn over the pages.
    QCoro::Task<void> loadServerAnnotations();
    const QList<AnnotationOverlayItem>& overlayItems() const { return overlayItems_; }
    QCoro::Task<void> toggleCurrentPageBookmark();
    void toggleChapterBookmark();
    void toggleRead();
    void toggleDarkPage();
    QCoro::Task<void> showPageJumpSheet();
    QCoro::Task<bool> jumpToPage(int page);
    QCoro::Task<void> toggleReadAloud();
    // The back arrow: the page reached is saved on the way out, and the page closes at once.
    void leave();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void open();
    void buildBar(QWidget* bar);
    QWidget* buildBody();
    void onPageChanged(int page, int count);
    void onDocumentLoaded();
    void runAutoReadRule(int page, int count);
    void checkAutoRead();
    void markAutoRead();
    void createVideoHistory();
    void refreshTools();
    void showMoreMenu();
    void onSpeechEvent(const QVariant& value);

    NotesReaderArgs args_;
    QString pdfPath_;
    qint64 openedAtMs_ = 0;
    bool isRead_ = false;
    bool isBookmarked_ = false;
    QSet<int> bookmarkedPages_;
    QList<AnnotationOverlayItem> overlayItems_;
    std::optional<int> currentPage_;
    std::optional<int> totalPages_;
    int maxPageReached_ = 0;
    bool pageReportSeen_ = false;
    std::optional<qint64> lastPageSinceMs_;
    std::optional<bool> darkPageOverride_;
    bool isSpeaking_ = false;
    bool isPreparingSpeech_ = false;
    bool opened_ = false;

    KitText* title_ = nullptr;
    ReaderToolButton* pageBookmark_ = nullptr;
    ReaderToolButton* chapterBookmark_ = nullptr;
    ReaderToolButton* more_ = nullptr;
    ReaderProgressLine* progress_ = nullptr;
    NotesPdfView* viewer_ = nullptr;
    DesktopAIRail* rail_ = nullptr;
    AnnotationsListPanel* panel_ = nullptr;
    NotesPageProgress* pageProgress_ = nullptr;
    QTimer* autoReadCheck_ = nullptr;
    engine::EventChannel* speechEvents_ = nullptr;
};
