/*
 * Shows a sliding drawer with a test's questions as a grid of coloured, numbered cells under a
 * title and a legend. The cells are built at once from the colours already in the record; when the
 * drawer has opened, a task fetches the palette state from the store, writes new colours into the
 * same record and rebuilds the cells. A tap on a cell passes its 0-based index to jumpTo. The
 * record is held as a plain pointer and read again after the fetch, so it has to outlive the
 * drawer.
 */
#include "app/modules/custom_tests/view/custom_test_question_pallet.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_tests/store/custom_pallet_rules.h"
#include "app/modules/custom_tests/view/custom_view_parts.h"
#include "app/modules/test_store/test_store.h"
#include "app/widgets/attempt/palette_stats_row.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

namespace {

constexpr int kCustomPalletCell = 44;
constexpr int kCustomPalletGap = 10;
constexpr int kCustomPalletSlideMs = 180;

// One question: a 44 × 44 rounded cell in its status colour with a soft shadow of the same
// colour, its position (1-based) in its text colour.
class CustomPalletCell : public Tappable {
public:
    // position counts from 0 and only the visible number and the accessible name add 1, so
    // position 0 reads "Question 1".
    CustomPalletCell(int position, const my_custom_test_list_model::TestData& q, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), position_(position), onTap_(std::move(onTap)) {
        setFixedSize(kCustomPalletCell, kCustomPalletCell);
        setAccessibleName(QStringLiteral("Question %1").arg(position + 1));
        setCursor(Qt::PointingHandCursor);
        setColours(q);
    }
    void setColours(const my_custom_test_list_model::TestData& q) {
        // fromRgba keeps the alpha byte of the stored value, which the border and text checks rely
        // on; fromRgb would make each colour opaque.
        fill_ = q.statusColor ? QColor::fromRgba(quint32(*q.statusColor)) : QColor(Qt::transparent);
        // Without a text colour of its own (or with a fully transparent one, as a paper's questions
        // arrive before any colouring) the number takes the theme's ink, so it stays readable.
        text_ = q.txtColor ? QColor::fromRgba(quint32(*q.txtColor)) : QColor();
        if (text_.isValid() && text_.alpha() == 0) text_ = QColor();
        auto* shadow = new QGraphicsDropShadowEffect(this);
        QColor glow = fill_;
        // The glow scales with the fill's own alpha: an opaque fill gives 0.25, a transparent one
        // gives 0 and so no visible shadow.
        glow.setAlphaF(fill_.alphaF() * 0.25);
        shadow->setColor(glow);
        shadow->setBlurRadius(8);
        shadow->setOffset(0, 2);
        // The widget owns its effect and deletes the previous one here, so colours can be set
        // repeatedly without piling up shadows.
        setGraphicsEffect(shadow);
        update();
    }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawn one pixel inside the 44 pixel cell, as a 42 × 42 box, so the antialiased hairline
        // is not clipped at the edge.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        // A cell without a colour of its own keeps a hairline so that it still reads as a cell.
        p.setPen(fill_.alpha() == 0 ? QPen(AppTokens::border(this), 1) : Qt::NoPen);
        p.setBrush(fill_);
        p.drawRoundedRect(box, 12, 12);
        p.setFont(AppTokens::base(this, 700, 14).font);
        // An invalid text colour is resolved while painting, so the ink is the one of the theme in
        // force at that moment.
        p.setPen(text_.isValid() ? text_ : AppTokens::ink(this));
        p.drawText(rect(), Qt::AlignCenter, QString::number(position_ + 1));
        paintFocusRing(p, box, 12);
    }

private:
    int position_;
    std::function<void()> onTap_;
    QColor fill_;
    QColor text_;
};

// The page dimmed behind the panel: darker over a dark page.
QColor customPalletScrim(const QObject* c) {
    QColor scrim = AppTokens::isDark(c) ? AppTokens::scaffold(c) : AppTokens::ink(c);
    scrim.setAlphaF(AppTokens::isDark(c) ? 0.7 : 0.4);
    return scrim;
}

}  // namespace

