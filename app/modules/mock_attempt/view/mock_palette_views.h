#pragma once
#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/modules/mock_attempt/store/linear_mock_launch.h"
#include "app/modules/mock_attempt/store/mock_answer_rules.h"
#include "app/modules/shared_attempt/shared_attempt.h"

class PaletteLegend;

class KitText;
class MockPaletteMarks;
class PaletteCellButton;
class QScrollArea;
class PaletteStatsRow;
class QGridLayout;
class QLabel;

// The grid of numbered question tiles both mock palettes show, coloured by what the server
// recorded for the attempt. It loads the attempt's palette once, when first shown.
class MockPaletteGrid : public QWidget {
    Q_OBJECT
public:
    MockPaletteGrid(MockLaunch launch, int columns, int tile, std::function<void(int position)> onTap, QWidget* parent = nullptr);

    const QList<mock_answer_rules::QuestionMark>& marks() const;
    QList<PaletteCellButton*> tiles() const { return tiles_; }
    bool loaded() const;
    // The side panel's tiles: a marked tile's flag at the top left, a guess's question mark at
    // the top right, both when both apply.
    void setMarksApart(bool apart);
    // The tiles keep their size while a row of them fits `width`, and shrink together (not
    // below 28) when it is narrower (the side panel of a small window).
    void fitTo(int width);
    int tileSize() const;
    // Loads the attempt's palette again (after a save).
    void reload();
    // What the device knows now: the answer it holds for a question (see
    // LinearMockStore::heldAnswerAt), the question on screen and the questions opened here.
    struct DeviceView {
        std::function<std::optional<QString>(int index)> held;
        int current = -1;
        QSet<int> visited;
    };
    void setDeviceView(DeviceView view);
    // One mark per question as the tiles show it: the server's marks read through the device view.
    QList<mock_answer_rules::QuestionMark> shownMarks() const;

signals:
    void marksChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void paintTiles();

    std::function<void(int)> onTap_;
    MockPaletteMarks* marks_;
    DeviceView device_;
    QList<PaletteCellButton*> tiles_;
    bool started_ = false;
    bool marksApart_ = false;
    int columns_;
    int tile_;
};

// The permanent side panel of the linear mock on wide windows: the exam name, a six-entry legend
// and the tiles, six to a row, 44 wide while the panel has the room and smaller when it has not. A tile hands its position back (`onOpenQuestion`) so the screen moves in place;
// in practice mode it opens the practice mock at that question.
class QuestionMasterPalletDrawer : public QWidget {
    Q_OBJECT
public:
    QuestionMasterPalletDrawer(MockLaunch launch, std::function<void(int position)> onOpenQuestion, QWidget* parent = nullptr);
    MockPaletteGrid* grid() const { return grid_; }
    // The paper as a jump hands it on: its questions carry the states loaded here as colours.
    const MockLaunch& launch() const { return launch_; }
    // The host's live countdown: a jump to the practice mock hands it on, so that screen reads the
    // time left as it is then, not as it was when this panel was built.
    void setRemainingTime(RemainingTimeHolder holder) { remaining_ = std::move(holder); }
    // The legend above the tiles.
    PaletteLegend* legend() const { return legend_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MockLaunch launch_;
    RemainingTimeHolder remaining_;
    MockPaletteGrid* grid_ = nullptr;
    PaletteLegend* legend_ = nullptr;
    QWidget* viewport_ = nullptr;
};

// The slide-in palette of a mock attempt: the exam name with a close button, the counts, the
// progress bar, the legend and the shared question palette with its filter row. A cell opens that
// question: in place when the host gives `onOpenQuestion`, otherwise by replacing the current page
// with the mock route at that question.
class QuestionMasterPallet : public QWidget {
    Q_OBJECT
public:
    QuestionMasterPallet(MockLaunch launch, std::function<void(int position)> onOpenQuestion, QWidget* parent = nullptr);
    // The shared question palette shown now (drawn again when the states arrive).
    QWidget* palette() const { return palette_; }
    const QList<mock_answer_rules::QuestionMark>& marks() const;
    bool loaded() const;
    QString progressText() const;
    // The paper as a jump hands it on: its questions carry the states loaded here as colours.
    const MockLaunch& launch() const { return launch_; }
    // The palette's cells, one per question in paper order: the position as the number, the
    // recorded state (answered, marked, skipped, else unattempted) and the mark and guess flags.
    static QList<QPaletteItem> itemsOf(const QList<test_data::TestData>& questions, const QList<mock_answer_rules::QuestionMark>& marks);

signals:
    void closeRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openAt(int position);
    void refresh();

    MockLaunch launch_;
    std::function<void(int)> onOpenQuestion_;
    MockPaletteMarks* marks_ = nullptr;
    QWidget* palette_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPaletteFilter filter_ = QPaletteFilter::all;
    PaletteStatsRow* stats_ = nullptr;
    QWidget* bar_ = nullptr;
    KitText* percent_ = nullptr;
    bool started_ = false;
};
