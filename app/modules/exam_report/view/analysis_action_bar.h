#pragma once
#include <QList>
#include <QWidget>
#include <functional>

class Tappable;

// The report's bottom bar: four tiles, two to a row (the attempt's error book, bookmarking every
// wrong answer, sharing the score and the analysis as a PDF), and "Review All Questions" across
// the full width. It only draws and calls the screen's actions.
class AnalysisActionBar : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> errorBook;
        std::function<void()> bookmarkAll;
        std::function<void()> shareScore;
        std::function<void()> pdf;
        std::function<void()> reviewAll;
    };
    // The new-error count heads the error-book tile, the wrong count the bookmark tile.
    AnalysisActionBar(qint64 newErrorCount, qint64 wrongCount, Actions actions, QWidget* parent = nullptr);

    QList<QWidget*> controls() const { return controls_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QWidget*> controls_;
};
