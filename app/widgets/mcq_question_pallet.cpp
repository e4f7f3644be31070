#include "app/widgets/mcq_question_pallet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/helpers/wording.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

PalletStatus PalletFlags::palletStatus() const {
    if (attempted && markedForReview) return PalletStatus::answeredFlagged;
    if (attempted && guess) return PalletStatus::guess;
    if (attempted) return PalletStatus::answered;
    if (markedForReview) return PalletStatus::markedForReview;
    if (guess) return PalletStatus::guess;
    if (skipped) return PalletStatus::skipped;
    return PalletStatus::unseen;
}

namespace mcq_pallet {

CellLook lookOf(PalletStatus status) {
    switch (status) {
    case PalletStatus::unseen:
    case PalletStatus::current: return {QuestionStatus::notVisited, false};
    case PalletStatus::answered: return {QuestionStatus::answered, false};
    // A mark is drawn the same with or without an answer; only the spoken state tells them apart.
    case PalletStatus::answeredFlagged:
    case PalletStatus::markedForReview: return {QuestionStatus::marked, false};
    case PalletStatus::skipped: return {QuestionStatus::skipped, false};
    case PalletStatus::guess: return {QuestionStatus::answered, true};
    }
    return {QuestionStatus::notVisited, false};
}

QString spokenState(PalletStatus status) {
    switch (status) {
    case PalletStatus::unseen: return QStringLiteral("not visited");
    case PalletStatus::current: return QStringLiteral("currently viewing");
    case PalletStatus::answered: return QStringLiteral("answered");
    case PalletStatus::answeredFlagged: return QStringLiteral("answered and marked for review");
    case PalletStatus::skipped: return QStringLiteral("skipped");
    case PalletStatus::markedForReview: return QStringLiteral("marked for review");
    case PalletStatus::guess: return QStringLiteral("tagged as guess");
    }
    return {};
}

QString countLine(int total) { return Wording::count(total, QStringLiteral("question")); }

QList<LegendEntry> legendEntries() {
    const auto cell = [](QuestionStatus status, bool guess) {
        return [=](const QObject* c) { return ExamPaletteColors::forStatus(c, false, status, guess, false); };
    };
    // A swatch on a plain surface, outlined (not visited or skipped) or ringed (on screen).
    const auto plain = [](ColorRole border, double width) {
        return [=](const QObject* c) { return PaletteCellColors{AppTokens::surface(c), border(c), AppTokens::ink(c), std::nullopt, std::nullopt, width}; };
    };
    // The filled swatches take the colours of the cells they explain: a marked question is the
    // warning fill, so a guess shows as its cell does, in the soft warning fill inside a warning
    // border, not in a second warning fill that would read as a mark.
    return {{QStringLiteral("Answered"), cell(QuestionStatus::answered, false)},
            {QStringLiteral("Marked for review"), cell(QuestionStatus::marked, false)},
            {QStringLiteral("Tagged guess"), cell(QuestionStatus::answered, true)},
            {QStringLiteral("Not visited / skipped"), plain(&AppTokens::border, 1)},
            {QStringLiteral("Currently viewing"), plain(&AppTokens::accent, 2.2)}};
}

// ---- PalletCell ------------------------------------------------------------------------------

PalletCell::PalletCell(PalletItem item, int position, bool current, std::function<void(int)> onTap, QWidget* parent)
    : Tappable(parent), item_(std::move(item)), position_(position), current_(current), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("PalletCell"));
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Question ") + item_.label + QStringLiteral(", ") + spokenState(item_.status));
    setToolTip(accessibleName());
}

PaletteCellColors PalletCell::colors() const {
    const CellLook look = lookOf(item_.status);
    return ExamPaletteColors::forStatus(this, current_, look.status, look.guess, false);
}

// Sketch: ┌──────┐  rounded 8, fill and border (2 px when current) from the palette colours,
//         │▘ 12  │  the label centred (13 px, 700), a 10-pixel bookmark glyph at (3, 2) for
//         └──────┘  marked questions; hover and focus lay an accent veil or ring over it.
// The current cell is drawn 2 px inside a soft accent glow, as the exam's strip draws it: its
// accent border alone is lost on an answered (accent) cell.
void PalletCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PaletteCellColors c = colors();
    const double w = c.borderWidth;
    QRectF outer(rect());
    if (current_) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::accent(this), 0.18));
        p.drawRoundedRect(outer, 10, 10);
        outer.adjust(2, 2, -2, -2);
    }
    const QRectF box = outer.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    p.setPen(QPen(c.border, w));
    p.setBrush(c.fill);
    p.drawRoundedRect(box, 8, 8);
    const bool ring = focusRingShown(this);
    if (underMouse() || ring) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::ink(this), 0.06));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    // The kit's ring, which stands out on the cell's fill whatever its status colour.
    paintFocusRing(p, box, 8, c.fill);
    QFont f = AppTokens::base(this, 700, 13).font;
    p.setFont(f);
    p.setPen(c.text);
    p.drawText(QRectF(rect()), Qt::AlignCenter, item_.label);
    if (lookOf(item_.status).status == QuestionStatus::marked && c.marker)
        KitIcon::paint(p, QRectF(3, 2, 10, 10), QStringLiteral("bookmark"), *c.marker, 10);
}

