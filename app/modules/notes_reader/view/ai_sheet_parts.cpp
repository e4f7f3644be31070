/*
 * Paints and lays out the pieces the AI sheets are built from: pills, answer tiles, a resizable
 * frame and small builders for titles, boxes and body states. Pills and tiles draw themselves from
 * state that their setters change, so their size hints and painting have to agree on the same
 * offsets. The frame keeps its height as a fraction of the window's; the grab handle looks for its
 * enclosing frame when shown and lets it filter the mouse events, which turn into changes of that
 * fraction. The builders create their widgets under the given parent, and some also hand back an
 * inner layout or label for the caller to fill or update.
 */
#include "app/modules/notes_reader/view/ai_sheet_parts.h"

#include "app/widgets/kit_host.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include "app/widgets/page_scroll.h"
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/notes_reader/store/ai_sheet_rules.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

// ---- AiPill --------------------------------------------------------------------------------

AiPill::AiPill(QString text, Look look, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), text_(std::move(text)), look_(std::move(look)) {
    // Reads the member, because the parameter has already been moved from.
    setAccessibleName(text_);
    setOnTap(std::move(onTap));
}

// The width depends on the text and on whether there is an icon, so the layout is told to measure
// again as well as to repaint.
void AiPill::setContent(const QString& text, Look look) {
    text_ = text;
    look_ = std::move(look);
    setAccessibleName(text_);
    updateGeometry();
    update();
}

