/*
 * Builds the topic sheet from the grouped questions and turns the student's press into a typed
 * choice, and also draws and moves the floating button that can open it. Chips and buttons in the
 * sheet close it with a short text, "jump:" with a position or "topic:" with a key, and show()
 * waits for that text and parses it, so both ends must keep the same prefixes. The floating button
 * works out its place from a dragged position, a dock slot or a default, in that order, and every
 * move goes through place(), which keeps it inside its parent.
 */
#include "app/modules/solutions/view/topic_sheet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/solutions/store/topic_grouping.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tappable.h"

namespace {
namespace topic_sheet_detail {

constexpr double kChipHeight = 36;

// Captures the colour function rather than a colour, so the colour is looked up for the widget
// each time the style is asked for.
KitText::StyleFor sheetText(int weight, double size, QColor (*color)(const QObject*)) {
    return [=](const QObject* c) { return AppTokens::base(c, weight, size, color(c)); };
}

// "Q7" in the colours of the question's result; the question on screen is ringed.
class QuestionChip : public Tappable {
public:
    // The position counts from zero and the label from one: position 6 reads "Q7". The font()
    // called here is the class's own, which hides QWidget::font(), so the fixed width is measured
    // in the font that paintEvent draws with.
    QuestionChip(int position, AttemptStatus status, bool current, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), label_(QStringLiteral("Q%1").arg(position + 1)), status_(status), current_(current), onTap_(std::move(onTap)) {
        setFixedSize(QFontMetrics(font()).horizontalAdvance(label_) + 20, 28);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        static const QHash<AttemptStatus, QString> words{{AttemptStatus::correct, QStringLiteral("correct")},
                                                         {AttemptStatus::incorrect, QStringLiteral("wrong")},
                                                         {AttemptStatus::skipped, QStringLiteral("skipped")}};
        setAccessibleName(QStringLiteral("Question %1, %2").arg(position + 1).arg(words.value(status)));
    }

protected:
    QFont font() const { return AppTokens::base(this, 800, 11).font; }
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // These neutral colours stay for a skipped question; only right and wrong ones replace
        // them below.
        QColor fill = AppTokens::surface(this), ink = AppTokens::muted(this);
        if (status_ == AttemptStatus::correct) fill = AppTokens::successSoft(this), ink = AppTokens::success(this);
        if (status_ == AttemptStatus::incorrect) fill = AppTokens::dangerSoft(this), ink = AppTokens::danger(this);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(current_ ? QPen(AppTokens::accent(this), 1.5) : QPen(kit_color::at(AppTokens::border(this), 0.8), 1));
        p.setBrush(fill);
        p.drawRoundedRect(box, 8, 8);
        p.setFont(font());
        p.setPen(ink);
        p.drawText(box, Qt::AlignCenter, label_);
        paintFocusRing(p, box, 8);
    }

private:
    QString label_;
    AttemptStatus status_;
    bool current_;
    std::function<void()> onTap_;
};

// "Show only" (or "Showing" on the topic the review is narrowed to).
class ShowOnlyButton : public Tappable {
public:
    ShowOnlyButton(bool active, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), active_(active), onTap_(std::move(onTap)) {
        // The text starts at 26, after the icon, and its box ends 6 pixels before the edge, which
        // leaves it 8 pixels more than its measured width.
        setFixedSize(QFontMetrics(font()).horizontalAdvance(text()) + 40, 26);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setToolTip(active_ ? QStringLiteral("Clear topic filter") : QStringLiteral("Show only this topic"));
    }
    QString text() const { return active_ ? QStringLiteral("Showing") : QStringLiteral("Show only"); }

protected:
    QFont font() const { return AppTokens::base(this, 800, 10.5).font; }
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const QColor accent = AppTokens::accent(this);
        p.setPen(active_ ? QPen(accent, 1) : QPen(kit_color::at(accent, 0.35), 1));
        p.setBrush(active_ ? accent : AppTokens::accentSoft(this));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const QColor ink = active_ ? QColor(Qt::white) : accent;
        KitIcon::paint(p, QRectF(8, (height() - 14) / 2.0, 14, 14), active_ ? QStringLiteral("check") : QStringLiteral("filter_list"), ink, 14);
        p.setFont(font());
        p.setPen(ink);
        p.drawText(QRectF(26, 0, width() - 32, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        paintFocusRing(p, box, box.height() / 2);
    }

private:
    bool active_;
    std::function<void()> onTap_;
};

QColor subtopicInk(const QObject* c) { return AppTokens::isDark(c) ? QColor(0x75, 0x7A, 0x90) : QColor(0x7D, 0x83, 0x98); }

}  // namespace topic_sheet_detail
}  // namespace

