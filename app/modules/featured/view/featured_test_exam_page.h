#pragma once
#include <QCoroTask>
#include <QColor>
#include <QWidget>
#include <optional>

#include "app/modules/featured/featured.h"

class FeaturedTestSession;
class KitText;
class TintedPill;
class QHBoxLayout;
class QVBoxLayout;
class TestCategoryStore;
namespace sheet_parts {
class CtaButton;
}

// A timed attempt at one featured test ("featuredTestExams"): one question at a time with its
// options, Previous and Next (Submit on the last), Mark for review and Guess, the countdown, the
// palette sheet and the palette panel beside the question (both move within this page), and the
// submission sheet that opens this attempt's report.
class FeaturedTestExamPage : public QWidget {
    Q_OBJECT
public:
    FeaturedTestExamPage(featured_list_model::TestsPaper test, QString userExamId, std::optional<qint64> queNo, QWidget* parent = nullptr);
    ~FeaturedTestExamPage() override;

    FeaturedTestSession* session() const { return session_; }
    bool paletteShown() const;
    // The countdown chip's fill now: soft success, soft danger under five minutes.
    QColor countdownFill() const;
    // The position line: "Q 3" on its chip and "of 10" beside it.
    QString positionText() const;
    // Loads the counts and shows the submission sheet (`timeUp`: the sheet without Resume).
    QCoro::Task<void> openSubmission(bool timeUp);
    // Loads this attempt's report and opens it.
    QCoro::Task<void> generateReport();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TestCategoryStore* store() const;
    void rebuild();
    void rebuildPanel();
    void addQuestionImages(const featured_list_model::FeaturedTestData& q, QVBoxLayout* column, QWidget* body);
    QCoro::Task<void> openPaletteSheet();
    QCoro::Task<void> confirmExit();
    void snack(const QString& text, int ms);

    FeaturedTestSession* session_ = nullptr;
    TintedPill* questionChip_ = nullptr;
    KitText* position_ = nullptr;
    KitText* countdown_ = nullptr;
    QWidget* countdownChip_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    QWidget* contentPage_ = nullptr;
    QWidget* panel_ = nullptr;
    QVBoxLayout* panelCells_ = nullptr;
    sheet_parts::CtaButton* previous_ = nullptr;
    sheet_parts::CtaButton* next_ = nullptr;
    sheet_parts::CtaButton* mark_ = nullptr;
    sheet_parts::CtaButton* guess_ = nullptr;
    bool started_ = false;
    bool reporting_ = false;
};
