/*
 * Draws one subject as a card: a header that can be pressed and, below it, a foldable body with
 * its chapters. The content is built from Props in the constructor, buildHeader first and
 * addChapters after it if needed. To animate, the arrow and the fold are both created in the
 * opposite state and then told to move to props.open. Presses go out through onToggle and
 * onChapter; the code here does not fold the card on a press.
 */
#include "app/modules/mcq_bank/view/subject_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/mcq_bank/store/mcq_bank_home_rules.h"
#include "app/modules/mcq_bank/view/home_parts.h"
#include "app/modules/home_cards/home_cards.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/fold_chevron.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/priority_badge.h"

using home_parts::tokenText;
using home_parts::textView;
using mcq_bank_home::ChapterStatus;

namespace subject_card_detail {

// notStarted leaves the switch and shares the final return with values outside the enum. With no
// default label, compilers can warn when a new status is not handled.
home_parts::ColorFor statusColor(ChapterStatus status) {
    switch (status) {
    case ChapterStatus::completed: return &AppTokens::success;
    case ChapterStatus::inProgress: return &AppTokens::warning;
    case ChapterStatus::notStarted: break;
    }
    return &AppTokens::muted;
}

home_parts::ColorFor statusSoft(ChapterStatus status) {
    switch (status) {
    case ChapterStatus::completed: return &AppTokens::successSoft;
    case ChapterStatus::inProgress: return &AppTokens::warningSoft;
    case ChapterStatus::notStarted: break;
    }
    return &AppTokens::surface2;
}

// The 4-high bar of a chapter's progress in its status colour.
class ThinBar : public QWidget {
public:
    ThinBar(double value, home_parts::ColorFor color, QWidget* parent) : QWidget(parent), value_(value), color_(color) {
        setFixedHeight(4);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface3(this));
        p.drawRoundedRect(QRectF(rect()), 2, 2);
        // A value of 0 leaves just the track; otherwise the fill takes that share of the width, so
        // 0.25 on a bar 200 wide fills 50.
        if (value_ <= 0) return;
        p.setBrush(color_(this));
        p.drawRoundedRect(QRectF(0, 0, width() * value_, height()), 2, 2);
    }

private:
    double value_;
    home_parts::ColorFor color_;
};

// The row's status colours, label and spoken description all come from one status, worked out once
// here, so they cannot disagree.
QWidget* chapterRow(const TestSubCategoryModel& chapter, std::function<void()> onTap, QWidget* parent) {
    const ChapterStatus status = mcq_bank_home::chapterStatus(chapter);
    auto* row = new home_parts::TapCard(12, std::move(onTap), parent);
    const QString name = mcq_bank_home::chapterName(chapter);
    const QString count = mcq_bank_home::chapterCountText(chapter);
    row->setAccessibleName(name);
    // The comma is added with the count, so without a count a screen reader gets the status alone.
    row->setAccessibleDescription(count.isEmpty() ? mcq_bank_home::chapterStatusLabel(status)
                                                  : mcq_bank_home::chapterStatusLabel(status) + QStringLiteral(", ") + count);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 10, 10, 10);
    layout->setSpacing(10);
    layout->addWidget(new home_parts::IconTile(QStringLiteral("menu_book"), 30, 8, 16, &AppTokens::accentSoft, &AppTokens::accent, row),
                      0, Qt::AlignTop);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(6);
    middle->addWidget(textView(name, tokenText(&AppTokens::body, 700, &AppTokens::ink), row, 2));
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(new home_parts::SoftLabel(mcq_bank_home::chapterStatusLabel(status), statusColor(status), statusSoft(status), 8,
                                              QMargins(8, 2, 8, 2), row));
    if (!count.isEmpty()) line->addWidget(textView(count, tokenText(&AppTokens::caption, 600, &AppTokens::muted), row, 1));
    line->addStretch(1);
    middle->addLayout(line);
    // The bar depends on whether a progress is present, not on its size: a chapter at 0 still gets
    // an empty track, and one without progress gets no bar.
    if (const auto progress = mcq_bank_home::chapterProgress(chapter)) middle->addWidget(new ThinBar(*progress, statusColor(status), row));
    layout->addLayout(middle, 1);
    auto* chevron = new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, row);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(chevron, 0, Qt::AlignVCenter);
    return row;
}

}  // namespace subject_card_detail

using namespace subject_card_detail;

SubjectCard::SubjectCard(Props props, std::function<void()> onToggle,
                         std::function<void(const TestSubCategoryModel&)> onChapter, QWidget* parent)
    : QWidget(parent) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(buildHeader(props, std::move(onToggle)));
    // A card that is closing is already not open, yet its chapters must exist to be seen folding
    // away, hence the test on animate. A card built closed without animation skips them and
    // creates no fold.
    if (props.open || props.animate) addChapters(props, onChapter);
}