using namespace topic_sheet_detail;

// Builds the whole sheet once; nothing here updates it later. The chips, buttons and summaries are
// collected in the order they are shown, so the button and the summary at one index belong to the
// same topic.
TopicSheet::TopicSheet(const QList<SolutionQuestion>& questions, int currentIndex, const std::optional<QString>& activeTopic, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TopicSheet"));
    setAccessibleName(QStringLiteral("Jump to topic"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 10, 16, 16);
    col->setSpacing(10);
    auto* handle = new sheet_parts::GrabHandle(36, this);
    col->addWidget(handle, 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new KitIconView(QStringLiteral("filter_list"), 18, &AppTokens::accent, this));
    header->addWidget(new KitText(QStringLiteral("Jump to topic"), sheetText(800, 15, &AppTokens::ink), this), 1);
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Close"), this);
    close->setFocusPolicy(Qt::StrongFocus);
    // Passes no result, unlike the chips and the topic buttons, so closing this way makes no
    // choice.
    connect(close, &QAbstractButton::clicked, this, [this] { kit_host::close(this); });
    header->addWidget(close);
    col->addLayout(header);
    auto* rule = new RoundedBox(&AppTokens::border, [](const QObject*) { return QColor(Qt::transparent); }, 0, this);
    rule->setFixedHeight(1);
    col->addWidget(rule);

    auto* list = new QWidget;
    auto* listCol = new QVBoxLayout(list);
    listCol->setContentsMargins(0, 0, 0, 0);
    listCol->setSpacing(8);
    for (const TopicGroup& group : topic_grouping::group(questions)) {
        // Without an active topic no card is marked, and each button then offers to narrow the
        // review.
        const bool active = activeTopic && *activeTopic == group.key;
        auto* card = new RoundedBox(active ? ColorRole(&AppTokens::accentSoft) : ColorRole(&AppTokens::surface2),
                                    active ? ColorRole([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.5); })
                                           : ColorRole(&AppTokens::border),
                                    12, list);
        auto* cardCol = new QVBoxLayout(card);
        cardCol->setContentsMargins(12, 10, 12, 10);
        cardCol->setSpacing(6);
        auto* head = new QHBoxLayout;
        head->setSpacing(6);
        head->addWidget(new KitIconView(QStringLiteral("label"), 14, &AppTokens::accent, card));
        auto* name = new KitText(group.key, sheetText(800, 13, &AppTokens::ink), card);
        name->setSingleLine();
        head->addWidget(name, 1);
        head->addWidget(new KitText(QStringLiteral("%1 Qs · ").arg(group.total), sheetText(500, 11, &AppTokens::muted), card));
        head->addWidget(new KitText(QStringLiteral("%1 ").arg(group.correct), sheetText(700, 11, &AppTokens::success), card));
        head->addWidget(new KitText(QStringLiteral("/ %1").arg(group.incorrect), sheetText(700, 11, &AppTokens::danger), card));
        summaries_ << QStringLiteral("%1 Qs · %2 / %3").arg(group.total).arg(group.correct).arg(group.incorrect);
        // The press comes long after this loop, when the group is gone, so the handler needs its
        // own copy of the key.
        const QString key = group.key;
        // On the topic already shown the button clears the narrowing.
        auto* only = new ShowOnlyButton(active, [this, key, active] {
            // The bare prefix "topic:" means no topic. On an inactive card named Cardiology the
            // result is "topic:Cardiology".
            kit_host::close(this, QStringLiteral("topic:") + (active ? QString() : key));
        }, card);
        only->setAccessibleName(QStringLiteral("%1 %2").arg(only->text(), group.key));
        showOnly_ << only;
        head->addWidget(only);
        cardCol->addLayout(head);
        for (const SubtopicGroup& sub : group.subtopics) {
            // A subtopic keyed with a dash gets no heading; its chips follow straight under what
            // is above them.
            if (sub.key != QStringLiteral("—")) cardCol->addWidget(new KitText(sub.key, sheetText(700, 11, &subtopicInk), card));
            auto* flow = new mcq_pallet::FlowBox(6, 6, card);
            // Positions index the full question list, not the group. The same number therefore
            // finds the status, marks the current question and is sent back as the jump target.
            for (int position : sub.positions) {
                auto* chip = new QuestionChip(position, questions[position].status, position == currentIndex, [this, position] {
                    kit_host::close(this, QStringLiteral("jump:%1").arg(position));
                }, flow);
                flow->add(chip);
                chips_ << chip;
            }
            cardCol->addWidget(flow);
        }
        card->setAccessibleName(group.key + QStringLiteral(", ") + summaries_.last());
        listCol->addWidget(card);
    }
    // Takes up the spare height, so a few cards stay at the top instead of being stretched over
    // the sheet.
    listCol->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The list follows the width of the viewport, which suits the wrapping chips, as sideways
    // scrolling is switched off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(list);
    // Has to come after setWidget(), which turns the background fill of its widget on; set
    // earlier, it would be undone and the list would paint over the sheet's own background.
    list->setAutoFillBackground(false);
    col->addWidget(scroll, 1);
    sheet_parts::keepCentred(this, 640);
}

