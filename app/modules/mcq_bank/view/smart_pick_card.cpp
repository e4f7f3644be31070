/*
 * Loads a set of picked questions once, when the card is created, and shows them as a tappable
 * card and as a preview sheet. The constructor hides the card and starts load, which stores the
 * outcome in result_ and calls rebuild; rebuild fills the layout and decides whether the card
 * shows. tap and paintEvent read the same result_, and its isIrt switches wording, icon and
 * colours between the two kinds of set. previewSheet is static and works from the result it is
 * handed, so it needs no card.
 */
#include "app/modules/mcq_bank/view/smart_pick_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/mcq_bank/store/mcq_bank_home_rules.h"
#include "app/modules/mcq_bank/view/home_parts.h"
#include "app/services/adaptive/adaptive_mcq.h"
#include "app/services/practice/daily_plan_service.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"

using home_parts::tokenText;
using home_parts::textView;
using practice_plans::McqBankSmartPickItem;
using practice_plans::McqBankSmartPickResult;

namespace smart_pick_card_detail {

// The service is a local of the coroutine, so it lives in the coroutine's frame until the awaited
// fetch has finished. Returning the fetch task directly would destroy the service while the task
// may still use it.
QCoro::Task<std::optional<McqBankSmartPickResult>> picksFor(int limit) {
    McqBankSmartPickService service;
    auto fetch = service.fetch(limit);
    co_return co_await std::move(fetch);
}

// The sheet stays up after the tap returns; nothing waits for how it closed.
QCoro::Task<void> showPreview(QWidget* context, QWidget* content) {
    auto sheet = kit_host::showSheet(context, content, true);
    co_await std::move(sheet);
}

// The badge "IRT" / "starter": capitals in the colour on the surface, fully rounded.
class SourceBadge : public QWidget {
public:
    SourceBadge(bool irt, QWidget* parent) : QWidget(parent), irt_(irt) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(7, 1, 7, 1);
        row->addWidget(textView(irt ? QStringLiteral("IRT") : QStringLiteral("starter"),
                            tokenText(&AppTokens::overline, 800, irt ? &AppTokens::accent : &AppTokens::warning), this, 1));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Hover and presses over the badge go to the card beneath it, so the whole card acts as
        // one button.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor tone = irt_ ? AppTokens::accent(this) : AppTokens::warning(this);
        p.setPen(QPen(home_parts::faded(tone, 0.4), 0.6));
        p.setBrush(AppTokens::surface(this));
        // Half a pixel in from each edge, so that the outline, centred on the path, is not cut off
        // by the widget's bounds.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

private:
    bool irt_;
};

// The numbered circle of a preview row.
class RowNumber : public QWidget {
public:
    RowNumber(int number, QWidget* parent) : QWidget(parent), number_(number) { setFixedSize(26, 26); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawEllipse(QRectF(rect()));
        QFont f = AppTokens::caption(this).font;
        f.setWeight(QFont::ExtraBold);
        p.setFont(f);
        p.setPen(AppTokens::accent(this));
        p.drawText(rect(), Qt::AlignCenter, QString::number(number_));
    }

private:
    int number_;
};

// Builds one row of the sheet: number, topic with its chance line, and a difficulty label if the
// item has one. The tile is a plain QWidget; its background and focus ring come from the event
// filter installed at the end.
QWidget* previewRow(int number, const McqBankSmartPickItem& item, QWidget* parent) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("pickRow"));
    const QString topic = item.topicName.isEmpty() ? QStringLiteral("Untagged topic") : item.topicName;
    // The topic and the chance line go in through one two-argument arg call, which replaces both
    // markers in a single pass. With separate calls, a topic containing "%3" would have that text
    // replaced by the chance line.
    tile->setAccessibleName(QStringLiteral("%1. %2, %3").arg(number).arg(topic, mcq_bank_home::pickChanceLine(item)));
    tile->setFocusPolicy(Qt::TabFocus);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(new RowNumber(number, tile));
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(textView(topic, tokenText(&AppTokens::body, 700, &AppTokens::ink), tile, 1));
    column->addWidget(textView(mcq_bank_home::pickChanceLine(item), tokenText(&AppTokens::caption, 500, &AppTokens::muted), tile, 1));
    row->addLayout(column, 1);
    // Tests whether a score is present, not its value, so a score of 0 still gets its label.
    if (item.difficultyScore) {
        auto* beta = textView(QStringLiteral("β=%1").arg(*item.difficultyScore), [](const QObject* c) {
            TextStyle s = AppTokens::caption(c);
            s.font.setFamily(QStringLiteral("monospace"));
            s.font.setStyleHint(QFont::Monospace);
            s.color = AppTokens::muted(c);
            return s;
        }, tile, 1);
        row->addWidget(beta);
    }
    // Paints the tile from outside, which saves a QWidget subclass. Returning true ends the tile's
    // own paint event, while the labels inside get their own afterwards and so appear on top.
    // Other events pass through, and QWidget repaints on focus changes, which keeps the ring
    // current.
    struct Box : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() != QEvent::Paint) return false;
            auto* w = static_cast<QWidget*>(watched);
            QPainter p(w);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(w->hasFocus() ? AppTokens::accent(w) : AppTokens::border(w), w->hasFocus() ? 1.5 : 0.5));
            p.setBrush(AppTokens::surface2(w));
            p.drawRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
            return true;
        }
    };
    // The tile is the filter's parent, so the two are destroyed together.
    tile->installEventFilter(new Box(tile));
    return tile;
}

}  // namespace smart_pick_card_detail

using namespace smart_pick_card_detail;

