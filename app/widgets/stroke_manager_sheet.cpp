/*
 * Shows the strokes of one ink layer as rows and lets the user delete a stroke, change its purpose
 * or clear everything. Changes flow one way: a button calls the layer, the layer emits
 * strokesChanged, and rebuild throws the rows away and makes new ones from the layer's list. Rows
 * therefore hold no state to keep in step, and the index a button captured stays right until the
 * next rebuild. The extra layers are neither listed nor counted here; they are only emptied along
 * with the main one.
 */
#include "app/widgets/stroke_manager_sheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/widgets/annotation_tool_button.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/ink_painter.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace {

// The stroke on plain white, 60 × 40 with rounded corners (the ink is drawn for paper).
class StrokeManagerThumb : public QWidget {
public:
    // Holds a stroke of its own rather than an index, so painting never has to look into the
    // layer's list.
    StrokeManagerThumb(ink::InkStroke stroke, QWidget* parent) : QWidget(parent), stroke_(std::move(stroke)) { setFixedSize(60, 40); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        // The half-pixel inset puts the centre of the 1 px border at 0.5, so the line covers
        // exactly the outermost pixel instead of being half cut off by the widget's edge.
        clip.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.fillPath(clip, Qt::white);
        // The clip keeps the ink inside the rounded corners. It is undone before the border is
        // drawn, since clipping to the same path would cut away the outer half of the line.
        p.save();
        p.setClipPath(clip);
        ink_painter::paintThumb(p, QSizeF(size()), stroke_);
        p.restore();
        p.setPen(QPen(kit_color::at(AppTokens::border(this), 0.6), 1));
        p.drawPath(clip);
    }

private:
    ink::InkStroke stroke_;
};

// One purpose pill: a dot in the purpose colour and its label; the chosen one is filled with
// the colour at 20 % and ringed in it.
class StrokeManagerPurposeChip : public Tappable {
public:
    // The chosen state is fixed for the chip's life: a click does not toggle it, the next rebuild
    // makes a new chip instead.
    StrokeManagerPurposeChip(ink::InkPurpose purpose, bool chosen, QWidget* parent)
        : Tappable(parent), purpose_(purpose), chosen_(chosen) {
        setAccessibleName(ink::purposeLabel(purpose));
        // The choice is otherwise shown by colour and line width alone, so it is put into words
        // for screen readers.
        setAccessibleDescription(chosen ? QStringLiteral("selected") : QString());
        setFocusPolicy(Qt::StrongFocus);
        const QFontMetrics fm(labelFont());
        // Left padding 8, dot 10, gap 6, label, right padding 8, and 2 for the 1 px inset on both
        // sides. A label 50 px wide gives a chip of 84. These numbers must match the offsets in
        // paintEvent.
        setFixedSize(8 + 10 + 6 + fm.horizontalAdvance(ink::purposeLabel(purpose)) + 8 + 2, fm.height() + 8 + 2);
    }
    bool chosen() const { return chosen_; }

protected:
    // Empty because buildRow connects the clicked signal to retagAt, and the choice is handled
    // there.
    void tap() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor color = QColor::fromRgba(ink::purposeColor(purpose_));
        // One pixel of inset leaves room for the 1.5 px ring, which reaches 0.75 px beyond the
        // path.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const double radius = box.height() / 2;
        QPainterPath shape;
        shape.addRoundedRect(box, radius, radius);
        if (chosen_) p.fillPath(shape, kit_color::at(color, 0.2));
        p.setPen(QPen(chosen_ ? color : AppTokens::border(this), chosen_ ? 1.5 : 1));
        p.drawPath(shape);
        p.setPen(Qt::NoPen);
        // Set only after the outline is drawn; with this brush active, drawPath would fill the
        // whole pill with the solid colour.
        p.setBrush(color);
        p.drawEllipse(QRectF(box.left() + 8, box.center().y() - 5, 10, 10));
        p.setFont(labelFont());
        p.setPen(chosen_ ? color : AppTokens::ink(this));
        // The label starts at 24, which is padding 8 + dot 10 + gap 6.
        p.drawText(QRectF(box.left() + 24, box.top(), box.width() - 24, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   ink::purposeLabel(purpose_));
        paintFocusRing(p, box, radius);
    }

private:
    QFont labelFont() const { return AppTokens::base(this, 700, 11).font; }
    ink::InkPurpose purpose_;
    bool chosen_;
};

