/*
 * Builds the pieces the registration forms are put together from: headings, fields, date entry,
 * messages and two hand-painted choice controls. The free functions create widgets under the
 * caller's parent and either add them to the caller's column or hand them back to be placed. A tap
 * on a card or chip only runs its callback; the owner answers with setSelected(), which stores the
 * state and repaints. The card measures its wrapped texts with the same helpers for layout and for
 * painting, so the two agree on its height.
 */
#include "app/modules/auth/view/registration_parts.h"
#include <algorithm>
#include <QEvent>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/clock.h"
#include "app/modules/auth/view/typed_date_input.h"
#include "app/widgets/date_picker_dialog.h"
#include "app/widgets/kit_text_field.h"

#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace registration_parts {

namespace {
// The step number on the blue gradient.
class StepBadge : public QWidget {
public:
    // The fixed side of 38 is also the end point of the gradient in paintEvent; the two change
    // together.
    StepBadge(int step, QWidget* parent) : QWidget(parent), step_(step) { setFixedSize(38, 38); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(QPointF(0, 0), QPointF(38, 38));
        g.setColorAt(0, sheet_parts::gradientStart());
        g.setColorAt(1, sheet_parts::gradientEnd());
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 11, 11);
        const TextStyle s = AppTokens::base(this, 700, 16, QColor(Qt::white));
        p.setFont(s.font);
        p.setPen(s.color);
        p.drawText(rect(), Qt::AlignCenter, QString::number(step_));
    }

private:
    int step_;
};
// A rounded panel in the soft accent colour.
class SoftPanel : public QWidget {
public:
    explicit SoftPanel(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The colour is read at each paint and not stored, so a repaint picks up the current
        // theme.
        p.setBrush(AppTokens::accentSoft(this));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};
}  // namespace

KitTextField* textField(const QString& hint, QWidget* parent) {
    auto* f = new KitTextField(hint, parent);
    f->setMinimumHeight(50);
    f->setAccessibleName(hint);
    // The field and the line edit inside it are separate widgets to a screen reader, so both get
    // the name.
    f->lineEdit()->setAccessibleName(hint);
    return f;
}

// `onPick` is used twice, by the calendar button and by Enter, so it is copied; `onTyped` has one
// user and is moved on.
KitTextField* addDateField(QVBoxLayout* column, const QString& hint, QWidget* parent, std::function<void()> onPick, const QString& format,
                           std::function<void(QDate)> onTyped) {
    KitTextField* field = textField(hint, parent);
    // Replaces the name on the outer field only; the line edit inside keeps the hint as its name.
    field->setAccessibleName(QStringLiteral("Date of birth"));
    auto* typed = new TypedDateInput(field->lineEdit(), format, std::move(onTyped));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(field, 1);
    auto* calendar = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("calendar_month"), onPick, 50, parent);
    calendar->setFixedWidth(56);
    calendar->setAccessibleName(QStringLiteral("Pick date of birth"));
    row->addWidget(calendar);
    column->addLayout(row);
    // Enter reads a typed date; in a field not typed into it opens the calendar.
    QObject::connect(field->lineEdit(), &QLineEdit::returnPressed, calendar, [typed, onPick] {
        // typing() decides what Enter means: a date being typed is committed, otherwise the
        // calendar opens. The button is the connection's context, so the handler goes when the
        // button does.
        if (typed->typing()) typed->commit();
        else onPick();
    });
    return field;
}

QStringList shownMessages(const QList<KitText*>& messages) {
    QStringList out;
    // isHidden() asks about the message's own flag, not whether the page is on screen, so the
    // answer also holds before the page is shown. A hidden message still adds an empty entry,
    // which keeps the positions in step with the input list.
    for (const KitText* m : messages) out << (m->isHidden() ? QString() : m->text());
    return out;
}

namespace {
DatePickerDialog::Options registrationDateOptions(QDate initial) {
    // The last allowed day is read from the clock for each opening, so a page left open past
    // midnight offers the new day too.
    return {QStringLiteral("Date of birth"), initial, QDate(1900, 1, 1), Clock::now().date(), true};
}
}  // namespace

QCoro::Task<std::optional<QDate>> pickDate(QWidget* context, QDate initial) {
    return DatePickerDialog::pick(context, registrationDateOptions(initial));
}