// An empty callback makes the pill a plain label: it leaves the tab order, shows the arrow cursor
// and paints no focus ring. The callback can be set or cleared at any time, and focus and cursor
// follow it.
void AiPill::setOnTap(std::function<void()> onTap) {
    onTap_ = std::move(onTap);
    setFocusPolicy(onTap_ ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Stores the flag only; the look, the cursor and the focus policy stay as they are.
void AiPill::setTapsEnabled(bool enabled) { tapsEnabled_ = enabled; }

void AiPill::setBusy(bool busy) {
    busy_ = busy;
    update();
}

QSize AiPill::sizeHint() const {
    const QFontMetrics fm(sheet_parts::weighted(AppTokens::caption(this), 700).font);
    // The busy ring and the icon share one slot of 18, the same step by which paintEvent moves the
    // text. A change to one needs the other, or the text is cut off.
    const int icon = look_.icon.isEmpty() && !busy_ ? 0 : 18;
    return {fm.horizontalAdvance(text_) + icon + 2 * Space::s12 + 2, std::max(fm.height() + Space::s8, 26)};
}

void AiPill::tap() {
    if (tappable()) onTap_();
}

// A fully rounded box: [icon or ring] text.
void AiPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so that the 1 wide outline falls on whole pixels and is not
    // clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(look_.outline ? QPen(look_.outline(this), 1) : Qt::NoPen);
    p.setBrush(look_.fill ? look_.fill(this) : Qt::transparent);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor ink = look_.ink ? look_.ink(this) : AppTokens::ink(this);
    double x = Space::s12;
    // Busy wins over the icon, so the ring takes the icon's place and the text does not shift in a
    // pill that has one.
    if (busy_) {
        p.setPen(QPen(ink, 2));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, with negative spans running clockwise:
        // from 12 o'clock through 270 degrees to 9 o'clock, leaving the upper left quarter open.
        p.drawArc(QRectF(x, height() / 2.0 - 6, 12, 12), 90 * 16, -270 * 16);
        x += 18;
    } else if (!look_.icon.isEmpty()) {
        KitIcon::paint(p, QRectF(x, 0, 14, height()), look_.icon, ink, 14);
        x += 18;
    }
    p.setFont(sheet_parts::weighted(AppTokens::caption(this), 700).font);
    p.setPen(ink);
    p.drawText(QRectF(x, 0, width() - x - Space::s8, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
    if (onTap_) paintFocusRing(p, box, box.height() / 2);
}

// ---- AiOptionTile --------------------------------------------------------------------------

AiOptionTile::AiOptionTile(QString letter, QString text, std::function<void()> onTap, QWidget* parent, ColorRole neutralFill)
    : Tappable(parent), letter_(std::move(letter)), text_(std::move(text)), onTap_(std::move(onTap)),
      neutralFill_(neutralFill ? std::move(neutralFill) : ColorRole(&AppTokens::surface)) {
    // Letter "A" with text "Aorta" is announced as "A. Aorta"; without a letter the text stands
    // alone.
    setAccessibleName(letter_.isEmpty() ? text_ : letter_ + QStringLiteral(". ") + text_);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The text wraps, so a narrower tile has to be taller. Without this flag layouts would not ask
    // heightForWidth and would keep the height of the hint.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The mark and the answered state are separate: in an answered question, an option that was
// neither chosen nor correct can stay neutral and still lose the hand cursor.
void AiOptionTile::setMark(Mark mark, bool answered) {
    mark_ = mark;
    answered_ = answered;
    setCursor(answered ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

void AiOptionTile::tap() {
    if (tappable()) onTap_();
}

// [ (A) ] text …………… [✓]: 10 left, a 22 circle, 10, the text, 10, an 18 icon, 10.
QRectF AiOptionTile::textRect(int width) const { return QRectF(42, 8, std::max(10, width - 42 - 38), 0); }

// Measures the wrapped text in the same column that paintEvent draws it in. At a width of 320 that
// column is 320 - 42 - 38 = 240. The 10000 gives the text room to wrap without a height limit, 16
// is the 8 above and below, and the minimum of 38 fits the 22 circle with the same margins.
int AiOptionTile::heightForWidth(int width) const {
    const QFontMetrics fm(AppTokens::body(this).font);
    const QRect r = fm.boundingRect(textRect(width).toRect().adjusted(0, 0, 0, 10000), Qt::TextWordWrap, text_);
    return std::max(38, r.height() + 16);
}

QSize AiOptionTile::sizeHint() const { return {320, heightForWidth(320)}; }

// The neutral fill is the caller's choice, or the surface colour when none was given; a mark
// overrides it.
QColor AiOptionTile::fillColor() const {
    if (mark_ == Mark::correct) return AppTokens::successSoft(this);
    if (mark_ == Mark::wrong) return AppTokens::dangerSoft(this);
    return neutralFill_(this);
}

QString AiOptionTile::markIcon() const {
    if (mark_ == Mark::neutral) return {};
    return mark_ == Mark::correct ? QStringLiteral("check_circle") : QStringLiteral("cancel");
}

void AiOptionTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A neutral tile has a border-coloured edge and a secondary ink for its letter; a marked one
    // uses a single colour for edge, letter and icon.
    QColor edge = AppTokens::border(this), mark = AppTokens::ink2(this);
    if (mark_ == Mark::correct) edge = mark = AppTokens::success(this);
    if (mark_ == Mark::wrong) edge = mark = AppTokens::danger(this);
    p.setPen(QPen(edge, 1));
    p.setBrush(fillColor());
    p.drawRoundedRect(box, 10, 10);
    const QRectF circle(10, height() / 2.0 - 11, 22, 22);
    if (letter_.isEmpty()) {
        // The ring stands where the mark goes: a marked row shows its check or cross instead.
        if (mark_ == Mark::neutral) KitIcon::paint(p, circle, QStringLiteral("radio_button_unchecked"), AppTokens::muted(this), 18);
        else KitIcon::paint(p, circle, markIcon(), mark, 18);
    } else {
        p.setPen(QPen(mark, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle);
        p.setFont(sheet_parts::weighted(AppTokens::caption(this), 700).font);
        p.drawText(circle, Qt::AlignCenter, letter_);
    }
    p.setFont(mark_ == Mark::correct ? sheet_parts::weighted(AppTokens::body(this), 700).font : AppTokens::body(this).font);
    p.setPen(AppTokens::ink(this));
    QRectF t = textRect(width());
    // textRect leaves the height at 0, so it is filled in here, less the 8 above and below, to
    // centre the text vertically.
    t.setHeight(height() - 16);
    p.drawText(t, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text_);
    // Only a lettered tile gets the icon at the right; one without a letter already shows its mark
    // in the circle on the left.
    if (mark_ != Mark::neutral && !letter_.isEmpty()) KitIcon::paint(p, QRectF(width() - 28, 0, 18, height()), markIcon(), mark, 18);
    paintFocusRing(p, box, 10);
}

// ---- AiSheetFrame --------------------------------------------------------------------------

AiSheetFrame::AiSheetFrame(double initial, double smallest, double largest, QWidget* parent)
    : QWidget(parent), fraction_(initial), smallest_(smallest), largest_(largest) {
    // The AI sheets round their top corners a little more than the kit's sheets.
    setProperty(kit_host::kSheetCornerRadiusProperty, kCornerRadius);
}

// A frame that is itself the top-level window, or has none, would measure against its own height,
// which it is busy deciding; a fixed 760 stands in then.
int AiSheetFrame::windowHeight() const {
    const QWidget* w = window();
    return w && w != this ? w->height() : 760;
}

// Dragging down (positive dy) shrinks the sheet and dragging up grows it. In a window 800 high at
// fraction 0.5, a dy of -80 gives 0.5 + 0.1 = 0.6, and the target height goes from 360 to 440. The
// smallest fraction must not exceed the largest, as std::clamp requires.
void AiSheetFrame::dragBy(int dy) {
    const double next = std::clamp(fraction_ - double(dy) / std::max(1, windowHeight()), smallest_, largest_);
    // At either limit the clamped value stays the same, so further dragging causes no new layout.
    if (qFuzzyCompare(next, fraction_)) return;
    fraction_ = next;
    setMinimumHeight(targetHeight());
}

// The overlay's card pads the content by 20 on each side.
int AiSheetFrame::targetHeight() const { return std::max(160, int(windowHeight() * fraction_) - 40); }
// The height follows the current fraction; the 560 is only a preferred width.
QSize AiSheetFrame::sizeHint() const { return {560, targetHeight()}; }

// The frame is measured as empty until it is shown; from then on its height holds the card open.
void AiSheetFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setMinimumHeight(targetHeight());
}
// Equal to the size hint, so a layout that respects minimum hints does not squeeze the sheet below
// its target height.
QSize AiSheetFrame::minimumSizeHint() const { return sizeHint(); }

// Runs for the widgets this frame filters, here the strip with the grab handle. A press starts a
// drag, each move passes on the distance since the last one, and a release ends it. Press and drag
// moves are consumed; the release goes on to the strip.
bool AiSheetFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // Global coordinates, because the strip itself moves as the sheet is resized, which would
        // distort positions measured inside it.
        dragY_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint().y();
        return true;
    }
    if (event->type() == QEvent::MouseMove && dragY_ >= 0) {
        const int y = static_cast<QMouseEvent*>(event)->globalPosition().toPoint().y();
        dragBy(y - dragY_);
        // Keeps the last position, not the starting one: dragBy adds to the current fraction, so
        // passing the whole distance each time would count it repeatedly.
        dragY_ = y;
        return true;
    }
    // -1 means that no drag is running, and the move branch above ignores it.
    if (event->type() == QEvent::MouseButtonRelease) dragY_ = -1;
    return QWidget::eventFilter(watched, event);
}

// ---- ai_parts ------------------------------------------------------------------------------

namespace ai_parts {

namespace {
// The strip that holds the handle takes the drags for the frame it sits in.
class AiHandleStrip : public QWidget {
public:
    explicit AiHandleStrip(QWidget* parent) : QWidget(parent) {
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, Space::s8, 0, Space::s8);
        col->addWidget(new sheet_parts::GrabHandle(36, this), 0, Qt::AlignHCenter);
        setCursor(Qt::SizeVerCursor);
    }

protected:
    // The frame is looked up on show and not in the constructor, since the strip may be built
    // before its parents are placed inside the frame. The nearest frame wins, and without one the
    // strip takes no drags. Showing it again is harmless: Qt keeps a given filter once per object.
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* frame = qobject_cast<AiSheetFrame*>(w)) {
                installEventFilter(frame);
                break;
            }
    }
};
}  // namespace

QWidget* grabHandle(QWidget* parent) { return new AiHandleStrip(parent); }

// Wraps a style in another that changes its weight and, when a colour function is given, its
// colour; a null one keeps the base colour. Both are worked out on each call for the widget passed
// in, so nothing is fixed at the time of wrapping.
KitText::StyleFor styled(KitText::StyleFor base, int weight, QColor (*color)(const QObject*)) {
    return [base = std::move(base), weight, color](const QObject* c) {
        TextStyle s = base(c);
        s.font.setWeight(QFont::Weight(weight));
        if (color) s.color = color(c);
        return s;
    };
}

KitText* text(QWidget* parent, const QString& value, KitText::StyleFor style) { return new KitText(value, std::move(style), parent); }

// The title takes all the spare width, which pushes the optional trailing widget to the right
// edge. That widget is reparented to the row and is destroyed with it.
QWidget* sheetTitle(QWidget* parent, const QString& icon, const QString& title, QWidget* trailing, KitText** titleOut) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(Space::s16, 0, Space::s16, 0);
    line->setSpacing(Space::s12);
    line->addWidget(new sheet_parts::IconBadge(icon, &AppTokens::accent, &AppTokens::accentSoft, 36, 18, 8, row));
    KitText* label = text(row, title, styled(&AppTokens::titleMd, 800));
    label->setObjectName(QStringLiteral("aiSheetTitle"));
    line->addWidget(label, 1);
    if (trailing) {
        trailing->setParent(row);
        line->addWidget(trailing);
    }
    // Lets the caller change the title later without searching for the label.
    if (titleOut) *titleOut = label;
    return row;
}