SmartPickCard::SmartPickCard(QWidget* parent) : Tappable(parent) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Smart pick"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    // loading_ is still true here, so this first rebuild adds nothing and hides the card until
    // load brings picks.
    rebuild();
    startTask(QStringLiteral("smart pick load"), load());
}

// The card can be destroyed while the fetch is awaited, so self is checked before a member is
// touched. An empty optional is stored as well: loading_ turns false and rebuild keeps the card
// hidden.
QCoro::Task<void> SmartPickCard::load() {
    QPointer<SmartPickCard> self(this);
    auto fetch = picksFor(AdaptiveMCQ::maxQuestionsInMemory());
    std::optional<McqBankSmartPickResult> result = co_await std::move(fetch);
    if (!self) co_return;
    result_ = std::move(result);
    loading_ = false;
    rebuild();
}

// Starts from an empty row each time, so a second call does not add the content twice. With
// nothing to show it returns early, leaving the card hidden and out of the Tab order.
void SmartPickCard::rebuild() {
    auto* row = static_cast<QHBoxLayout*>(layout());
    clearLayout(row);
    const bool shown = !loading_ && result_ && !result_->items.isEmpty();
    setVisible(shown);
    setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus);
    if (!shown) return;
    const bool irt = result_->isIrt();
    const home_parts::ColorFor tone = irt ? &AppTokens::accent : &AppTokens::warning;
    row->addWidget(new home_parts::IconTile(irt ? QStringLiteral("bolt") : QStringLiteral("auto_fix_high"), 36, 12, 18,
                                            [tone](const QObject* c) { return home_parts::faded(tone(c), 0.18); }, tone, this),
                   0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(textView(QStringLiteral("Smart pick"), tokenText(&AppTokens::titleSm, 800, &AppTokens::ink), this, 1));
    top->addWidget(new SourceBadge(irt, this));
    top->addStretch(1);
    column->addLayout(top);
    const QString line = mcq_bank_home::smartPickLine(*result_);
    column->addWidget(textView(line, tokenText(&AppTokens::caption, 500, &AppTokens::muted), this, 1));
    const QString mix = mcq_bank_home::difficultyLine(result_->items);
    if (!mix.isEmpty()) column->addWidget(textView(mix, tokenText(&AppTokens::overline, 600, &AppTokens::muted), this, 1));
    row->addLayout(column, 1);
    auto* arrow = new KitIconView(QStringLiteral("arrow_forward_ios"), 12, tone, this);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(arrow, 0, Qt::AlignVCenter);
    setAccessibleDescription(line);
}

void SmartPickCard::tap() {
    if (!result_ || result_->items.isEmpty()) return;
    QWidget* window = this->window();
    // Seven tenths of the window: 1000 gives 700, while 300 gives 210, which previewSheet raises
    // to its minimum of 240.
    const int height = int((window ? window->height() : 700) * 0.7);
    startTask(QStringLiteral("smart pick preview"), showPreview(this, previewSheet(*result_, height)));
}

void SmartPickCard::paintEvent(QPaintEvent*) {
    if (!result_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = result_->isIrt() ? AppTokens::accent(this) : AppTokens::warning(this);
    const QColor soft = result_->isIrt() ? AppTokens::accentSoft(this) : AppTokens::warningSoft(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(home_parts::faded(tone, 0.25), 0.6));
    // QColor::darker lightens when its factor is below 100, so hover brightens the fill on the
    // dark theme (85) and darkens it slightly on the light one (104).
    p.setBrush(hovered() ? soft.darker(AppTokens::isDark(this) ? 85 : 104) : soft);
    p.drawRoundedRect(box, 16, 16);
    paintFocusRing(p, box, 16);
}

// The sheet's height is fixed and the list is the one part of the column with stretch, so the
// header and note keep their place while a long list scrolls in the space left.
QWidget* SmartPickCard::previewSheet(const McqBankSmartPickResult& result, int height, QWidget* parent) {
    auto* sheet = new QWidget(parent);
    sheet->setAccessibleName(QStringLiteral("Smart pick — preview"));
    sheet->setFixedHeight(std::max(240, height));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);
    column->addWidget(new sheet_parts::GrabHandle(40, sheet), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 8, 20, 8);
    header->setSpacing(6);
    header->addWidget(new KitIconView(QStringLiteral("bolt"), 20, &AppTokens::accent, sheet));
    header->addWidget(textView(QStringLiteral("Smart pick — preview"), tokenText(&AppTokens::titleMd, 800, &AppTokens::ink), sheet, 1), 1);
    const bool irt = result.isIrt();
    header->addWidget(textView(irt ? QStringLiteral("IRT") : QStringLiteral("starter"),
                           tokenText(&AppTokens::caption, 800, irt ? &AppTokens::accent : &AppTokens::warning), sheet, 1));
    column->addLayout(header);
    auto* note = textView(irt ? QStringLiteral("Tuned so you should get 50–75% correct. That's the sweet spot for learning.")
                          : QStringLiteral("Mixed-difficulty starter set. Once your ability calibrates, this becomes IRT-tuned."),
                      tokenText(&AppTokens::caption, 500, &AppTokens::muted), sheet);
    auto* noteRow = new QHBoxLayout;
    noteRow->setContentsMargins(20, 0, 20, 0);
    noteRow->addWidget(note);
    column->addLayout(noteRow);
    column->addSpacing(8);
    PageScroll list = PageScroll::make(sheet, QMargins(20, 0, 20, 20), 8);
    for (int i = 0; i < result.items.size(); ++i) list.column->addWidget(previewRow(i + 1, result.items[i], list.body));
    // The trailing stretch keeps a few rows together at the top instead of spreading them over the
    // height.
    list.column->addStretch(1);
    column->addWidget(list.area, 1);
    return sheet;
}
