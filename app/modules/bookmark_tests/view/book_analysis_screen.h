#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/modules/bookmark_tests/view/bookmark_test_parts.h"

class GradientTabBar;
class QVBoxLayout;
class TestCategoryStore;

// A bar split into coloured segments by counts (negative counts count as 0); only the track when
// they add up to nothing.
class StackedCountBar : public QWidget {
    Q_OBJECT
public:
    StackedCountBar(QList<qint64> counts, QList<bookmark_test_parts::TokenColor> colors, QWidget* parent = nullptr);
    // Each drawn segment's share of the width, in order (zero counts are left out).
    QList<double> shares() const;
    QSize sizeHint() const override { return {240, 10}; }

protected:
    // Sketch: a 10-high rounded track in surface3, the segments side by side over it.
    void paintEvent(QPaintEvent* event) override;

private:
    QList<qint64> counts_;
    QList<bookmark_test_parts::TokenColor> colors_;
};

// The analysis of one attempt of a bookmark test: its score, results and time, guesses, and answer changes,
// in three tabs. Loads the attempt's analysis into the test store when first shown and shows only
// that reply: an analysis the store held before (another attempt's) is never shown as this one.
class BookAnalysisScreen : public bookmark_test_parts::BookmarkPage {
    Q_OBJECT
public:
    BookAnalysisScreen(QString attemptId, QString kind, QString title, QWidget* parent = nullptr);
    // "<title>  Analysis" (two blanks before the word), or "Exam Analysis" for an empty title.
    static QString headerTitle(const QString& title);
    // The score as the test's hub writes it: "<marks> / <total>", a negative score as it is.
    static QString marksText(qint64 marks, qint64 total);
    int tab() const { return tab_; }
    void setTab(int tab);
    // Whether the analysis shown is this attempt's (the store answered this screen's load).
    bool showsReport() const { return ownReport_; }
    // The attempt's hand-in the server refused: before any figure the page hands it in (true
    // when the server took it), and shows its error state with Retry while it is refused. Given
    // before the page is first shown.
    void setPendingHandIn(std::function<QCoro::Task<bool>()> handIn) { handIn_ = std::move(handIn); }
    // The error state: the hand-in was refused.
    bool showingError() const { return handInFailed_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    // The pending hand-in, then the attempt's analysis.
    QCoro::Task<void> handInThenLoad();

    QString attemptId_, kind_, title_;
    QPointer<TestCategoryStore> store_;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    int tab_ = 0;
    QPointer<GradientTabBar> tabs_;  // the tab bar drawn now
    bool started_ = false;
    bool ownReport_ = false;  // the store's analysis is the reply to this screen's load
    std::function<QCoro::Task<bool>()> handIn_;  // empty once the server has the attempt
    bool handingIn_ = false;
    bool handInFailed_ = false;
};
