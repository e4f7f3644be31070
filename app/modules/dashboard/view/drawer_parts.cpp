/*
 * Builds and paints the controls of the app drawer. A tappable control is given its callback at
 * construction and runs it from tap(); what the tap leads to is the caller's business. Painting
 * follows one order: veil or background, then icon and text, then the focus ring on top.
 * DrawerSection owns the open state and its header only asks for it, while ThemeSegments decides
 * which Segment is checked, from ThemeManager's preferred mode or from the latest pick. Text
 * positions are worked out from fixed icon sizes and margins, so those numbers have to change
 * together.
 */
#include "app/modules/dashboard/view/drawer_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/widgets/box_fit_font.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace drawer_parts {

namespace {

// Hover and keyboard focus share one faint veil so a row under the pointer and a row reached
// by Tab look alike.
void paintVeil(QPainter& p, const QWidget* w, const QRectF& box, double radius, bool on) {
    // When off, the painter is left untouched; when on, its pen and brush are changed. Callers
    // therefore set their own pen and brush after this call and rely on neither.
    if (!on) return;
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(AppTokens::ink(w), 0.05));
    p.drawRoundedRect(box, radius, radius);
}

// One segment of the theme picker.
class Segment : public Tappable {
public:
    Segment(ThemeMode mode, QString label, QString icon, std::function<void(ThemeMode)> onPick, QWidget* parent)
        : Tappable(parent), mode_(mode), label_(std::move(label)), icon_(std::move(icon)), onPick_(std::move(onPick)) {
        setAccessibleName(label_ + QStringLiteral(" theme"));
        // Needed for the raised look: Qt ignores setChecked() on a button that is not checkable.
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(38);
    }
    ThemeMode mode() const { return mode_; }
    QSize sizeHint() const override { return QSize(84, 38); }

protected:
    void tap() override { onPick_(mode_); }
    // A checkable QAbstractButton flips its own check on a click. Doing nothing here leaves the
    // check to ThemeSegments, so a click on the raised segment can't lower it and leave none
    // selected.
    void nextCheckState() override {}
    //  [ ☀ Light ]   the selected one raised: surface fill, hairline, soft shadow
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        // The raised look replaces the veil, so the selected segment does not react to the
        // pointer.
        if (isChecked()) {
            BoxDecoration d;
            d.fill = AppTokens::surface(this);
            d.borderColor = AppTokens::border(this);
            d.borderWidth = 0.5;
            d.radius = 10;
            d.shadows = AppTokens::shadow1(this);
            DecorationPainter::paintBox(p, box, d);
        } else {
            paintVeil(p, this, box, 10, hovered());
        }
        const QColor ink = isChecked() ? AppTokens::accent(this) : AppTokens::ink2(this);
        const TextStyle style = sheet_parts::weighted(AppTokens::caption(this).withColor(ink), isChecked() ? 700 : 500);
        const QFontMetricsF fm(style.font);
        const double textW = fm.horizontalAdvance(label_);
        // Icon, gap and label are centred as one group. In a segment 84 wide the box centre is at
        // 42; a label 40 wide makes the group 62, so the icon starts at 42 - 31 = 11 and the label
        // at 11 + 22 = 33.
        const double total = 16 + 6 + textW;
        const double x = box.center().x() - total / 2;
        KitIcon::paint(p, QRectF(x, box.center().y() - 8, 16, 16), icon_, ink, 16);
        p.setFont(style.font);
        p.setPen(style.color);
        // The 2 extra pixels leave room for rounding in the measured width, so the last letter
        // isn't cut.
        p.drawText(QRectF(x + 22, box.top(), textW + 2, box.height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
        if (focusRingShown(this)) paintFocusRing(p, box, 10);
    }

private:
    ThemeMode mode_;
    QString label_, icon_;
    std::function<void(ThemeMode)> onPick_;
};

}  // namespace

DrawerRow::DrawerRow(QString icon, QString label, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), label_(std::move(label)), onTap_(std::move(onTap)) {
    setAccessibleName(label_);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(44);
}

void DrawerRow::tap() {
    Haptics::selection();
    // An empty callback is allowed here: the row still gives its haptic tick and does nothing
    // more.
    if (onTap_) onTap_();
}

// [▣] Label ..................... ›
void DrawerRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    paintVeil(p, this, box, 10, hovered());
    // The tile is centred by height: in the fixed 44 it starts at 7 and leaves 7 below.
    const QRectF tile(Space::s8, (height() - 30) / 2.0, 30, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(AppTokens::accent(this), 0.12));
    p.drawRoundedRect(tile, 8, 8);
    KitIcon::paint(p, tile, icon_, AppTokens::accent(this), 18);
    const TextStyle style = sheet_parts::weighted(AppTokens::body(this), 500);
    p.setFont(style.font);
    p.setPen(style.color);
    // The label ends 32 before the right edge and the chevron's box starts 28 before it, which
    // keeps 4 between them. In a row 240 wide the label stops at 208 and the chevron's box begins
    // at 212; a longer label is elided.
    const QRectF text(tile.right() + Space::s12, 0, width() - tile.right() - Space::s12 - 32, height());
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(style.font).elidedText(label_, Qt::ElideRight, int(text.width())));
    KitIcon::paint(p, QRectF(width() - 28, 0, 20, height()), QStringLiteral("chevron_right"), AppTokens::muted(this), 18);
    if (focusRingShown(this)) paintFocusRing(p, box, 10);
}