void pickDateThen(QWidget* context, QDate initial, std::function<void(QDate)> onPicked) {
    DatePickerDialog::pickThen(context, registrationDateOptions(initial), std::move(onPicked));
}

// The locale is fixed, so the month name does not follow the system language: 5 February 2001
// gives "05 - February - 2001".
QString longDate(const QDate& date) { return QLocale(QLocale::English).toString(date, QLatin1String(kLongDateFormat)); }

QWidget* infoBanner(const QString& text, QWidget* parent) {
    auto* banner = new SoftPanel(parent);
    auto* b = new QHBoxLayout(banner);
    b->setContentsMargins(12, 10, 12, 10);
    b->setSpacing(8);
    b->addWidget(new sheet_parts::IconBadge(QStringLiteral("info"), [](const QObject* c) { return AppTokens::accent(c); },
                                            [](const QObject*) { return QColor(Qt::transparent); }, 20, 18, 0, banner));
    b->addWidget(sheet_parts::text(text, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::accent(c)); }, banner), 1);
    banner->setAccessibleName(text);
    return banner;
}

QWidget* sectionHeader(int step, int count, const QString& title, const QString& subtitle, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 8, 0, 4);
    row->setSpacing(12);
    // Aligned to the top, so the badge stays beside the title when the subtitle runs onto more
    // lines.
    row->addWidget(new StepBadge(step, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* top = new QHBoxLayout;
    // The title takes the spare width, which pushes the step count to the right edge.
    top->addWidget(sheet_parts::text(title, [](const QObject* c) { return AppTokens::titleSm(c); }, box), 1);
    top->addWidget(sheet_parts::text(QStringLiteral("Step %1 of %2").arg(step).arg(count),
                                     [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, box));
    texts->addLayout(top);
    texts->addWidget(sheet_parts::text(subtitle, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::ink2(c)); }, box));
    row->addLayout(texts, 1);
    return box;
}

KitText* fieldMessage(QWidget* parent) {
    auto* t = sheet_parts::text(QString(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::danger(c)); }, parent);
    // Hidden from the start, so an unused message takes no room in the layout.
    t->hide();
    return t;
}

// Changes the text and the visibility together; shownMessages() relies on a message without text
// being hidden.
void setMessage(KitText* message, const QString& text) {
    message->setText(text);
    message->setVisible(!text.isEmpty());
}

QList<KitText*> addHeading(QVBoxLayout* column, const QString& eyebrow, const QString& title, const QString& text) {
    // The column must already be set on a widget: that widget becomes the parent of the three
    // lines, and a column not yet installed has none to give.
    QWidget* parent = column->parentWidget();
    QList<KitText*> lines{
        sheet_parts::text(eyebrow, [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::accent(c)); }, parent),
        sheet_parts::text(title, [](const QObject* c) { return AppTokens::displayMd(c); }, parent),
        sheet_parts::text(text, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, parent)};
    column->addWidget(lines[0]);
    column->addSpacing(8);
    column->addWidget(lines[1]);
    column->addSpacing(8);
    column->addWidget(lines[2]);
    column->addSpacing(16);
    // The order is eyebrow, title, text, so a caller can change one of them later by its index.
    return lines;
}

}  // namespace registration_parts

StatusCard::StatusCard(QString icon, QString title, QString subtitle, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), title_(std::move(title)), subtitle_(std::move(subtitle)), onTap_(std::move(onTap)) {
    setAccessibleName(title_);
    setAccessibleDescription(subtitle_);
    setCursor(Qt::PointingHandCursor);
    // sizePolicy() returns a copy, so the changed flag counts only once the policy is set back. It
    // agrees with hasHeightForWidth().
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

namespace {
// This adds up to 69, and the right side to 45. paintEvent places the tile and the marker by its
// own numbers, so a change to either has to be made in both places.
constexpr int kStatusCardLeft = 1 + 14 + 40 + 14;  // the border, the icon tile and its gaps
constexpr int kStatusCardRight = 44 + 1;             // the marker's room and the border
constexpr int kStatusCardPad = 12;                   // above the title and below the subtitle
constexpr int kStatusCardLeast = 68;
}  // namespace

// A card 320 wide leaves 320 - 69 - 45 = 206 for the texts. Below 154 the floor of 40 takes over,
// so the wrapping width never becomes zero or negative.
int StatusCard::textWidthIn(int width) { return std::max(40, width - kStatusCardLeft - kStatusCardRight); }

int StatusCard::titleHeight(int textWidth) const {
    // Has to be the font paintEvent draws the title with; a different weight or size would wrap
    // elsewhere and the text would no longer fit its measured height.
    const QFontMetrics metrics(AppTokens::base(this, 700, 15).font);
    // The rectangle is far taller than any title needs, so only the width limits the wrapping.
    return metrics.boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, title_).height();
}