CustomTestQuestionPallet::CustomTestQuestionPallet(Record* record, QString userExamId, std::function<void(int)> onJump, QWidget* parent)
    : PaletteDrawer(Look{&customPalletScrim, kCustomPalletSlideMs}, std::move(onJump), parent), record_(record),
      userExamId_(std::move(userExamId)) {
    setObjectName(QStringLiteral("CustomTestQuestionPallet"));
    setAccessibleName(QStringLiteral("Question Palette"));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("CustomPalletPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s12);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(Space::s2);
    titles->addWidget(custom_view_parts::text(QStringLiteral("Question Palette"), custom_view_parts::captionRole(), panel));
    auto* name = custom_view_parts::text(titleText(), custom_view_parts::boldRole(17), panel);
    name->setObjectName(QStringLiteral("CustomPalletTitle"));
    name->setMaxLines(2);
    titles->addWidget(name);
    header->addLayout(titles, 1);
    close_ = new custom_view_parts::RoundIconButton(QStringLiteral("close"), QStringLiteral("Close palette"), [this] { close(); }, panel, 40);
    header->addWidget(close_, 0, Qt::AlignTop);
    column->addLayout(header);
    // The legend in this palette's own cell colours.
    QList<PaletteLegend::Swatch> swatches;
    // Labels and count come from the light legend, while each colour is looked up by index for the
    // theme of the object passed in. The light and dark legends therefore have to list the same
    // entries in the same order.
    for (int i = 0; i < custom_pallet_rules::legend(false).size(); ++i)
        swatches << PaletteLegend::Swatch{custom_pallet_rules::legend(false)[i].label, [i](const QObject* c) {
                                              const QColor fill = QColor::fromRgba(custom_pallet_rules::legend(AppTokens::isDark(c))[i].fill);
                                              PaletteCellColors colors;
                                              colors.fill = colors.border = fill;
                                              return colors;
                                          }};
    auto* legend = new PaletteLegend(swatches, panel);
    legend->setObjectName(QStringLiteral("CustomPalletLegend"));
    column->addWidget(legend);
    // Only reserves a one pixel row in the layout; paintPanel finds it by its object name and
    // draws the line there, so the name must match.
    auto* divider = new QWidget(panel);
    divider->setObjectName(QStringLiteral("CustomPalletDivider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);

    grid_ = new QWidget;
    gridLayout_ = new QGridLayout(grid_);
    gridLayout_->setContentsMargins(4, 4, 4, 4);
    gridLayout_->setSpacing(kCustomPalletGap);
    gridLayout_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scroll = new QScrollArea(panel);
    scroll->setWidget(grid_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns the grid's background fill on. With both fills off, the
    // page colour drawn by paintPanel shows through behind the cells.
    grid_->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    // Gives the drawer its cells before any fetch and sets columns_, which panelWidth reads.
    buildCells();
    setPanel(panel);
}

CustomTestQuestionPallet* CustomTestQuestionPallet::openOver(QWidget* host, Record* record, const QString& userExamId, std::function<void(int)> onJump) {
    auto* pallet = new CustomTestQuestionPallet(record, userExamId, std::move(onJump), host);
    // The drawer deletes itself after closing, so a caller that keeps the returned pointer should
    // hold it in a QPointer.
    connect(pallet, &CustomTestQuestionPallet::closed, pallet, &QObject::deleteLater);
    pallet->open();
    return pallet;
}

QString CustomTestQuestionPallet::titleText() const { return record_ ? record_->testName.value_or(QString()) : QString(); }

void CustomTestQuestionPallet::opened() {
    close_->setFocus(Qt::OtherFocusReason);
    QPointer<TestCategoryStore> store = AppScope::find<TestCategoryStore>(this);
    // Without a store there is no fetch, and the cells keep the colours the record came with.
    if (store) startTask(QStringLiteral("CustomTestQuestionPallet.load"), load(this, store, userExamId_));
}

QCoro::Task<void> CustomTestQuestionPallet::load(QPointer<CustomTestQuestionPallet> self, QPointer<TestCategoryStore> store, QString userExamId) {
    auto get = store->getCustomTestQuestionPallete(userExamId);
    co_await std::move(get);
    // Either object may be gone after the wait; both are needed below.
    if (!self || !store) co_return;
    // The store holds what the server answered: emptied after an error, kept when offline.
    if (self->record_ && self->record_->test)
        custom_pallet_rules::colourQuestions(*self->record_->test, store->customTestQuePallete(), AppTokens::isDark(self));
    // Runs after the recolouring because the cells copy their colours from the record when they
    // are built.
    self->buildCells();
    emit self->loaded();
}

void CustomTestQuestionPallet::buildCells() {
    // Deletes the cells at once, which also takes them out of the grid layout. A rebuild must
    // therefore not be started from inside a cell's own tap.
    qDeleteAll(cells_);
    cells_.clear();
    const QWidget* win = parentWidget() ? parentWidget()->window() : window();
    // Taken from the window's width, or 0 without a window. The result divides the index below, so
    // it must be at least 1.
    columns_ = custom_pallet_rules::columnsFor(win ? win->width() : 0);
    const QList<my_custom_test_list_model::TestData> questions =
        record_ ? record_->test.value_or(QList<my_custom_test_list_model::TestData>()) : QList<my_custom_test_list_model::TestData>();
    QPointer<CustomTestQuestionPallet> self(this);
    for (int i = 0; i < questions.size(); ++i) {
        auto* cell = new CustomPalletCell(i, questions[i], [self, i] {
            if (self) self->jumpTo(i);
        }, grid_);
        // Fills row by row: with 5 columns, index 7 lands in row 1, column 2, both counted from 0.
        gridLayout_->addWidget(cell, i / columns_, i % columns_);
        // A child created under an already visible parent starts hidden, as happens in the rebuild
        // after loading.
        cell->show();
        cells_ << cell;
    }
}

int CustomTestQuestionPallet::panelWidth() const {
    const int wanted = columns_ * (kCustomPalletCell + kCustomPalletGap) + 2 * Space::s16 + 24;
    // The cap is applied last and wins over the 320 minimum. Five columns ask for 5 × 54 = 270
    // plus margins; in a drawer 300 wide the panel gets at most 276.
    return qMin(qMax(wanted, 320), int(width() * 0.92));
}

// Sketch: the panel on the page colour with a hairline on its right edge and the divider under
// the legend.
void CustomTestQuestionPallet::paintPanel(QPainter& p, const QRect& panel) {
    p.fillRect(panel, AppTokens::scaffold(this));
    // right() is the last pixel column inside the rectangle, so the hairline lies on the panel and
    // not beside it.
    p.fillRect(QRect(panel.right(), 0, 1, height()), AppTokens::border(this));
    if (auto* divider = this->panel()->findChild<QWidget*>(QStringLiteral("CustomPalletDivider")))
        p.fillRect(divider->geometry().translated(panel.topLeft()), AppTokens::border(this));
}