namespace {

// The title row of a section: its title and a chevron turned down while the section is open.
class SectionHeader : public Tappable {
public:
    // The header keeps no open state of its own: `expanded` is asked on each paint, so the owner
    // has to call update() after a change or the old chevron stays. Both callbacks are called
    // unchecked and must not be empty.
    SectionHeader(QString title, std::function<void()> onTap, std::function<bool()> expanded, QWidget* parent)
        : Tappable(parent), title_(std::move(title)), onTap_(std::move(onTap)), expanded_(std::move(expanded)) {
        setAccessibleName(title_);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(40);
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        paintVeil(p, this, box, 10, hovered());
        const TextStyle style = sheet_parts::weighted(AppTokens::overline(this).withColor(AppTokens::muted(this)), 700);
        p.setFont(style.font);
        p.setPen(style.color);
        p.drawText(QRectF(Space::s8, 0, width() - 48, height()), Qt::AlignVCenter | Qt::AlignLeft, title_.toUpper());
        KitIcon::paint(p, QRectF(width() - 30, 0, 22, height()), expanded_() ? QStringLiteral("expand_more") : QStringLiteral("chevron_right"),
                       AppTokens::muted(this), 20);
        if (focusRingShown(this)) paintFocusRing(p, box, 10);
    }

private:
    QString title_;
    std::function<void()> onTap_;
    std::function<bool()> expanded_;
};

}  // namespace

// The section takes over the rows: they are reparented to the body and so are deleted with it.
// Rows appear in list order, and an empty list gives a header that opens onto nothing but the
// bottom margin.
DrawerSection::DrawerSection(QString title, QList<QWidget*> rows, QWidget* parent) : QWidget(parent) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s2);
    header_ = new SectionHeader(title, [this] { toggle(); }, [this] { return expanded_; }, this);
    header_->setAccessibleDescription(QStringLiteral("Collapsed"));
    col->addWidget(header_);
    body_ = new QWidget(this);
    auto* list = new QVBoxLayout(body_);
    list->setContentsMargins(0, 0, 0, Space::s4);
    list->setSpacing(Space::s2);
    for (QWidget* row : rows) {
        row->setParent(body_);
        list->addWidget(row);
    }
    col->addWidget(body_);
    // An explicit hide() outlasts the parent being shown, so the body stays folded when the drawer
    // appears. It has to agree with `expanded_` starting as false and with the "Collapsed"
    // description above.
    body_->hide();
}

// The one place where the state flips. Body visibility, the description for screen readers and the
// chevron all follow from `expanded_`, so it is changed before any of them is refreshed.
void DrawerSection::toggle() {
    Haptics::selection();
    expanded_ = !expanded_;
    body_->setVisible(expanded_);
    header_->setAccessibleDescription(expanded_ ? QStringLiteral("Expanded") : QStringLiteral("Collapsed"));
    header_->update();
}

// Builds one Segment for each mode, all sharing the same `pick`. The callback is copied into it,
// so it lives as long as the segments do.
ThemeSegments::ThemeSegments(std::function<void(ThemeMode)> onPick, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    row->setSpacing(Space::s4);
    const QList<std::tuple<ThemeMode, QString, QString>> modes{
        {ThemeMode::system, QStringLiteral("System"), QStringLiteral("brightness_auto")},
        {ThemeMode::light, QStringLiteral("Light"), QStringLiteral("light_mode")},
        {ThemeMode::dark, QStringLiteral("Dark"), QStringLiteral("dark_mode")},
    };
    // The picked segment is raised before the mode changes: the window's cross-fade to the new
    // theme starts from a picture of the old one, which then already shows the click.
    const auto pick = [this, onPick](ThemeMode mode) {
        // The buttons are not grouped by Qt, so each one is set here: the matching one on, the
        // others off. The cast holds because `segments_` is filled with Segment objects alone.
        for (QAbstractButton* b : segments_) b->setChecked(static_cast<Segment*>(b)->mode() == mode);
        update();
        if (onPick) onPick(mode);
    };
    for (const auto& [mode, label, icon] : modes) {
        auto* s = new Segment(mode, label, icon, pick, this);
        segments_ << s;
        row->addWidget(s, 1);
    }
    // Comes after the loop because it can only check segments that are already in the list.
    refresh();
}

