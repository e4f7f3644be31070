#include "app/widgets/attempt/submission_question_grid.h"

#include <QGridLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

QuestionStatus SubmissionGridQuestion::status() const {
    if (isMarked) return QuestionStatus::marked;
    if (isAnswered) return QuestionStatus::answered;
    if (isVisited) return QuestionStatus::skipped;
    return QuestionStatus::notVisited;
}

namespace {

// The tappable header: grid glyph, the label and an arrow.
class GridHeader : public QAbstractButton {
public:
    GridHeader(SubmissionQuestionGrid* grid, QWidget* parent) : QAbstractButton(parent), grid_(grid) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(44);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        KitIcon::paint(p, QRectF(12, 12, 20, 20), QStringLiteral("grid_view"), AppTokens::accent(this), 18);
        const TextStyle s = AppTokens::base(this, 600, 13, AppTokens::ink(this));
        p.setFont(s.font);
        p.setPen(s.color);
        p.drawText(QRectF(40, 0, width() - 80, height()), Qt::AlignVCenter | Qt::AlignLeft, grid_->headerText());
        KitIcon::paint(p, QRectF(width() - 34, 12, 20, 20),
                       grid_->isExpanded() ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"),
                       AppTokens::muted(this), 20);
        if (Tappable::focusRingShown(this)) {
            p.setPen(QPen(AppTokens::accent(this), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        }
    }

private:
    SubmissionQuestionGrid* grid_;
};

}  // namespace

SubmissionQuestionGrid::SubmissionQuestionGrid(QList<SubmissionGridQuestion> questions, std::function<void(int)> onJump, QWidget* parent)
    : QWidget(parent), questions_(std::move(questions)), onJump_(std::move(onJump)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new GridHeader(this, this);
    connect(header_, &QAbstractButton::clicked, this, [this] { setExpanded(!expanded_); });
    column->addWidget(header_);
    body_ = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body_);
    bodyColumn->setContentsMargins(Space::s12, 10, Space::s12, Space::s12);
    bodyColumn->setSpacing(10);
    auto* gridHost = new QWidget(body_);
    grid_ = new QGridLayout(gridHost);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(Space::s6);
    for (int i = 0; i < questions_.size(); ++i) {
        const SubmissionGridQuestion& q = questions_[i];
        PaletteCellButton::Look look;
        look.status = q.status();
        look.guess = q.isGuess;
        look.fontSize = 11;
        look.guessDotInsteadOfGlyph = true;
        auto* cell = new PaletteCellButton(i, look, gridHost);
        cell->setFixedSize(38, 38);
        connect(cell, &QAbstractButton::clicked, this, [this, i] {
            if (onJump_) onJump_(i);
        });
        buttons_.append(cell);
    }
    bodyColumn->addWidget(gridHost);
    bodyColumn->addWidget(new KitText(QStringLiteral("Tap any cell to go back and answer."), [](const QObject* c) {
        TextStyle s = AppTokens::caption(c);
        s.font.setItalic(true);
        return s;
    }, body_));
    column->addWidget(body_);
    body_->hide();
    setExpanded(false);
}

int SubmissionQuestionGrid::columnsFor(double w) {
    if (w >= 1400) return 10;
    if (w >= 1000) return 8;
    if (w >= 768) return 7;
    if (w >= 600) return 6;
    return 5;
}

QString SubmissionQuestionGrid::headerText() const {
    return expanded_ ? QStringLiteral("Hide question grid") : QStringLiteral("Review which questions need attention");
}

void SubmissionQuestionGrid::setExpanded(bool expanded) {
    expanded_ = expanded;
    header_->setAccessibleName(headerText());
    body_->setVisible(expanded);
    if (expanded) layoutCells();
    header_->update();
    updateGeometry();
}

void SubmissionQuestionGrid::layoutCells() {
    double window = theme_context::viewWidth(this);
    if (window <= 0) window = width();
    const int columns = columnsFor(window);
    if (columns == columns_) return;
    columns_ = columns;
    for (int i = 0; i < buttons_.size(); ++i) grid_->addWidget(buttons_[i], i / columns, i % columns);
}

void SubmissionQuestionGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (expanded_) layoutCells();
}

// Sketch: a rounded box on surface2 with a border outline, a divider under the header when open.
void SubmissionQuestionGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface2(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    if (expanded_) p.fillRect(QRectF(0, header_->height(), width(), 1), AppTokens::border(this));
}
