/*
 * Lists the result filters as rows with counts and hands the chosen one back to the caller. The
 * constructor counts the questions for each filter and builds the rows; a tap closes the sheet
 * through kit_host with the filter as an integer. show() awaits that value and turns it back into
 * a filter, or into none when no usable value comes back. The same width test picks both the host
 * style and the sheet's minimum width.
 */
#include "app/modules/solutions/view/filter_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/solutions/store/solution_filters.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace {
namespace filter_sheet_detail {

// The bound is inclusive: a window 720 wide gets the dialog, one 719 wide the bottom sheet.
constexpr int kDialogWidth = 720;

QString iconOf(SolutionFilter f) {
    // No default case, so a compiler that checks enum switches can point out a filter added
    // without an icon. The empty string after the switch serves values outside the list.
    switch (f) {
    case SolutionFilter::all: return QStringLiteral("list");
    case SolutionFilter::correct: return QStringLiteral("check_circle");
    case SolutionFilter::incorrect: return QStringLiteral("cancel");
    case SolutionFilter::skipped: return QStringLiteral("pause_circle");
    case SolutionFilter::bookmarked: return QStringLiteral("bookmark");
    case SolutionFilter::flagged: return QStringLiteral("flag");
    case SolutionFilter::slowOutliers: return QStringLiteral("timer");
    }
    return {};
}

// One choice: icon tile, label and the count badge; the applied one in the accent colours.
class FilterRow : public Tappable {
public:
    // "All" stays enabled even with a count of zero; any other filter needs at least one question.
    // The enabled flag then drives focus, cursor, tapping and the paler colours together.
    FilterRow(SolutionFilter filter, int count, bool current, QWidget* sheet)
        : Tappable(sheet), filter_(filter), count_(count), current_(current),
          enabled_(count > 0 || filter == SolutionFilter::all), sheet_(sheet) {
        setFixedHeight(56);
        setFocusPolicy(enabled_ ? Qt::StrongFocus : Qt::NoFocus);
        setCursor(enabled_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setEnabled(enabled_);
        // Reads for example "Skipped, 1 question" or "Skipped, 3 questions".
        setAccessibleName(QStringLiteral("%1, %2 %3").arg(FilterSheet::label(filter)).arg(count).arg(count == 1 ? "question" : "questions"));
        setObjectName(QStringLiteral("FilterRow"));
    }
    bool tappable() const override { return enabled_; }

protected:
    // The integer must be the filter's own value, since show() casts it straight back.
    void tap() override { kit_host::close(sheet_, int(filter_)); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hovered() && enabled_) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::surface2(this));
            p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 10, 10);
        }
        const QRectF tile(12, 10, 36, 36);
        p.setPen(Qt::NoPen);
        p.setBrush(current_ ? AppTokens::accentSoft(this) : AppTokens::surface2(this));
        p.drawRoundedRect(tile, 8, 8);
        // Disabled is tested first, so an applied filter that keeps no questions still gets the
        // faded icon.
        const QColor iconColor = !enabled_ ? kit_color::at(AppTokens::muted(this), 0.4)
                                 : current_ ? AppTokens::accent(this)
                                            : AppTokens::ink2(this);
        KitIcon::paint(p, tile, iconOf(filter_), iconColor, 22);
        const QString badge = QString::number(count_);
        QFont badgeFont = AppTokens::numeric(this, 11).font;
        badgeFont.setWeight(QFont::ExtraBold);
        // The badge grows with its digits, leaving 9 pixels on each side of the number.
        const int badgeW = QFontMetrics(badgeFont).horizontalAdvance(badge) + 18;
        const QRectF badgeBox(width() - 12 - badgeW, (height() - 22) / 2.0, badgeW, 22);
        QFont labelFont = AppTokens::base(this, current_ ? 800 : 600, 14).font;
        p.setFont(labelFont);
        p.setPen(enabled_ ? AppTokens::ink(this) : kit_color::at(AppTokens::muted(this), 0.5));
        // The label starts 12 pixels after the tile, which ends at 48, and stops 8 before the
        // badge. In a row 400 wide with a badge of 25, the badge starts at 363 and the label gets
        // 295 pixels; longer text is elided.
        const QRectF labelBox(60, 0, badgeBox.left() - 60 - 8, height());
        p.drawText(labelBox, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(labelFont).elidedText(FilterSheet::label(filter_), Qt::ElideRight, int(labelBox.width())));
        p.setBrush(current_ ? AppTokens::accent(this) : AppTokens::accentSoft(this));
        p.drawRoundedRect(badgeBox, 11, 11);
        p.setFont(badgeFont);
        p.setPen(current_ ? QColor(Qt::white) : AppTokens::accent(this));
        p.drawText(badgeBox, Qt::AlignCenter, badge);
        paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 10);
    }