// Takes the selection from the stored preference, not from the last click. It is the call to make
// when the mode was changed somewhere other than in this control.
void ThemeSegments::refresh() {
    const ThemeMode preferred = ThemeManager::preferredMode();
    for (QAbstractButton* b : segments_) b->setChecked(static_cast<Segment*>(b)->mode() == preferred);
    update();
}

QAbstractButton* ThemeSegments::segment(ThemeMode mode) const {
    for (QAbstractButton* b : segments_)
        if (static_cast<Segment*>(b)->mode() == mode) return b;
    // Reached when no segment stands for `mode`, so callers have to allow for null.
    return nullptr;
}

// The name and phone are child texts laid out beside the avatar, while the avatar and the arrow
// are painted. `onTap` must not be empty, since tap() calls it unchecked.
IdentityRow::IdentityRow(QString initials, QString name, QString phone, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), initials_(std::move(initials)), onTap_(std::move(onTap)) {
    setAccessibleName(name + QStringLiteral(", open profile"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    // The left margin keeps the texts clear of the painted avatar: its offset, its width of 52 and
    // a gap. The right margin of 32 does the same for the arrow, whose box starts 28 from the
    // edge. Changing either drawing in paintEvent() means changing this line too.
    row->setContentsMargins(52 + Space::s12 + Space::s4, Space::s8, 32, Space::s8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    auto* title = new KitText(name, [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c), 700); }, this);
    title->setMaxLines(2);
    // Without this the text would take the mouse events and a click on the name would not reach
    // the row. The phone line needs it for the same reason.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title);
    // With no phone the line is left out altogether, so no blank space stays under the name.
    if (!phone.isEmpty()) {
        auto* line = new KitText(phone, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
        line->setSingleLine();
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(line);
    }
    row->addLayout(texts, 1);
    setMinimumHeight(68);
}

// [AB]  Name Surname          →
//       98765 00001
void IdentityRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    paintVeil(p, this, box, 12, hovered());
    const QRectF avatar(Space::s4, (height() - 52) / 2.0, 52, 52);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(AppTokens::accent(this), 0.16));
    p.drawRoundedRect(avatar, 14, 14);
    // This has to be the very string that drawer_entries::initials gives for an empty name; if one
    // side changes alone, the emoji is drawn as text.
    if (initials_ == QStringLiteral("👤")) {
        // Not every machine has an emoji font: the icon font's person stands in for it.
        KitIcon::paint(p, avatar, QStringLiteral("person"), AppTokens::accent(this), 28);
    } else {
        const TextStyle style = AppTokens::base(this, 700, 18, AppTokens::accent(this));
        // The initials get a box smaller than the tile, 52 * 0.7 = 36.4 wide and 52 * 0.6 = 31.2
        // high, so that wide letters keep off the rounded corners.
        p.setFont(box_fit_font::within(style.font, initials_, QSizeF(avatar.width() * 0.7, avatar.height() * 0.6)));
        p.setPen(style.color);
        p.drawText(avatar, Qt::AlignCenter, initials_);
    }
    KitIcon::paint(p, QRectF(width() - 28, 0, 22, height()), QStringLiteral("arrow_forward"), AppTokens::muted(this), 18);
    if (focusRingShown(this)) paintFocusRing(p, box, 12);
}

Chip::Chip(QString icon, QString text, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), text_(std::move(text)), onTap_(std::move(onTap)) {
    setAccessibleName(text_);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(30);
}

// Has to measure with the same font and weight that paintEvent() draws with. A text 80 wide gives
// 80 + 46 = 126; painting takes 42 of that for icon and margins, which leaves 84 and so 4 to spare
// before the text is elided.
QSize Chip::sizeHint() const {
    const QFontMetricsF fm(sheet_parts::weighted(AppTokens::caption(this), 600).font);
    return QSize(int(fm.horizontalAdvance(text_)) + 16 + 6 + 24, 30);
}

void Chip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit_color::at(AppTokens::accent(this), 0.3), 0.5));
    // Hovering deepens the chip's own tint, in place of the veil that the rows use.
    p.setBrush(kit_color::at(AppTokens::accent(this), hovered() ? 0.16 : 0.10));
    p.drawRoundedRect(box, 15, 15);
    KitIcon::paint(p, QRectF(10, 0, 16, height()), icon_, AppTokens::accent(this), 16);
    const TextStyle style = sheet_parts::weighted(AppTokens::caption(this).withColor(AppTokens::accent(this)), 600);
    p.setFont(style.font);
    p.setPen(style.color);
    // Starts at 32, after the icon's 10 + 16 and a gap of 6, and stops 10 before the right edge.
    // sizeHint() counts on these numbers.
    const QRectF text(32, 0, width() - 42, height());
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(style.font).elidedText(text_, Qt::ElideRight, int(text.width())));
    if (focusRingShown(this)) paintFocusRing(p, box, 15);
}

KitText* caption(const QString& text, QWidget* parent) {
    return sheet_parts::text(text, [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::muted(c)), 600); }, parent);
}

}  // namespace drawer_parts
