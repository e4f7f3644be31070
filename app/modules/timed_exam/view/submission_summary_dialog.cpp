#include "app/modules/timed_exam/view/submission_summary_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/exam_palette_colors.h"
#include "app/widgets/kit_scroll_bars.h"

using namespace sheet_parts;

namespace {
namespace summary_dialog_parts {

// A count row: its height, where its label starts (past the mark) and how far its count ends
// short of the right edge.
constexpr int kSummaryRowHeight = 36;
constexpr int kSummaryLabelIndent = 26;
constexpr int kSummaryCountInset = 8;

// Sketch: "●  Attempted ........................ 07"
class CountRow : public QWidget {
public:
    // `mark` is asked at every paint, so the mark follows a change of theme.
    CountRow(exam_screen_content::SummaryRow row, std::function<PaletteCellColors()> mark, QWidget* parent)
        : QWidget(parent), row_(std::move(row)), mark_(std::move(mark)) {
        setFixedHeight(kSummaryRowHeight);
        setAccessibleName(QStringLiteral("%1 %2").arg(row_.label, row_.count));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        ExamPaletteColors::paintMark(p, QRectF(4, height() / 2.0 - 7, 14, 14), mark_());
        const TextStyle label = AppTokens::body(this);
        p.setFont(label.font);
        p.setPen(label.color);
        p.drawText(QRectF(kSummaryLabelIndent, 0, width() - 80, height()), Qt::AlignLeft | Qt::AlignVCenter, row_.label);
        const TextStyle count = weighted(AppTokens::body(this));
        p.setFont(count.font);
        p.drawText(QRectF(width() - 48 - kSummaryCountInset, 0, 48, height()), Qt::AlignRight | Qt::AlignVCenter, row_.count);
    }

private:
    exam_screen_content::SummaryRow row_;
    std::function<PaletteCellColors()> mark_;
};

}  // namespace summary_dialog_parts
}  // namespace

SubmissionSummaryDialog::SubmissionSummaryDialog(Props props, QWidget* parent) : QWidget(parent), props_(std::move(props)) {
    setObjectName(QStringLiteral("SubmissionSummaryDialog"));
    setMaximumWidth(468);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    col->setSpacing(Space::s8);
    col->addWidget(new KitText(QStringLiteral("Test Submission"), [](const QObject* c) { return weighted(AppTokens::titleMd(c)); }, this));
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Without a time to show (the time is up) the row is left out.
    if (!props_.timeLeft.isEmpty()) {
        QWidget* timeRow = addTimeLeft(list);
        if (props_.timeLeftInList) rows->addWidget(timeRow);
        else col->addWidget(timeRow);
    }
    for (const auto& row : props_.rows) rows->addWidget(new summary_dialog_parts::CountRow(row, [this, state = row.state] { return markOf(state); }, list));
    rows->addStretch();  // a list shorter than the panel's room keeps its rows together at the top
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    KitScrollBars::keepVisible(scroll);
    list->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    const int listRows = int(props_.rows.size()) + (props_.timeLeftInList && timeLeft_ ? 1 : 0);
    listHeight_ = qMin(listRows * summary_dialog_parts::kSummaryRowHeight + 4, 240);
    scroll->setMinimumHeight(listHeight_);
    scroll_ = scroll;
    // The list takes whatever height the panel has beyond its title, question and buttons.
    col->addWidget(scroll, 1);

    if (props_.asksToConfirm)
        col->addWidget(new KitText(QStringLiteral("Are you sure you want to submit the test?"),
                                   [](const QObject* c) { return weighted(AppTokens::body(c), 600); }, this));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Space::s12);
    if (props_.buttons.cancel) {
        cancel_ = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Cancel"), QString(), [this] { kit_host::close(this, false); }, 48, this);
        buttons->addWidget(cancel_, 1);
    }
    if (props_.buttons.submit) {
        submit_ = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Submit"), QString(), [this] {
            if (props_.busy && props_.busy()) return;
            if (props_.onSubmit) props_.onSubmit();
        }, 48, this);
        buttons->addWidget(submit_, 1);
    }
    col->addLayout(buttons);
    if (cancel_ && submit_) setTabOrder(cancel_, submit_);
    setFocusProxy(cancel_ ? static_cast<QWidget*>(cancel_) : submit_);
}

