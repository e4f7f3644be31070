#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/widgets/exam_palette_colors.h"
#include "app/widgets/tappable.h"

// The state of one palette cell.
enum class PalletStatus { unseen, current, answered, answeredFlagged, skipped, markedForReview, guess };

// One cell: its label (the question's 1-based number) and its state.
struct APP_EXPORT PalletItem {
    QString label;
    PalletStatus status = PalletStatus::unseen;
};

// One group of cells.
struct APP_EXPORT PalletSection {
    QList<PalletItem> items;
};

// The per-question flags the attempt screens keep; `palletStatus` turns them into a cell state
// the way every caller does (first match wins).
struct APP_EXPORT PalletFlags {
    bool attempted = false;
    bool markedForReview = false;
    bool guess = false;
    bool skipped = false;

    PalletStatus palletStatus() const;
};

namespace mcq_pallet {

// How a state is drawn: the question status handed to the palette colours and the guess flag.
// A mark looks the same with or without an answer.
struct APP_EXPORT CellLook {
    QuestionStatus status;
    bool guess;
};
APP_EXPORT CellLook lookOf(PalletStatus status);
// "answered", "marked for review", "tagged as guess", …
APP_EXPORT QString spokenState(PalletStatus status);
// "1 question", "12 questions".
APP_EXPORT QString countLine(int total);

// One legend entry: its caption and the colours of its swatch, which are those of the cells it
// explains.
struct APP_EXPORT LegendEntry {
    QString caption;
    std::function<PaletteCellColors(const QObject* context)> colors;
};
// The sheet's legend, in order: "Answered", "Marked for review", "Tagged guess", "Not visited /
// skipped" and "Currently viewing".
APP_EXPORT QList<LegendEntry> legendEntries();

// One 40 × 40 cell: fill, border and label from the palette colours, the bookmark glyph of
// marked questions; the current one ringed as the exam's strip rings it; click, Enter or Space
// taps it.
class APP_EXPORT PalletCell : public Tappable {
    Q_OBJECT
public:
    PalletCell(PalletItem item, int position, bool current, std::function<void(int)> onTap, QWidget* parent);
    int position() const { return position_; }
    bool isCurrent() const { return current_; }
    PalletItem item() const { return item_; }
    PaletteCellColors colors() const;
    bool tappable() const override { return bool(onTap_); }

protected:
    void tap() override { onTap_(position_); }
    void paintEvent(QPaintEvent* event) override;

private:
    PalletItem item_;
    int position_;
    bool current_;
    std::function<void(int)> onTap_;
};

// Children laid out left to right, wrapping to new rows as the width allows. A spacing may be
// fractional (16.5): the gaps then alternate between the neighbouring whole pixels, so the
// children stand where that spacing puts them, rounded, and the total keeps its true length.
class APP_EXPORT FlowBox : public QWidget {
    Q_OBJECT
public:
    FlowBox(double hSpacing, double vSpacing, QWidget* parent = nullptr);
    void add(QWidget* child);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A child whose size changed (its text drawn larger) is placed again.
    bool event(QEvent* event) override;

private:
    void relayout();
    int place(int width, bool apply) const;
    QList<QWidget*> children_;
    double hSpacing_, vSpacing_;
    int laidOutHeight_ = -1;
};

}  // namespace mcq_pallet

// The question palette sheet: a drag handle, "Question palette" with the question count and a
// close button, the cells of every section (the current one ringed), the legend and "Close".
// Tapping a cell calls `onTap` with its position counted across all sections.
class APP_EXPORT McqQuestionPallet : public QWidget {
    Q_OBJECT
public:
    McqQuestionPallet(QList<PalletSection> sections, int currentIndex, std::function<void(int)> onTap,
                      QWidget* parent = nullptr);

    // Opens the sheet; a tapped cell first closes it and then reaches `onJump` with its
    // position. Closing in any other way calls nothing. Completes when the sheet has closed.
    static QCoro::Task<void> show(QWidget* context, int currentIndex, std::function<void(int)> onJump,
                                  QList<PalletSection> sections);

    int total() const;
    QList<mcq_pallet::PalletCell*> cells() const { return cells_; }
    QString countText() const;
    QStringList legendCaptions() const;
    // The colours of the legend's swatch `entry` (in the order of `legendCaptions`).
    PaletteCellColors legendColors(int entry) const;
    // The header's close button and the bottom "Close" (both close without a jump).
    QWidget* closeIcon() const { return closeIcon_; }
    QWidget* closeButton() const { return closeButton_; }

    QSize sizeHint() const override;

private:
    void tap(int position);
    void close();
    QWidget* buildHeader();
    QWidget* buildGrid();
    QWidget* buildLegend();

    QList<PalletSection> sections_;
    int currentIndex_;
    std::function<void(int)> onTap_;
    QList<mcq_pallet::PalletCell*> cells_;
    QStringList legend_;
    QWidget* closeIcon_ = nullptr;
    QWidget* closeButton_ = nullptr;
    class KitText* count_ = nullptr;
};