int StatusCard::subtitleHeight(int textWidth) const {
    const QFontMetrics metrics(AppTokens::caption(this).font);
    return metrics.boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, subtitle_).height();
}

int StatusCard::heightForWidth(int width) const {
    const int tw = textWidthIn(width);
    // With a title 18 high and a subtitle 15 high the sum is 12 + 18 + 2 + 15 + 12 = 59, so the
    // least height of 68 holds; a second title line makes it 77 and the card grows.
    return std::max(kStatusCardLeast, kStatusCardPad + titleHeight(tw) + 2 + subtitleHeight(tw) + kStatusCardPad);
}

QSize StatusCard::sizeHint() const { return QSize(320, heightForWidth(320)); }

// The width is the smallest at which the texts still get their 40: 69 + 40 + 45 = 154.
QSize StatusCard::minimumSizeHint() const { return QSize(kStatusCardLeft + 40 + kStatusCardRight, kStatusCardLeast); }

void StatusCard::changeEvent(QEvent* event) {
    Tappable::changeEvent(event);
    // A new font or style can change how the texts wrap, so the layout is told to ask for the
    // height again; a repaint alone would keep the old one.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) updateGeometry();
}

// Does not run the callback, so an owner may call it from inside that callback without a loop.
void StatusCard::setSelected(bool selected) {
    selected_ = selected;
    update();
}

void StatusCard::tap() {
    // Calling an empty std::function throws, so a card without a callback ignores the tap.
    if (onTap_) onTap_();
}

// ┌──────────────────────────────────────────┐
// │ [icon]  Title                         ✓ │
// │         Subtitle                        │
// └──────────────────────────────────────────┘
void StatusCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn one pixel in, so that the outer half of the border, 0.8 at its thickest, is not cut
    // off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor accent = AppTokens::accent(this);
    p.setPen(QPen(selected_ ? accent : AppTokens::border(this), selected_ ? 1.6 : 1.0));
    p.setBrush(selected_ ? AppTokens::accentSoft(this) : AppTokens::surface(this));
    p.drawRoundedRect(box, 14, 14);
    // The tile runs from 15 to 55; with the gap of 14 after it the texts begin at 69, which is
    // kStatusCardLeft.
    const QRectF tile(box.left() + 14, box.center().y() - 20, 40, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(selected_ ? accent : AppTokens::surface2(this));
    p.drawRoundedRect(tile, 12, 12);
    KitIcon::paint(p, tile, icon_, selected_ ? QColor(Qt::white) : AppTokens::ink2(this), 22);
    const TextStyle title = AppTokens::base(this, 700, 15, selected_ ? accent : AppTokens::ink(this));
    const TextStyle sub = AppTokens::caption(this).withColor(AppTokens::muted(this));
    // The two texts as one block, wrapped in their room and centred in the card's height.
    const int tw = textWidthIn(width());
    const int titleH = titleHeight(tw), subH = subtitleHeight(tw);
    // In a card 90 high with texts of 18 and 15 the block starts at (90 - 18 - 2 - 15) / 2 = 27.5.
    // In a card too low for them it starts at the padding and not above it.
    const double top = std::max(double(kStatusCardPad), (height() - titleH - 2 - subH) / 2.0);
    p.setFont(title.font);
    p.setPen(title.color);
    p.drawText(QRectF(kStatusCardLeft, top, tw, titleH), Qt::AlignLeft | Qt::TextWordWrap, title_);
    p.setFont(sub.font);
    p.setPen(sub.color);
    p.drawText(QRectF(kStatusCardLeft, top + titleH + 2, tw, subH), Qt::AlignLeft | Qt::TextWordWrap, subtitle_);
    // The marker begins 39 from the card's right edge and the texts end 45 from it, which leaves a
    // gap of 6.
    const QRectF marker(box.right() - 38, box.center().y() - 12, 24, 24);
    // The radio is painted in both states, the check mark only on a chosen card.
    if (marker_ == Marker::radio) paintRadio(p, marker, accent);
    else if (selected_) KitIcon::paint(p, marker, QStringLiteral("check_circle"), accent, 22);
    // Painted last, so the ring lies over the card's fill and border.
    paintFocusRing(p, box, 14);
}