QWidget* strokeManagerBadge(ink::InkPurpose purpose, QWidget* parent) {
    const QColor color = QColor::fromRgba(ink::purposeColor(purpose));
    // The colour is captured by value, as the style functions can be called after this function
    // has returned.
    auto* box = new RoundedBox([color](const QObject*) { return kit_color::at(color, 0.18); },
                               [](const QObject*) { return QColor(Qt::transparent); }, 6, parent);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(6, 2, 6, 2);
    line->addWidget(new KitText(ink::purposeLabel(purpose), [color](const QObject* c) { return AppTokens::base(c, 800, 10, color); }, box));
    return box;
}

}  // namespace

StrokeManagerSheet::StrokeManagerSheet(InkAnnotationLayer* main, QList<InkAnnotationLayer*> extras, QWidget* parent)
    : QWidget(parent), main_(main) {
    for (InkAnnotationLayer* l : extras) extras_.append(l);
    setAccessibleName(QStringLiteral("Manage strokes"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 8, 0, 0);
    col->setSpacing(0);
    auto* handle = new RoundedBox(&AppTokens::border, [](const QObject*) { return QColor(Qt::transparent); }, 2, this);
    handle->setFixedSize(40, 4);
    col->addWidget(handle, 0, Qt::AlignHCenter);
    col->addSpacing(10);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 0, 20, 8);
    header->setSpacing(10);
    header->addWidget(new KitIconView(QStringLiteral("brush"), 20, &AppTokens::accent, this));
    title_ = new KitText(QString(), [](const QObject* c) {
        TextStyle s = AppTokens::base(c, 800, 16, AppTokens::ink(c));
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
        return s;
    }, this);
    header->addWidget(title_, 1);
    auto* clear = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::dangerLink, QStringLiteral("Clear all"), QStringLiteral("cleaning_services"),
                                             [this] { clearAll(); }, 32, this);
    clear->setAccessibleName(QStringLiteral("Clear all strokes"));
    // Kept so that rebuild can hide the button when there is nothing to list.
    clearButton_ = clear;
    header->addWidget(clear);
    col->addLayout(header);
    auto* scroll = new QScrollArea(this);
    // Lets the inner widget take the width of the viewport, so the rows fill the sheet.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    list_ = new QVBoxLayout(inner);
    list_->setContentsMargins(12, 4, 12, 16);
    list_->setSpacing(6);
    scroll->setWidget(inner);
    col->addWidget(scroll, 1);
    // Each action goes through the layer; the layer tells when its list changed.
    if (main_) connect(main_, &InkAnnotationLayer::strokesChanged, this, &StrokeManagerSheet::rebuild);
    // The signal reports only later changes, so the first rows are made here. This has to come
    // after title_, clearButton_ and list_ are set; without a main layer it shows the empty
    // message.
    rebuild();
}

void StrokeManagerSheet::open(QWidget* context, InkAnnotationLayer* main, QList<InkAnnotationLayer*> extras) {
    if (!context) return;
    auto* sheet = new StrokeManagerSheet(main, std::move(extras));
    QWidget* window = context->window();
    const int rows = main ? main->strokeCount() : 0;
    // Opens at the height its rows want and never passes 82 % of the window: a long list scrolls
    // inside the sheet rather than growing it. The kit holds the sheet to these shares of the
    // window's height, so the ceiling holds as the window is resized too.
    constexpr double kMaxShare = 0.82;
    // An empty list counts as one row, which leaves space for its message. Three strokes want 120
    // + 3 × 96 = 408 px, a share of 0.51 in a window 800 px high; ten want 1080 px and are held at
    // 0.82.
    const int wanted = 120 + std::max(1, rows) * 96;
    // A window without a height yet would mean dividing by zero, so the largest share is used.
    const double share = window && window->height() > 0 ? std::min(kMaxShare, double(wanted) / window->height()) : kMaxShare;
    // The lower limit may not exceed the opening share: one row in an 800 px window opens at 216 /
    // 800 = 0.27, so the limit becomes 0.27 rather than 0.3.
    kit_host::setDraggableSheetHeight(sheet, share, std::min(share, 0.3), kMaxShare);
    QPointer<QWidget> where(context);
    startTask(QStringLiteral("stroke manager"), [where, sheet]() -> QCoro::Task<void> {
        // The context may be gone by the time the task runs. The sheet was created without a
        // parent, so nothing else would delete it then.
        if (!where) {
            delete sheet;
            co_return;
        }
        auto shown = kit_host::showSheet(where, sheet);
        co_await std::move(shown);
    });
}