// The questions and the topic are taken by value because the coroutine is suspended while the
// sheet is open, and references to a caller's temporaries could be dead by then. The result is
// empty when the sheet closes without a choice.
QCoro::Task<std::optional<TopicSheet::Choice>> TopicSheet::show(QWidget* context, QList<SolutionQuestion> questions, int currentIndex,
                                                                std::optional<QString> activeTopic) {
    auto* sheet = new TopicSheet(questions, currentIndex, activeTopic);
    // Asks for 70 percent of the window's height, at most 520 pixels: a window 500 high gives 350,
    // one 800 high gives 520 instead of 560. Without a context the sheet keeps its natural
    // minimum.
    if (QWidget* window = context ? context->window() : nullptr) sheet->setMinimumHeight(std::min(520, int(window->height() * 0.7)));
    auto shown = kit_host::showSheet(context, sheet);
    const QString result = (co_await std::move(shown)).toString();
    Choice choice;
    if (result.startsWith(QLatin1String("jump:"))) {
        // Skips the five characters of the prefix, so "jump:4" gives index 4, still counted from
        // zero.
        choice.jumpTo = result.mid(5).toInt();
        co_return choice;
    }
    if (result.startsWith(QLatin1String("topic:"))) {
        // Tells clearing the filter apart from leaving it alone: a bare "topic:" is exactly 6
        // characters long and leaves the topic empty with this flag set.
        choice.setsTopic = true;
        if (result.size() > 6) choice.topic = result.mid(6);
        co_return choice;
    }
    co_return std::nullopt;
}

// ---- the floating button ----