// `what` is placed in the middle of a sentence, so it should be a lower-case noun: "summary" gives
// "The AI summary for this chapter is being prepared."
QWidget* absentState(QWidget* parent, const QString& what) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("aiAbsentState"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    col->setSpacing(Space::s8);
    // With its twin at the end, this stretch keeps the message vertically centred in a tall sheet.
    col->addStretch(1);
    col->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 40, &AppTokens::muted, box), 0, Qt::AlignHCenter);
    KitText* title = text(box, QStringLiteral("Not generated yet"), styled(&AppTokens::titleSm, 700));
    title->setAlignment(Qt::AlignHCenter);
    col->addWidget(title);
    KitText* line = text(box,
                         QStringLiteral("The AI ") + what +
                             QStringLiteral(" for this chapter is being prepared. Once the enrichment pipeline finishes for this PDF, "
                                            "this sheet will surface the data automatically. Tap the AI Explain (💡) button for a "
                                            "live, page-aware answer instead."),
                         styled(&AppTokens::body, 400, &AppTokens::muted));
    line->setAlignment(Qt::AlignHCenter);
    line->setObjectName(QStringLiteral("aiAbsentLine"));
    col->addWidget(line);
    col->addStretch(1);
    return box;
}

// The content goes into the layout returned through `columnOut`; callers that want only the empty
// box may pass null.
QWidget* box(QWidget* parent, ColorRole fill, ColorRole outline, double radius, QVBoxLayout** columnOut, int padding) {
    auto* b = new RoundedBox(std::move(fill), std::move(outline), radius, parent);
    auto* col = new QVBoxLayout(b);
    col->setContentsMargins(padding, padding, padding, padding);
    col->setSpacing(Space::s6);
    if (columnOut) *columnOut = col;
    return b;
}