// Whole units, rounded down: 90 minutes give "1h ago", 47 hours "1d ago". A stroke without a time
// gives an empty string, which detailLine relies on; a time in the future gives "just now".
QString StrokeManagerSheet::ageLabel(const ink::InkStroke& stroke, qint64 nowMs) {
    if (!stroke.time) return QString();
    const qint64 d = nowMs - *stroke.time;
    const qint64 hours = d / 3'600'000;
    if (hours < 1) return QStringLiteral("just now");
    if (hours < 24) return QString::number(hours) + QStringLiteral("h ago");
    const qint64 days = d / 86'400'000;
    // A month counts as 30 days, so day 29 is still "29d ago", day 30 is "1mo ago", and "0mo ago"
    // cannot occur.
    if (days > 29) return QString::number(d / 2'592'000'000LL) + QStringLiteral("mo ago");
    return QString::number(days) + QStringLiteral("d ago");
}

// The eraser flag wins over the highlight flag. That flag has three states: unset is the neutral
// "Stroke", and it is read only once known to be set.
QString StrokeManagerSheet::kindLabel(const ink::InkStroke& stroke) {
    if (stroke.eraser) return QStringLiteral("Eraser");
    if (!stroke.highlight) return QStringLiteral("Stroke");
    return *stroke.highlight ? QStringLiteral("Highlight") : QStringLiteral("Draw");
}

// With an age it reads like "3h ago · 42 pts", without one "42 points".
QString StrokeManagerSheet::detailLine(const ink::InkStroke& stroke, qint64 nowMs) {
    const QString age = ageLabel(stroke, nowMs);
    const QString count = QString::number(stroke.points.size());
    return age.isEmpty() ? count + QStringLiteral(" points") : age + QStringLiteral(" · ") + count + QStringLiteral(" pts");
}

QString StrokeManagerSheet::titleText() const { return title_->text(); }
// Counts titles rather than layout items, so the empty message does not count as a row.
int StrokeManagerSheet::rowCount() const { return int(rowTitles_.size()); }
// isHidden reflects the button's own setting, so the answer is right even while the sheet itself
// is not on screen, when isVisible would be false.
bool StrokeManagerSheet::clearAllShown() const { return !clearButton_->isHidden(); }
QString StrokeManagerSheet::rowTitle(int index) const { return rowTitles_.value(index); }

void StrokeManagerSheet::rebuild() {
    // Title, button and rows all work from this one list, so the count and the rows agree.
    const QList<ink::InkStroke> strokes = main_ ? main_->strokes() : QList<ink::InkStroke>();
    title_->setText(QStringLiteral("Manage strokes · ") + QString::number(strokes.size()));
    clearButton_->setVisible(!strokes.isEmpty());
    clearLayout(list_);
    // buildRow appends to this list, so titles from the previous build would otherwise stay in
    // front of the new ones.
    rowTitles_.clear();
    QWidget* host = list_->parentWidget();
    if (strokes.isEmpty()) {
        auto* empty = new QWidget(host);
        auto* pad = new QVBoxLayout(empty);
        pad->setContentsMargins(28, 28, 28, 28);
        pad->addWidget(new KitText(QStringLiteral("No strokes on this question yet."),
                                   [](const QObject* c) { return AppTokens::base(c, 500, 13, AppTokens::muted(c)); }, empty));
        list_->addWidget(empty);
        list_->addStretch(1);
        return;
    }
    for (int i = 0; i < strokes.size(); ++i) list_->addWidget(buildRow(i, strokes[i], host));
    // Takes up the spare height, so a few rows stay at the top instead of spreading out.
    list_->addStretch(1);
}

// A row: thumbnail | "#n · kind" with the purpose badge, the detail line | delete; under it
// the six purpose chips (not for an eraser stroke).
QWidget* StrokeManagerSheet::buildRow(int index, const ink::InkStroke& stroke, QWidget* parent) {
    auto* row = new RoundedBox(&AppTokens::surface2, [](const QObject* c) { return kit_color::at(AppTokens::border(c), 0.5); }, 14, parent);
    auto* col = new QVBoxLayout(row);
    col->setContentsMargins(10, 10, 8, 10);
    col->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(new StrokeManagerThumb(stroke, row), 0, Qt::AlignTop);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(2);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(8);
    const QString title = QStringLiteral("#") + QString::number(index + 1) + QStringLiteral(" · ") + kindLabel(stroke);
    // Rows have to be built once each and in index order, as rowTitle looks titles up by position.
    rowTitles_.append(title);
    titleLine->addWidget(new KitText(title, [](const QObject* c) { return AppTokens::base(c, 800, 13, AppTokens::ink(c)); }, row));
    // A stroke without a purpose is shown as highlight, in the badge and in the chosen chip alike;
    // the stroke itself is not changed.
    const ink::InkPurpose shown = stroke.purpose.value_or(ink::InkPurpose::highlight);
    titleLine->addWidget(strokeManagerBadge(shown, row));
    titleLine->addStretch(1);
    middle->addLayout(titleLine);
    // The age is worked out when the row is built and does not advance while the sheet stays open.
    middle->addWidget(new KitText(detailLine(stroke, Clock::nowMs()), [](const QObject* c) { return AppTokens::base(c, 500, 11, AppTokens::muted(c)); }, row));
    top->addLayout(middle, 1);
    auto* remove = new AnnotationToolButton(QStringLiteral("delete_outline"), QStringLiteral("Delete stroke"), AnnotationToolButton::Look::danger, row);
    connect(remove, &QAbstractButton::clicked, this, [this, index] { deleteAt(index); });
    top->addWidget(remove, 0, Qt::AlignTop);
    col->addLayout(top);
    if (!stroke.eraser) {
        // Three a line: the six chips wrap the same way on every sheet width.
        auto* chips = new QGridLayout;
        chips->setHorizontalSpacing(6);
        chips->setVerticalSpacing(6);
        const auto purposes = ink::allPurposes();
        for (int p = 0; p < purposes.size(); ++p) {
            auto* chip = new StrokeManagerPurposeChip(purposes[p], purposes[p] == shown, row);
            connect(chip, &QAbstractButton::clicked, this, [this, index, purpose = purposes[p]] { retagAt(index, purpose); });
            // Chip 4, for example, goes to row 4 / 3 = 1 and column 4 % 3 = 1.
            chips->addWidget(chip, p / 3, p % 3, Qt::AlignLeft);
        }
        // Column 3 holds no chip; it takes the leftover width so the three chip columns stay
        // together on the left.
        chips->setColumnStretch(3, 1);
        col->addLayout(chips);
    }
    return row;
}

// The layer announces the change, which rebuilds the rows.
void StrokeManagerSheet::deleteAt(int index) {
    if (main_) main_->removeStrokeAt(index);
}

// Nothing in the row is updated here: the badge and the chosen chip follow when the layer's signal
// causes a rebuild.
void StrokeManagerSheet::retagAt(int index, ink::InkPurpose purpose) {
    if (main_) main_->retagStrokeAt(index, purpose);
}

// Empties the main layer, then those extra layers that still exist and have strokes, and closes
// the sheet last. It acts at once, without asking.
void StrokeManagerSheet::clearAll() {
    if (main_) main_->clear();
    for (const auto& extra : extras_)
        if (extra && extra->strokeCount() > 0) extra->clear();
    kit_host::close(this);
}
