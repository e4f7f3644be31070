#pragma once
#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/modules/textbooks/store/textbook_records.h"

class KitText;
struct DuzeriScreenContext;
class QHBoxLayout;
class QStackedLayout;
class TextbookAiSheet;
namespace textbook_view { class ActionIcon; }

// One textbook chapter as a PDF: downloaded once into the temporary folder, shown with the
// student's server annotations, the position kept in printed-book pages, progress posted every
// 30 s and on close, a chapter bookmark and page bookmarks, the highlighted passage of a
// question's reference, and the chapter AI tools (a sheet, or a side panel from 1024 wide).
class TextbookReaderScreen : public QWidget {
    Q_OBJECT
public:
    // The platform view inside the chapter's PDF view (the notes reader's): the host's "pdf_view"
    // unless a test installs another. It gets {"viewId", "path", "page" (0-based),
    // "annotationJson"}; the PDF view reports pages through `setViewerPage`.
    using ViewFactory = std::function<QWidget*(const QVariantMap& params, QWidget* parent)>;
    static void setViewFactory(ViewFactory factory);
    // Where the chapter files go (tests); empty: the system's temporary folder.
    static void setTempFolder(const QString& folder);

    explicit TextbookReaderScreen(textbook_records::ReaderArgs args, QWidget* parent = nullptr);
    ~TextbookReaderScreen() override;

    const textbook_records::ReaderArgs& args() const { return args_; }
    bool downloading() const { return downloading_; }
    const std::optional<QString>& loadError() const { return loadError_; }
    const std::optional<QString>& localPdfPath() const { return localPdfPath_; }
    bool annotationLoaded() const { return annotationLoaded_; }
    const std::optional<QString>& serverAnnotationJson() const { return serverAnnotationJson_; }
    std::optional<int> currentPdfPage() const { return currentPdfPage_; }
    std::optional<int> currentBookPage() const;
    bool chapterBookmarked() const { return chapterBookmarked_; }
    const QSet<int>& bookmarkedPages() const { return bookmarkedPages_; }
    bool sidePanelShown() const;
    bool viewerShown() const { return viewer_ != nullptr; }
    // The header's second and third lines and the progress line's fraction.
    QString subtitleLine() const;
    QString pageLine() const;
    double progressFraction() const;
    // The chapter file's path in the temporary folder.
    QString chapterFilePath() const;

    // What the AI tutor reads about this page: the book, the chapter and the PDF page.
    DuzeriScreenContext tutorContext() const;
    // The viewer's page report (1-based page, page count).
    void setViewerPage(int page, int pageCount);
    QCoro::Task<void> toggleChapterBookmark();
    QCoro::Task<void> toggleCurrentPageBookmark();
    // Posts the reading position (only with a known page and a chapter id).
    QCoro::Task<void> saveProgress();
    // The viewer changed annotations: they go to the server 2 s after the last change.
    void onAnnotationsChanged();
    // Where the viewer leaves the chapter's annotation text (the app database by default).
    using AnnotationStore = std::function<std::optional<QString>(const QString& chapterId)>;
    void setAnnotationStore(AnnotationStore store) { annotationStore_ = std::move(store); }

signals:
    void stateChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> downloadPdf();
    QCoro::Task<void> loadAnnotation();
    QCoro::Task<void> loadBookmarks();
    QCoro::Task<void> persistAnnotationFromViewer();
    // The chapter's annotation text as the viewer left it in the local store; none when empty.
    std::optional<QString> storedAnnotation() const;
    void scheduleProgress();
    void refresh();
    void refreshBody();
    bool replaceForeignCopy(int pageCount);
    void refreshActions();
    void openAiSheet();
    void buildHeader();
    class UnifiedBookmarksService& bookmarks();

    textbook_records::ReaderArgs args_;
    std::optional<QString> localPdfPath_;
    std::optional<QString> loadError_;
    bool downloading_ = true;
    // The copy shown was found on disk, not fetched by this screen; `copyRefetched_` once a copy
    // that was not this chapter's file has been replaced.
    bool copyFromDisk_ = false;
    bool copyRefetched_ = false;
    std::optional<int> currentPdfPage_;
    std::optional<int> totalPdfPages_;
    QDateTime openedAt_;
    std::optional<QString> serverAnnotationJson_;
    bool annotationLoaded_ = false;
    bool annotationsDirty_ = false;
    int annotationGeneration_ = 0;
    bool chapterBookmarked_ = false;
    QSet<int> bookmarkedPages_;
    bool bannerDismissed_ = false;
    bool started_ = false;
    bool creatingViewer_ = false;
    AnnotationStore annotationStore_;
    class UnifiedBookmarksService* ownBookmarks_ = nullptr;

    KitText* title_ = nullptr;
    KitText* subtitle_ = nullptr;
    KitText* pageText_ = nullptr;
    QWidget* progressLine_ = nullptr;
    class KitSpinner* downloadSpinner_ = nullptr;
    class KitSpinner* annotationSpinner_ = nullptr;
    QWidget* banner_ = nullptr;
    textbook_view::ActionIcon* pageBookmark_ = nullptr;
    textbook_view::ActionIcon* chapterBookmark_ = nullptr;
    textbook_view::ActionIcon* aiButton_ = nullptr;
    QWidget* bodyHost_ = nullptr;
    QStackedLayout* bodyStack_ = nullptr;
    QPointer<QWidget> viewer_;
    QWidget* divider_ = nullptr;
    QPointer<TextbookAiSheet> sidePanel_;
};