QWidget* highYieldBlock(QWidget* parent, const QString& heading, const QStringList& items) {
    QVBoxLayout* col = nullptr;
    // The outline is the warning colour at 0.3 opacity, computed when asked for so that it follows
    // the same role as the icon and heading.
    QWidget* b = box(parent, &AppTokens::warningSoft, [](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.3); }, 12, &col);
    b->setObjectName(QStringLiteral("aiHighYield"));
    auto* head = new QHBoxLayout();
    head->setSpacing(Space::s6);
    head->addWidget(new KitIconView(QStringLiteral("local_fire_department"), 16, &AppTokens::warning, b));
    head->addWidget(text(b, heading, styled(&AppTokens::caption, 800, &AppTokens::warning)), 1);
    col->addLayout(head);
    // One text per item in the given order; an empty list leaves the heading alone, so a caller
    // that wants no block has to check first.
    for (const QString& item : items) col->addWidget(text(b, item, styled(&AppTokens::body, 400, &AppTokens::ink)));
    return b;
}

// Returns null when the rules give the difficulty no tone, so callers must check before adding it
// to a layout. The tone picks the colours, while the label is the given text in capitals.
QWidget* difficultyPill(QWidget* parent, const QString& difficulty) {
    using ai_sheet_rules::DifficultyTone;
    const DifficultyTone tone = ai_sheet_rules::difficultyTone(difficulty);
    if (tone == DifficultyTone::none) return nullptr;
    AiPill::Look look;
    if (tone == DifficultyTone::danger) look = {&AppTokens::dangerSoft, {}, &AppTokens::danger, {}};
    else if (tone == DifficultyTone::warning) look = {&AppTokens::warningSoft, {}, &AppTokens::warning, {}};
    else look = {&AppTokens::successSoft, {}, &AppTokens::success, {}};
    auto* pill = new AiPill(difficulty.toUpper(), look, {}, parent);
    pill->setObjectName(QStringLiteral("aiDifficultyPill"));
    return pill;
}

// The chips have no callback, so they are labels outside the tab order. Duplicate texts each get
// their own chip, and the look is copied into every one.
QWidget* chipFlow(QWidget* parent, const QStringList& texts, const AiPill::Look& look, int gap) {
    auto* holder = new QWidget(parent);
    auto* flow = new ChipFlowLayout(holder, gap);
    for (const QString& t : texts) flow->addWidget(new AiPill(t, look, {}, holder));
    return holder;
}

// The body shown while a record is being fetched; the object name lets it be found in the widget
// tree.
QWidget* progress(QWidget* parent, int diameter) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("aiProgress"));
    auto* col = new QVBoxLayout(holder);
    col->setContentsMargins(0, Space::s24, 0, Space::s24);
    col->addWidget(new KitSpinner(diameter, 3, &AppTokens::accent, holder), 0, Qt::AlignCenter);
    return holder;
}

// Content belongs in the column handed back, which lies inside the scroll area; the returned area
// is what goes into the sheet. The four margins surround the content and scroll with it.
QWidget* scrollBody(QWidget* parent, QVBoxLayout** columnOut, int left, int top, int right, int bottom) {
    PageScroll page = PageScroll::make(parent, QMargins(left, top, right, bottom), Space::s12);
    if (columnOut) *columnOut = page.column;
    return page.area;
}

}  // namespace ai_parts
