#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/modules/error_book/store/quiz_me_play.h"
#include "app/modules/shared_attempt/shared_attempt.h"

#include "app/modules/error_book/store/error_book_service.h"
class DraggableFabRow;
struct SolutionQuestion;
class IconButton;
class QVBoxLayout;

// The Quiz-Me retry player: the student answers each error-book question again, the pick is
// judged at once, the solution shows below it and the answer goes to the server as a retry of the
// entry (whose reply carries the new streak and graduation). In review mode every question shows
// its solution and nothing is sent. With a loader instead of entries it first fetches its set,
// and closes with a message when there is nothing to play.
class QuizMeScreen : public QWidget {
    Q_OBJECT
public:
    // What the tools sheet's "Bookmark" says for each outcome of the MCQ toggle.
    static QString bookmarkMessage(ErrorBookBookmark outcome);
    // The stem as the ask-faculty sheet gets it: its first 200 characters, "…" when cut.
    static QString facultyPreview(const QString& stem);
    using Loader = std::function<QCoro::Task<QList<ErrorBookEntry>>()>;

    QuizMeScreen(ErrorBookService* service, QList<ErrorBookEntry> entries, QString title, bool reviewOnly, QWidget* parent = nullptr);
    QuizMeScreen(ErrorBookService* service, Loader loader, QString title, QWidget* parent = nullptr);

    const QuizMePlay* play() const { return play_.get(); }
    double textScale() const { return textScale_; }
    bool annotating() const { return annotating_; }
    // Whether the explanations open in their concise version (the student's last choice).
    bool conciseExplanation() const { return concise_; }
    // The service given, else the one of the scope the page lives under.
    ErrorBookService* service();
    void setLoader(Loader loader) { loader_ = std::move(loader); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> loadSet();
    void rebuild();
    void buildQuestion(const ErrorBookEntry& entry);
    void addLastTimeStrip(const ErrorBookEntry& entry);
    void buildDone();
    void addPaletteStrip();
    void buildToolRow();
    QCoro::Task<void> openFilterSheet();
    void setAnnotating(bool on);
    QCoro::Task<void> openTextSizeSheet();
    void onPick(int option);
    QCoro::Task<void> sendRetry(QuizMePlay::Retry retry);
    QCoro::Task<void> openToolsSheet();
    void openDiscuss(const ErrorBookEntry& e);
    void addVerdictPill(const ErrorBookEntry& e, bool right);
    void addSolutionPanel(const ErrorBookEntry& e, bool right);
    static SolutionQuestion panelQuestion(const ErrorBookEntry& e, int picked, qint64 seconds);
    static SolutionQuestion toolsQuestion(const ErrorBookEntry& e);
    QCoro::Task<void> bookmarkCurrent(QString questionId);
    void close();

    QPointer<ErrorBookService> service_;
    Loader loader_;
    QString title_;
    bool reviewOnly_ = false;
    bool started_ = false;
    bool concise_ = false;  // the concise explanation in place of the full one
    std::unique_ptr<QuizMePlay> play_;
    double textScale_ = 1.0;
    DraggableFabRow* fabRow_ = nullptr;
    IconButton* filterTile_ = nullptr;
    IconButton* annotateTile_ = nullptr;
    bool annotating_ = false;
    // The palette's own filter chip: the palette is made anew on every rebuild, the pick stays.
    QPaletteFilter paletteFilter_ = QPaletteFilter::all;
    QVBoxLayout* header_ = nullptr;
    QVBoxLayout* body_ = nullptr;
};
