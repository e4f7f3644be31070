#pragma once
#include <QPointer>
#include <QWidget>

#include "app/modules/solutions/view/solution_study_aids.h"
#include <functional>
#include <memory>

#include "app/modules/solutions/store/solution_filters.h"
#include "app/modules/solutions/store/solution_review_bundle.h"
#include "app/widgets/smart_content/content_env.h"

class BookmarkSync;
class DraggableFabRow;
class ExplanationPref;
class FabTile;
class TopicButton;
class PrevNextPill;
class QVBoxLayout;
class ReviewNavigatorStrip;
class SolutionFontScalePref;
class SolutionQuestionPage;

// The one screen on which a student reviews a finished attempt question by question: the app bar
// with the text size, the colour-coded question navigator, the topic chip of a topic filter, the
// question page, and the previous and next controls. Every solution host builds a bundle and
// shows this screen with its starting question and a back action. The explanation version and
// the text size follow their stored preferences. Left/Right move between the questions the
// filters keep, Page Up/Down, Home and End scroll the question on screen; Escape goes back.
class SharedSolutionScreen : public QWidget {
    Q_OBJECT
public:
    SharedSolutionScreen(SolutionReviewBundle bundle, int initialIndex, std::function<void()> onBack, QWidget* parent = nullptr);
    ~SharedSolutionScreen() override;

    const SolutionReviewBundle& bundle() const { return bundle_; }
    const SolutionReviewNavigation& navigation() const { return *nav_; }
    ExplanationMode explanationMode() const { return mode_; }
    double fontScale() const;
    // "Practice Exam", "Mock Exam", "Custom Test".
    static QString examLabel(SolutionExamType type);
    // "Adjust text size (85%)".
    static QString textSizeTooltip(double scale);
    SolutionQuestionPage* page() const { return page_; }
    FabTile* filterTile() const { return filterTile_; }
    FabTile* toolsTile() const { return toolsTile_; }
    FabTile* annotateTile() const { return annotateTile_; }
    bool annotating() const { return annotating_; }
    void setAnnotating(bool on);
    TopicButton* topicButton() const { return topicButton_; }
    ReviewNavigatorStrip* navigator() const { return strip_; }

    // The app bar's error-book menu (mock attempts with an attempt id only).
    struct ErrorBookMenuEntry {
        QString value, icon, title, subtitle;
        QColor (*soft)(const QObject*);
        QColor (*strong)(const QObject*);
    };
    static const QList<ErrorBookMenuEntry>& errorBookMenuEntries();
    bool showsErrorBookMenu() const;

    // The screen's operations (its controls call them; tests too).
    void selectIndex(int index);
    void previous();
    void next();
    void applyFilter(SolutionFilter filter);
    void setTopicFilter(const std::optional<QString>& topic);
    void selectIndexClearingTopicFilter(int index);

signals:
    // The screen drew another question or filter (tests).
    void rebuilt();
    // The server took a bookmark change of one question; the report that opened the review hands
    // it on to the daily review.
    void bookmarkSaved(const QString& questionId, bool bookmarked);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void boot();
    void rebuild();
    QWidget* buildAppBar(QWidget* parent);
    QWidget* buildEmptyState(QWidget* parent);
    QWidget* buildTopicChip(QWidget* parent);
    void placeFloating();
    QRectF bandSlot() const;
    void openTextSize();
    void openFilter();
    void openTopics();
    void openTools();
    void offerTour();
    void reportCurrent();
    void copyCurrent();
    void listenCurrent();
    void discussCurrent();
    void bookmarkCurrent();
    void askFacultyCurrent();
    void stickyNotesCurrent();
    void manageHighlightsCurrent();
    void shareCurrent();
    void replayWalkthrough();
    void errorBookCurrent();
    void openErrorBookMenu();
    void runErrorBookChoice(const QString& value);
    void onBookmarkChanged(const QString& questionId, bool bookmarked, bool pending);
    void markTourStops();
    void buildFabRow();
    void setExplanationMode(ExplanationMode mode);
    void prefetchNeighbours();

    SolutionReviewBundle bundle_;
    std::unique_ptr<SolutionReviewNavigation> nav_;
    std::function<void()> onBack_;
    ExplanationMode mode_ = ExplanationMode::original;
    QPointer<ExplanationPref> explanationPref_;
    QPointer<SolutionFontScalePref> fontPref_;
    ContentEnv env_;
    bool booted_ = false;
    bool tourOffered_ = false;
    BookmarkSync* bookmarks_ = nullptr;
    bool wide_ = false;
    QVBoxLayout* column_;
    QPointer<QWidget> body_;
    SolutionQuestionPage* page_ = nullptr;
    SolutionStudyAidsPlacer studyAids_;
    ReviewNavigatorStrip* strip_ = nullptr;
    QPointer<PrevNextPill> previous_;
    QPointer<PrevNextPill> next_;
    QPointer<DraggableFabRow> fabRow_;
    FabTile* filterTile_ = nullptr;
    FabTile* toolsTile_ = nullptr;
    FabTile* annotateTile_ = nullptr;
    bool annotating_ = false;
    TopicButton* topicButton_ = nullptr;
};
