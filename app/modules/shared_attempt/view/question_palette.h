#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/modules/shared_attempt/store/q_palette_model.h"

class QPaletteCell;
class QScrollArea;
class Tappable;

// The question palette: a wrapping grid (or one scrolling row) of numbered cells coloured by
// each question's state, with an optional line of counts and an optional row of filter chips.
// The using screen hands it new items and a new current position whenever its state changes;
// the chosen filter stays. A filter dims the cells it leaves out and never hides them.
class QuestionPalette : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QPaletteContext context = QPaletteContext::practice;
        QList<QPaletteItem> items;
        std::function<void(int)> onTap;  // the tapped cell's position in `items`
        std::optional<int> currentIndex;
        bool showSummary = false;
        bool showFilters = false;
        bool scrollable = false;
    };
    explicit QuestionPalette(Props props, QWidget* parent = nullptr);

    // New items, position or context; the selected filter is kept.
    void setProps(Props props);
    QPaletteFilter filter() const { return filter_; }
    void selectFilter(QPaletteFilter filter);

    QList<QPaletteCell*> cells() const { return cells_; }
    QList<Tappable*> chips() const { return chips_; }
    // The summary's texts, "3 Correct", … (only the counts above 0).
    QStringList summaryTexts() const;
    QScrollArea* scrollRow() const { return scroll_; }

signals:
    // The user picked another filter chip (a screen that rebuilds the palette keeps it).
    void filterChanged(QPaletteFilter filter);

public:

    bool hasHeightForWidth() const override { return !props_.scrollable; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void applyFilter(bool animate);
    int headerHeight() const;
    void placeGrid();
    void centreCurrent(bool animate);

    Props props_;
    QPaletteCellConfig config_;
    QPaletteFilter filter_ = QPaletteFilter::all;
    QWidget* summary_ = nullptr;
    QWidget* filterRow_ = nullptr;
    QWidget* grid_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QList<QPaletteCell*> cells_;
    QList<Tappable*> chips_;
    bool laidOut_ = false;
};