// ---- FlowBox ---------------------------------------------------------------------------------

FlowBox::FlowBox(double hSpacing, double vSpacing, QWidget* parent) : QWidget(parent), hSpacing_(hSpacing), vSpacing_(vSpacing) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void FlowBox::add(QWidget* child) {
    child->setParent(this);
    children_ << child;
    updateGeometry();
}

int FlowBox::place(int width, bool apply) const {
    double x = 0, y = 0;
    int rowH = 0;
    for (QWidget* child : children_) {
        const QSize s = child->sizeHint().expandedTo(child->minimumSize());
        if (x > 0 && qRound(x) + s.width() > width) {
            x = 0;
            y += rowH + vSpacing_;
            rowH = 0;
        }
        if (apply) child->setGeometry(QRect(QPoint(qRound(x), qRound(y)), s));
        x += s.width() + hSpacing_;
        rowH = std::max(rowH, s.height());
    }
    return children_.isEmpty() ? 0 : qRound(y) + rowH;
}

int FlowBox::heightForWidth(int width) const { return place(width, false); }

QSize FlowBox::sizeHint() const { return QSize(320, heightForWidth(width() > 0 ? width() : 320)); }

QSize FlowBox::minimumSizeHint() const { return QSize(48, heightForWidth(width() > 0 ? width() : 320)); }

void FlowBox::resizeEvent(QResizeEvent*) { relayout(); }

bool FlowBox::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) relayout();
    return QWidget::event(event);
}

void FlowBox::relayout() {
    // The height follows the width: once the layout gives a new width the hints change, and the
    // layouts above (a scroll area among them) must ask again, or they keep the height of the
    // first, narrower guess and scroll over empty space.
    const int height = place(width(), true);
    if (height != laidOutHeight_) {
        laidOutHeight_ = height;
        updateGeometry();
    }
}

namespace {

// One legend entry: a 14 × 14 swatch (filled, outlined or ringed) and its caption.
class LegendSwatch : public QWidget {
public:
    LegendSwatch(std::function<PaletteCellColors(const QObject*)> colors, QWidget* parent)
        : QWidget(parent), colors_(std::move(colors)) {
        setFixedSize(14, 14);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PaletteCellColors c = colors_(this);
        const double w = c.borderWidth;
        const QRectF box = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
        p.setPen(w > 0 ? QPen(c.border, w) : Qt::NoPen);
        p.setBrush(c.fill);
        p.drawRoundedRect(box, 4, 4);
    }

private:
    std::function<PaletteCellColors(const QObject*)> colors_;
};

QWidget* legendEntry(const LegendEntry& e, QWidget* parent) {
    const QString& caption = e.caption;
    auto* entry = new QWidget(parent);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, Space::s12, 0);
    row->setSpacing(Space::s6);
    row->addWidget(new LegendSwatch(e.colors, entry));
    // A plain text keeps its own width in the entry's size (a single-line text would give up its
    // width to the layout and leave the entry a bare swatch). The entry is sized by its layout,
    // so it grows with the text size in force where the sheet is shown (a size fixed when it was
    // built, before the sheet was placed in the window, cut the captions at a larger text).
    row->addWidget(text(caption, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::ink2(c)); }, entry));
    row->setSizeConstraint(QLayout::SetFixedSize);
    return entry;
}