QWidget* SubmissionSummaryDialog::addTimeLeft(QWidget* list) {
    // In the list it stands as a count row without a mark: its label in line with theirs.
    auto* row = new QWidget(props_.timeLeftInList ? list : this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(props_.timeLeftInList ? summary_dialog_parts::kSummaryLabelIndent : 0, 0, props_.timeLeftInList ? summary_dialog_parts::kSummaryCountInset : 0, 0);
    if (props_.timeLeftInList) row->setFixedHeight(summary_dialog_parts::kSummaryRowHeight);
    line->addWidget(new KitText(QStringLiteral("Time Left"), [](const QObject* c) { return AppTokens::body(c); }, row));
    line->addStretch();
    auto* time = new KitText(props_.timeLeft, [](const QObject* c) {
        TextStyle s = weighted(AppTokens::body(c));
        s.color = AppTokens::danger(c);
        return s;
    }, row);
    time->setAccessibleName(QStringLiteral("Time Left %1").arg(props_.timeLeft));
    timeLeft_ = time;
    line->addWidget(time);
    return row;
}

void SubmissionSummaryDialog::setTimeLeft(const QString& text) {
    if (!timeLeft_ || text == props_.timeLeft) return;
    props_.timeLeft = text;
    timeLeft_->setText(text);
    timeLeft_->setAccessibleName(QStringLiteral("Time Left %1").arg(text));
}

QStringList SubmissionSummaryDialog::rowTexts() const {
    QStringList out;
    for (const auto& row : props_.rows) out << row.label + QLatin1Char(' ') + row.count;
    return out;
}

QList<PaletteCellColors> SubmissionSummaryDialog::rowMarks() const {
    QList<PaletteCellColors> out;
    for (const auto& row : props_.rows) out << markOf(row.state);
    return out;
}

PaletteCellColors SubmissionSummaryDialog::markOf(AnswerCountState state) const {
    if (!props_.dotColor) return ExamPaletteColors::forCount(this, state);
    const QColor dot = props_.dotColor(this, state);
    return {dot, dot, dot, std::nullopt, std::nullopt, 1};
}

void SubmissionSummaryDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QWidget* top = window(); top && top != this && top != fitsWindow_) {
        fitsWindow_ = top;
        top->installEventFilter(this);
    }
    fitToWindow();
}

bool SubmissionSummaryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fitsWindow_ && event->type() == QEvent::Resize) fitToWindow();
    return QWidget::eventFilter(watched, event);
}

void SubmissionSummaryDialog::fitToWindow() {
    const QWidget* top = window();
    if (!top || top == this) return;
    // The panel, with the card's padding of 20 px on each side, is 60 % of the window's height;
    // the count list takes what the title, question and buttons leave and scrolls the rest. On a
    // window too short for that the panel keeps one row of the list and its buttons whole.
    constexpr int kCardPadding = 40;
    const int panel = int(top->height() * 0.6) - kCardPadding;
    scroll_->setMinimumHeight(listHeight_);
    const int others = sizeHint().height() - listHeight_;
    const int height = qMax(others + summary_dialog_parts::kSummaryRowHeight, panel);
    scroll_->setMinimumHeight(qBound(summary_dialog_parts::kSummaryRowHeight, height - others, listHeight_));
    setFixedHeight(height);
}

void SubmissionSummaryDialog::keyPressEvent(QKeyEvent* event) {
    // Escape works like "Cancel", and only where "Cancel" is offered.
    if (event->key() == Qt::Key_Escape) {
        if (cancel_) kit_host::close(this, false);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

QCoro::Task<QVariant> SubmissionSummaryDialog::show(QWidget* context, SubmissionSummaryDialog* dialog) {
    auto shown = kit_host::showDialog(context, dialog, false);
    co_return co_await std::move(shown);
}