QWidget* SubjectCard::buildHeader(const Props& props, std::function<void()> onToggle) {
    const TestCategoryModel& subject = props.subject;
    auto* header = new home_parts::TapCard(16, std::move(onToggle), this);
    // The card draws the surface and its border; the header only shows hover and focus.
    header->setColors([](const QObject*) { return QColor(Qt::transparent); }, nullptr);
    // Kept because paintEvent places the dividing line by the header's height.
    header_ = header;
    const QString name = mcq_bank_home::subjectName(subject);
    const QString subtitle = mcq_bank_home::subjectSubtitle(subject);
    header->setAccessibleName(name);
    header->setAccessibleDescription((props.open ? QStringLiteral("expanded") : QStringLiteral("collapsed")) +
                                     (subtitle.isEmpty() ? QString() : QStringLiteral(", ") + subtitle));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(14, 12, 12, 12);
    row->setSpacing(12);
    // The subject's cover illustration once the illustration service has one; the book tile until then.
    const QString subjectId = subject.sid.value_or(subject.categoryId.value_or(QString()));
    QWidget* thumb = home_card_views::createTaxonomyThumbnail(
        IllustrationScope::category, subjectId,
        new home_parts::IconTile(QStringLiteral("menu_book"), 36, 10, 18, &AppTokens::accentSoft, &AppTokens::accent, nullptr), 36, 10, header);
    // A press on the picture must reach the header, or that part of the card would not toggle.
    thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(thumb, 0, Qt::AlignTop);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(textView(name, tokenText(&AppTokens::body, 700, &AppTokens::ink), header, 2), 1);
    const QString priority = mcq_bank_home::priorityLabel(subject);
    if (!priority.isEmpty()) {
        auto* pill = new PriorityBadge(priority, subject.priorityColor, header);
        pill->setAttribute(Qt::WA_TransparentForMouseEvents);
        top->addWidget(pill, 0, Qt::AlignTop);
    }
    middle->addLayout(top);
    if (!subtitle.isEmpty()) middle->addWidget(textView(subtitle, tokenText(&AppTokens::caption, 500, &AppTokens::muted), header, 1));
    row->addLayout(middle, 1);
    // Built in the state before the tap when animating, so the turn can run from it.
    arrow_ = new FoldChevron(props.animate ? !props.open : props.open, kTurnMs, 22, &AppTokens::muted, header);
    row->addWidget(arrow_, 0, Qt::AlignVCenter);
    // For a card being opened, the arrow was built closed and turns open from here; for one being
    // closed it is the other way round.
    if (props.animate) arrow_->setOpen(props.open, true);
    return header;
}

void SubjectCard::addChapters(const Props& props, const std::function<void(const TestSubCategoryModel&)>& onChapter) {
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(12, 4, 12, 12);
    column->setSpacing(8);
    // The order matters: while loading, neither a failure nor an empty list is reported, and a
    // failure comes before "No chapters yet", which would be misleading then.
    if (props.loading) {
        column->addWidget(new KitSpinner(18, 2, &AppTokens::accent, body), 0, Qt::AlignHCenter);
    } else if (props.unreadable) {
        column->addWidget(textView(kUnreadableChapters, tokenText(&AppTokens::caption, 600, &AppTokens::danger), body, 1));
    } else if (!props.chapters || props.chapters->isEmpty()) {
        column->addWidget(textView(QStringLiteral("No chapters yet"), tokenText(&AppTokens::caption, 600, &AppTokens::muted), body, 1));
    } else {
        for (const TestSubCategoryModel& chapter : *props.chapters) {
            // The lambda holds its own copies of the chapter and the callback, because props and
            // onChapter belong to the constructor and are gone when the row is pressed.
            QWidget* row = chapterRow(chapter, [onChapter, chapter] { if (onChapter) onChapter(chapter); }, body);
            // A closing card's rows are only seen going.
            if (props.open) rows_.append(row);
            column->addWidget(row);
        }
    }
    // With animate and open both true, the fold starts closed and setOpen below unfolds it;
    // without animate it starts in its final state.
    fold_ = new FoldBox(body, props.animate ? !props.open : props.open, {kFoldMs, QEasingCurve::OutCubic, false, false}, this);
    column_->addWidget(fold_);
    if (props.animate) fold_->setOpen(props.open, true);
}

void SubjectCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    // The dividing line appears once the fold has some height. It starts 12 in and ends 12 short
    // of the right edge, so a card 300 wide gets a line of 276, in line with the body's side
    // margins.
    if (fold_ && fold_->height() > 0) p.fillRect(QRectF(12, header_->height(), width() - 24, 1), AppTokens::border(this));
}