TopicButton::TopicButton(std::function<void()> onOpen, QWidget* screen) : QWidget(screen), onOpen_(std::move(onOpen)) {
    setObjectName(QStringLiteral("TopicButton"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

// The chip sits in no layout here, so it resizes itself to the new label. It does not move itself;
// place() reads the current width, so it belongs after a label change.
void TopicButton::setLabel(const QString& label) {
    label_ = label;
    setAccessibleName(QStringLiteral("Topic: %1. Open the topic list").arg(label));
    setToolTip(label);
    resize(sizeHint());
    update();
}

QSize TopicButton::sizeHint() const {
    QFont f = AppTokens::base(this, 700, 12.5).font;
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    // The label itself may take the chip's 220 pixels; the icons come on top.
    const int text = std::min(int(topic_grouping::kChipWidth), QFontMetrics(f).horizontalAdvance(label_) + 8);
    return {text + 56, int(kChipHeight)};
}

// Gives the top left corner the chip would like, before any clamping. A dragged position wins over
// the dock, and a dock too small in either direction is passed over for the default. A chip of 164
// by 36 in a slot of 200 by 40 at (100, 500) rests at (118, 502).
QPointF TopicButton::current() const {
    const QSizeF window = parentWidget() ? QSizeF(parentWidget()->size()) : QSizeF(size());
    if (stored_) return *stored_;
    if (dock_ && dock_->width() >= width() && dock_->height() >= height())
        return {dock_->center().x() - width() / 2.0, dock_->center().y() - height() / 2.0};
    return topic_grouping::defaultPosition(window, 0);
}

// Moves the widget without changing the stored position, so it can be called again whenever the
// parent or the chip changes size.
void TopicButton::place() {
    if (!parentWidget()) return;
    QPointF at = topic_grouping::placed(current(), QSizeF(parentWidget()->size()), 0, 0);
    // A chip wider than the standard one still stays inside the window.
    at.setX(std::max(topic_grouping::kSideMargin, std::min(at.x(), parentWidget()->width() - width() - topic_grouping::kSideMargin)));
    move(at.toPoint());
    // Keeps the chip above sibling widgets that were added or raised since the last placement.
    raise();
}

// Ends a drag by snapping x to a side and keeping y as dragged. Storing the result means the dock
// no longer counts, and the cleared flag lets the repaint drop the drag outline.
void TopicButton::drop() {
    dragging_ = false;
    if (!parentWidget()) return;
    stored_ = QPointF(topic_grouping::snappedX(current().x(), parentWidget()->width()), current().y());
    place();
    update();
}

// Starts from wherever the chip rests, docked or default included, and skips the distance a mouse
// drag must first cover.
void TopicButton::dragBy(QPointF delta) {
    stored_ = current() + delta;
    place();
    drop();
}

void TopicButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    pressGlobal_ = event->globalPosition();
    // Remembered so that each move is measured from the start of the press; adding up small steps
    // would let clamping and rounding drift into the position.
    pressPos_ = current();
}

void TopicButton::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    const QPointF delta = event->globalPosition() - pressGlobal_;
    // Small shakes still count as a tap: a move of (3, 2) sums to 5 and is ignored, (4, 2) sums to
    // 6 and starts the drag. Once started, the drag goes on even if the pointer returns to where
    // it began.
    if (!dragging_ && delta.manhattanLength() < 6) return;
    dragging_ = true;
    stored_ = pressPos_ + delta;
    place();
    update();
}

void TopicButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    pressed_ = false;
    // A drag ends in a drop and never opens the sheet, even when the pointer is released over the
    // chip.
    if (dragging_) {
        drop();
        return;
    }
    // Releasing outside the chip cancels the tap.
    if (rect().contains(event->position().toPoint()) && onOpen_) onOpen_();
}

// Gives keyboard users the same action as a tap; other keys go on to the base class.
void TopicButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        if (onOpen_) onOpen_();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TopicButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor accent = AppTokens::accent(this);
    p.setPen(QPen(dragging_ || hasFocus() ? accent : kit_color::at(accent, 0.24), dragging_ ? 1.5 : 1));
    p.setBrush(AppTokens::accentSoft(this));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    KitIcon::paint(p, QRectF(12, (height() - 16) / 2.0, 16, 16), QStringLiteral("filter_list"), accent, 16);
    // The font and its letter spacing must match those in sizeHint(), or the measured width no
    // longer fits the drawn label.
    QFont f = AppTokens::base(this, 700, 12.5).font;
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    p.setFont(f);
    p.setPen(accent);
    const QRectF textBox(34, 0, width() - 34 - 26, height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(f).elidedText(label_, Qt::ElideRight, int(textBox.width())));
    KitIcon::paint(p, QRectF(width() - 22, (height() - 14) / 2.0, 14, 14), QStringLiteral("drag_indicator"), kit_color::at(accent, 0.6), 14);
}