// A ring in the border colour, or in the accent with a filled dot inside when chosen.
void StatusCard::paintRadio(QPainter& p, const QRectF& area, const QColor& accent) const {
    const QPointF centre = area.center();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(selected_ ? accent : AppTokens::border(this), 2));
    // With its pen of 2 the ring reaches a radius of 10, inside the 24 by 24 marker area.
    p.drawEllipse(centre, 9, 9);
    if (!selected_) return;
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(centre, 5, 5);
}

void StatusCard::setMarker(Marker marker) {
    marker_ = marker;
    // Both markers use the same room, so a repaint is enough and the layout need not be asked
    // again.
    update();
}

SelectChip::SelectChip(QString label, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), label_(std::move(label)), onTap_(std::move(onTap)) {
    setAccessibleName(label_);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(38);
}

QSize SelectChip::sizeHint() const {
    const QFontMetrics fm(AppTokens::base(this, 600, 14, QColor()).font);
    // The painted label loses 56 of the width: 1 on each side for the inset, 40 for the icon side
    // and 14 at the end. The 58 leaves 2 to spare; the font must stay the one paintEvent uses.
    return QSize(fm.horizontalAdvance(label_) + 58, 38);
}

void SelectChip::setSelected(bool selected) {
    selected_ = selected;
    // The chosen state is otherwise only painted, so it is also given as the description for
    // screen readers, and cleared when the chip is turned off.
    setAccessibleDescription(selected ? QStringLiteral("chosen") : QString());
    update();
}

void SelectChip::tap() {
    if (onTap_) onTap_();
}

// ( ◉ Label )  — a rounded pill, the icon on the left.
void SelectChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor accent = AppTokens::accent(this);
    p.setPen(QPen(selected_ ? accent : AppTokens::border(this), selected_ ? 1.6 : 1.0));
    p.setBrush(selected_ ? AppTokens::accentSoft(this) : AppTokens::surface(this));
    // Half the height as the radius makes the ends round: 18 for a chip 38 high with its inset.
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor ink = selected_ ? accent : AppTokens::ink2(this);
    KitIcon::paint(p, QRectF(box.left() + 12, box.center().y() - 10, 20, 20),
                   selected_ ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), ink, 18);
    const TextStyle label = AppTokens::base(this, 600, 14, selected_ ? accent : AppTokens::ink(this));
    p.setFont(label.font);
    p.setPen(label.color);
    // The icon's box ends 32 into the pill, so the label starting at 40 stands 8 clear of it.
    p.drawText(box.adjusted(40, 0, -14, 0), Qt::AlignLeft | Qt::AlignVCenter, label_);
    paintFocusRing(p, box, box.height() / 2);
}

namespace registration_parts {

// Neither card starts chosen, and a tap only reports the title, so the caller marks the right card
// itself. The cards are children of `parent`, but the returned row belongs to no layout until the
// caller adds it. Both out pointers are written without a check and must point to real variables.
QHBoxLayout* statusCardRow(QWidget* parent, const std::function<void(const QString&)>& choose, StatusCard** resident,
                           StatusCard** graduate) {
    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    // One string serves as the card's title and as the value given to `choose`, so rewording it
    // also changes what callers receive.
    const QString pg = QStringLiteral("PG Resident");
    const QString post = QStringLiteral("Post-Graduate");
    *resident = new StatusCard(QStringLiteral("school"), pg, QStringLiteral("Pursuing MS / MD"), [choose, pg] { choose(pg); }, parent);
    *graduate = new StatusCard(QStringLiteral("assignment_turned_in"), post, QStringLiteral("Preparing for SS"),
                               [choose, post] { choose(post); }, parent);
    for (StatusCard* card : {*resident, *graduate}) {
        card->setMarker(StatusCard::Marker::radio);
        // At this width the texts have 200 - 114 = 86 to wrap in; the two cards and their gap need
        // at least 412.
        card->setMinimumWidth(200);
        cards->addWidget(card, 1);
    }
    return cards;
}

}  // namespace registration_parts