private:
    SolutionFilter filter_;
    int count_;
    bool current_, enabled_;
    QWidget* sheet_;
};

}  // namespace filter_sheet_detail
}  // namespace

using namespace filter_sheet_detail;

// Serves both the painted row and its accessible name, so the two read alike.
QString FilterSheet::label(SolutionFilter filter) {
    switch (filter) {
    case SolutionFilter::all: return QStringLiteral("All");
    case SolutionFilter::correct: return QStringLiteral("Correct only");
    case SolutionFilter::incorrect: return QStringLiteral("Incorrect only");
    case SolutionFilter::skipped: return QStringLiteral("Skipped");
    case SolutionFilter::bookmarked: return QStringLiteral("Bookmarked");
    case SolutionFilter::flagged: return QStringLiteral("Flagged");
    case SolutionFilter::slowOutliers: return QStringLiteral("Took > 1.5× avg time");
    }
    return {};
}

FilterSheet::FilterSheet(const QList<SolutionQuestion>& questions, SolutionFilter current, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FilterSheet"));
    setAccessibleName(QStringLiteral("Filter Questions"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(8, 12, 8, 16);
    col->setSpacing(0);
    col->addWidget(new sheet_parts::GrabHandle(36, this), 0, Qt::AlignHCenter);
    col->addSpacing(12);
    auto* title = sheet_parts::text(QStringLiteral("Filter Questions"), [](const QObject* c) {
        TextStyle s = AppTokens::titleSm(c);
        s.font.setWeight(QFont::ExtraBold);
        s.color = AppTokens::ink(c);
        return s;
    }, this);
    title->setContentsMargins(12, 0, 12, 0);
    col->addWidget(title);
    col->addSpacing(8);
    // This list sets the order on screen and in rows(). A new filter needs an entry here as well
    // as in label() and iconOf().
    for (SolutionFilter f : {SolutionFilter::all, SolutionFilter::correct, SolutionFilter::incorrect, SolutionFilter::skipped,
                             SolutionFilter::bookmarked, SolutionFilter::flagged, SolutionFilter::slowOutliers}) {
        auto* row = new FilterRow(f, solution_filters::count(questions, f), f == current, this);
        rows_ << row;
        col->addWidget(row);
    }
    sheet_parts::keepCentred(this, 480);
}

bool FilterSheet::opensAsDialog(const QWidget* context) {
    // Without a context there is no window to measure, and the answer is the bottom sheet.
    const QWidget* window = context ? context->window() : nullptr;
    return window && window->width() >= kDialogWidth;
}

QCoro::Task<std::optional<SolutionFilter>> FilterSheet::show(QWidget* context, QList<SolutionQuestion> questions, SolutionFilter current) {
    // The questions are used up here, before the first suspension; the sheet keeps only the counts
    // in its rows.
    auto* sheet = new FilterSheet(questions, current);
    // Decided once before opening, so resizing the window later does not change the style.
    const bool dialog = opensAsDialog(context);
    if (dialog) sheet->setMinimumWidth(420);
    auto shown = dialog ? kit_host::showDialog(context, sheet) : kit_host::showSheet(context, sheet);
    const QVariant chosen = co_await std::move(shown);
    // toInt() gives 0 on failure too, so the flag, not the number, tells a dismissed sheet from a
    // filter whose value is 0.
    bool ok = false;
    const int value = chosen.toInt(&ok);
    if (!chosen.isValid() || !ok) co_return std::nullopt;
    co_return SolutionFilter(value);
}
