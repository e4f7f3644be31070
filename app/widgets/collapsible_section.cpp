/*
 * Draws a card whose tappable header shows or hides a child widget, and remembers the choice per
 * section id. A tap runs toggle(), which flips the flag, passes it to the widgets through
 * applyState() and then saves it. The saved choice is read by hydrate() on a later turn of the
 * event loop, and the child stays hidden until then.
 */
#include "app/widgets/collapsible_section.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/border_line.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

namespace {
namespace collapsible_section_detail {

// [tile] Title                       ˄
//        subtitle
class SectionHeaderRow : public Tappable {
public:
    // The row keeps no open state of its own: it asks `expanded` at each paint and reports taps
    // through `onTap`. Both callbacks capture the section, which is also the row's parent.
    SectionHeaderRow(const CollapsibleSection::Config& c, std::function<void()> onTap, std::function<bool()> expanded, QWidget* parent)
        : Tappable(parent), title_(c.title), subtitle_(c.subtitle), icon_(c.icon), onTap_(std::move(onTap)), expanded_(std::move(expanded)) {
        setAccessibleName(title_);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(60);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF tile(14, (height() - 32) / 2.0, 32, 32);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::accent(this), 0.14));
        p.drawRoundedRect(tile, 9, 9);
        KitIcon::paint(p, tile, icon_, AppTokens::accent(this), 18);
        const double left = tile.right() + 12;
        // The 44 on the right is kept for the arrow: in a row 300 wide the text runs from 58 to
        // 256 and the arrow's box starts at 262.
        const double w = width() - left - 44;
        const TextStyle title = AppTokens::base(this, 700, 14);
        const TextStyle sub = AppTokens::caption(this).withColor(AppTokens::muted(this));
        const QFontMetricsF tm(title.font), sm(sub.font);
        const double top = (height() - tm.height() - sm.height()) / 2.0;
        p.setFont(title.font);
        p.setPen(title.color);
        p.drawText(QRectF(left, top, w, tm.height()), Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(title.font).elidedText(title_, Qt::ElideRight, int(w)));
        p.setFont(sub.font);
        p.setPen(sub.color);
        p.drawText(QRectF(left, top + tm.height(), w, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(sub.font).elidedText(subtitle_, Qt::ElideRight, int(w)));
        KitIcon::paint(p, QRectF(width() - 38, 0, 24, height()), expanded_() ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                       AppTokens::muted(this), 22);
        if (focusRingShown(this)) paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 14);
    }

private:
    QString title_, subtitle_, icon_;
    std::function<void()> onTap_;
    std::function<bool()> expanded_;
};

}  // namespace collapsible_section_detail
}  // namespace

CollapsibleSection::CollapsibleSection(Config config, QWidget* child, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), child_(child) {
    setObjectName(QStringLiteral("CollapsibleSection"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // Reads `config_`, since `config` was already moved from in the initialiser list.
    header_ = new collapsible_section_detail::SectionHeaderRow(config_, [this] { toggle(); }, [this] { return expanded_; }, this);
    col->addWidget(header_);
    divider_ = new BorderLine(this);
    col->addWidget(divider_);
    // The section takes ownership of the child, which must not be null.
    child_->setParent(this);
    col->addWidget(child_);
    expanded_ = config_.initiallyExpanded;
    applyState();
    // The saved state is read once the section is built, like the original's first frame.
    QTimer::singleShot(0, this, &CollapsibleSection::hydrate);
}

// Sections with the same id share one saved state: "notes" is stored under "eb_collapsible:notes".
QString CollapsibleSection::prefsKey(const QString& sectionId) { return QStringLiteral("eb_collapsible:") + sectionId; }

void CollapsibleSection::hydrate() {
    // A saved false counts as a value and wins over `initiallyExpanded`, which applies only when
    // nothing is stored.
    expanded_ = Preferences::instance().getBool(prefsKey(config_.sectionId)).value_or(config_.initiallyExpanded);
    hydrated_ = true;
    applyState();
}

void CollapsibleSection::toggle() {
    Haptics::selection();
    expanded_ = !expanded_;
    applyState();
    // Only a tap writes the preference, so a section nobody has touched keeps following its
    // configured default.
    Preferences::instance().setBool(prefsKey(config_.sectionId), expanded_);
}

void CollapsibleSection::applyState() {
    // Waiting for `hydrated_` keeps a section saved as collapsed from flashing its child open
    // first. The header does not wait: its arrow and description follow `expanded_` alone.
    const bool open = hydrated_ && expanded_;
    divider_->setVisible(open);
    child_->setVisible(open);
    header_->setAccessibleDescription(expanded_ ? QStringLiteral("expanded") : QStringLiteral("collapsed"));
    // The arrow is chosen while painting, so the row must be repainted to show the new state.
    header_->update();
}

void CollapsibleSection::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 0.8));
    p.setBrush(AppTokens::surface(this));
    // The half-pixel inset keeps the outline inside the widget: 0.8 wide and centred at 0.5, it
    // starts 0.1 from the edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}
