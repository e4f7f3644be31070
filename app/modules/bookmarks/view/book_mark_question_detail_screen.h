#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/bookmarks/store/bookmark_question_rows.h"

class ExplanationController;
class KitText;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class ReportsCategoryStore;

// Reviews bookmarked questions one at a time ("bookmarkquestiondetail", and the mock twin
// "masterbookmarkquestiondetail"): the stem, the options coloured by the student's answer with
// the share of students who chose each, the explanation with the student's saved highlights,
// the solution action bar and an AI explanation on demand. From here the student removes the
// bookmark of the question shown, keeps a note, reports an issue or asks the faculty, changes
// the explanation's text size and pages through the list. The rows are the opener's: a removal
// the server took drops the row there too.
class BookMarkQuestionDetailScreen : public QWidget {
    Q_OBJECT
public:
    BookMarkQuestionDetailScreen(std::shared_ptr<BookmarkQuestionRows> rows, int queIndex, std::optional<QString> examId,
                                 bool master, QWidget* parent = nullptr);
    ~BookMarkQuestionDetailScreen() override;

    int currentIndex() const { return index_; }
    bool previousLocked() const { return previousLocked_; }
    bool aiLoading() const { return aiLoading_; }
    bool aiShown() const { return showAiAnswer_; }
    int textScale() const { return textScale_; }
    double fontSize() const { return fontSize_; }
    const std::shared_ptr<BookmarkQuestionRows>& rows() const { return rows_; }

    void showNext();
    void showPrevious();
    // Asks the server to drop the bookmark of the question shown; the row goes only once it did.
    void removeBookmark();
    void askAi();
    void toggleConcise();
    // The font-size dialog's "Apply" with its preview size.
    void applyFontSize(double size);
    // Saves the explanation document of the question shown with its highlights.
    void saveAnnotation();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const BookmarkQuestionRows::Row* current() const;
    void redraw();
    void fillContent();
    QWidget* header();
    QWidget* explanationRow();
    QWidget* aiPanel();
    QWidget* toolRow(bool withExplanationTools);
    QWidget* navigationBar();
    void updateToolRow();
    void loadNotes();
    void openNotes();
    void openReport(bool askFaculty);
    QCoro::Task<void> openFontDialog();
    QCoro::Task<void> runRemoval(QString examId, QString questionId);
    QCoro::Task<void> sendHighlights(Json payload);
    QCoro::Task<void> runAi(QString prompt, QString questionId);
    void startTypewriter();

    std::shared_ptr<BookmarkQuestionRows> rows_;
    std::optional<QString> examId_;
    bool master_;
    int index_ = 0;
    bool previousLocked_ = true;
    bool showConcise_ = true;
    bool aiLoading_ = false;
    bool showAiAnswer_ = false;
    bool removing_ = false;
    double fontSize_;
    int textScale_ = 100;
    QString aiText_;
    QString aiQuestionId_;
    qint64 typewriterStartMs_ = 0;
    bool started_ = false;
    QPointer<ReportsCategoryStore> reports_;
    ExplanationController* controller_ = nullptr;
    QVBoxLayout* root_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* headerIcons_ = nullptr;
    QWidget* explanationTools_ = nullptr;
    int toolState_ = -1;
    bool explanationToolsShown_ = true;  // the explanation row's tools were last seen on screen  // 0 no row, 1 header stand-ins, 2 with the explanation tools
    QWidget* tools_ = nullptr;
    QWidget* nav_ = nullptr;
    KitText* aiAnswer_ = nullptr;
    QTimer* typewriter_ = nullptr;
};