// The legend's rounded panel in the page-background colour with a thin border.
class LegendPanel : public QWidget {
public:
    explicit LegendPanel(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::scaffold(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

}  // namespace

}  // namespace mcq_pallet

using namespace mcq_pallet;

McqQuestionPallet::McqQuestionPallet(QList<PalletSection> sections, int currentIndex, std::function<void(int)> onTap,
                                     QWidget* parent)
    : QWidget(parent), sections_(std::move(sections)), currentIndex_(currentIndex), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("McqQuestionPallet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new GrabHandle(44, this), 0, Qt::AlignHCenter);
    col->addSpacing(Space::s12);
    col->addWidget(buildHeader());
    col->addSpacing(Space::s12);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* body = new QWidget(scroll);
    auto* bodyCol = new QVBoxLayout(body);
    bodyCol->setContentsMargins(0, Space::s2, Space::s4, Space::s2);
    bodyCol->setSpacing(0);
    bodyCol->addWidget(buildGrid());
    bodyCol->addSpacing(Space::s16);
    bodyCol->addWidget(buildLegend());
    bodyCol->addStretch();
    scroll->setWidget(body);
    col->addWidget(scroll, 1);

    col->addSpacing(Space::s12);
    auto* close = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Close"), QString(), [this] { this->close(); }, 46, this);
    close->setObjectName(QStringLiteral("PalletClose"));
    closeButton_ = close;
    col->addWidget(close);
    // The keyboard starts on the question on screen (else the first one), so Tab and Enter work
    // from there; without cells it starts on "Close".
    QWidget* start = cells_.isEmpty() ? closeButton_ : cells_.first();
    for (PalletCell* cell : cells_)
        if (cell->isCurrent()) start = cell;
    setFocusProxy(start);
}

QWidget* McqQuestionPallet::buildHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(Space::s2);
    titles->addWidget(text(QStringLiteral("Question palette"), [](const QObject* c) { return weighted(AppTokens::titleMd(c)); }, header));
    count_ = text(countText(), [](const QObject* c) { return AppTokens::caption(c); }, header);
    titles->addWidget(count_);
    row->addLayout(titles, 1);
    CustomButton::Props props;
    props.icon = QStringLiteral("close");
    props.textColor = &AppTokens::ink2;
    props.height = 36;
    props.width = 36;
    props.radius = 18;
    props.onTap = [this] { close(); };
    auto* icon = new CustomButton(props, header);
    icon->setObjectName(QStringLiteral("PalletCloseIcon"));
    icon->setToolTip(QStringLiteral("Close"));
    icon->setAccessibleName(QStringLiteral("Close"));
    closeIcon_ = icon;
    row->addWidget(icon, 0, Qt::AlignTop);
    return header;
}

QWidget* McqQuestionPallet::buildGrid() {
    auto* grid = new QWidget(this);
    auto* col = new QVBoxLayout(grid);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s8);  // groups stack like one more row of the flow
    int offset = 0;
    for (const PalletSection& section : sections_) {
        if (section.items.isEmpty()) continue;
        auto* group = new FlowBox(8, 8, grid);
        for (int i = 0; i < section.items.size(); ++i) {
            const int position = offset + i;
            auto* cell = new PalletCell(section.items[i], position, position == currentIndex_, [this](int p) { tap(p); }, group);
            cells_ << cell;
            group->add(cell);
        }
        col->addWidget(group);
        offset += int(section.items.size());
    }
    return grid;
}

QWidget* McqQuestionPallet::buildLegend() {
    auto* panel = new LegendPanel(this);
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(14, Space::s12, 14, Space::s12);
    col->setSpacing(Space::s8);
    col->addWidget(text(QStringLiteral("LEGEND"), [](const QObject* c) { return AppTokens::overline(c); }, panel));
    auto* flow = new FlowBox(4, 8, panel);
    // The swatches are drawn by the cells' own colours, so the legend explains what the grid shows.
    for (const LegendEntry& e : legendEntries()) {
        legend_ << e.caption;
        flow->add(legendEntry(e, flow));
    }
    col->addWidget(flow);
    return panel;
}

int McqQuestionPallet::total() const {
    int n = 0;
    for (const PalletSection& s : sections_) n += int(s.items.size());
    return n;
}

QString McqQuestionPallet::countText() const { return countLine(total()); }

QStringList McqQuestionPallet::legendCaptions() const { return legend_; }

PaletteCellColors McqQuestionPallet::legendColors(int entry) const {
    const QList<LegendEntry> entries = legendEntries();
    return entry >= 0 && entry < entries.size() ? entries[entry].colors(this) : PaletteCellColors{};
}

QSize McqQuestionPallet::sizeHint() const {
    // Opens at 70 % of the window's height (at least 40 %, the sheet host caps it).
    const QWidget* top = window() && window() != this ? window() : nullptr;
    const int h = top ? std::max(int(top->height() * 0.7), int(top->height() * 0.4)) : 520;
    return QSize(560, h);
}

void McqQuestionPallet::tap(int position) {
    Haptics::selection();
    if (onTap_) onTap_(position);
}

void McqQuestionPallet::close() {
    Haptics::selection();
    kit_host::close(this);
}

QCoro::Task<void> McqQuestionPallet::show(QWidget* context, int currentIndex, std::function<void(int)> onJump,
                                          QList<PalletSection> sections) {
    auto* sheet = new McqQuestionPallet(std::move(sections), currentIndex, nullptr);
    QPointer<McqQuestionPallet> guard(sheet);
    sheet->onTap_ = [guard](int position) {
        if (guard) kit_host::close(guard, position);
    };
    auto shown = kit_host::showSheet(context, sheet);
    const QVariant result = co_await std::move(shown);
    // Only a tapped cell closes with a position; a jump reaches the caller after the close.
    if (result.isValid() && result.canConvert<int>() && onJump) onJump(result.toInt());
}
