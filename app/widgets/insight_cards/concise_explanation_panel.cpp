/*
 * Shows a short explanation under a header with a switch, or the host's long form in its place.
 * The trimmed text, set once in the constructor, decides whether there is a switch at all, and
 * concise_ says which form is on show. Each change goes through rebuild(), which empties the
 * column and lays it out afresh from those two members, so no widget is updated in place. A press
 * on the pill runs toggle(), which flips concise_ and rebuilds, replacing the very pill that was
 * pressed.
 */
#include "app/widgets/insight_cards/concise_explanation_panel.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPointer>
#include <cmath>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"

namespace {
namespace concise_explanation_panel_detail {

// ( ⇆ Show original ) — a pill outlined in the divider colour.
class SwapPill : public Tappable {
public:
    SwapPill(QString label, std::function<void()> onTap, QWidget* parent) : Tappable(parent), label_(std::move(label)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("ExplanationSwap"));
        setAccessibleName(label_);
        // The fixed policy holds the pill to its hint, on which the drawing offsets in
        // paintEvent() rely.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
    }
    // The label's width plus a 14 px icon, a 4 px gap and 10 px of padding at each end: a label of
    // 79.3 px rounds up to 80 and gives 118. paintEvent() starts the label at 28, the sum of left
    // padding, icon and gap, so the two must change together.
    QSize sizeHint() const override {
        const QFontMetricsF fm(font_());
        return QSize(int(std::ceil(fm.horizontalAdvance(label_))) + 14 + 4 + 2 * 10, 26);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawing 1 px inside the widget keeps the outline from being clipped at the edge. At a
        // height of 26 the box is 24 high and its ends are half circles of radius 12.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const QColor ink = AppTokens::muted(this);
        KitIcon::paint(p, QRectF(box.left() + 10, box.top(), 14, box.height()), QStringLiteral("swap_horiz"), ink, 14);
        p.setFont(font_());
        p.setPen(ink);
        p.drawText(QRectF(box.left() + 28, box.top(), box.width() - 28, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label_);
        paintFocusRing(p, box, box.height() / 2);
    }

private:
    // Measuring and painting both take the font from here, so the label fits the width worked out
    // for it.
    QFont font_() const { return AppTokens::base(this, 600, 11.5).font; }
    QString label_;
    std::function<void()> onTap_;
};

}  // namespace concise_explanation_panel_detail
}  // namespace

// Trimming makes a text of blanks count as none, so hasToggle() is false for it. The column must
// exist before rebuild() fills it.
ConciseExplanationPanel::ConciseExplanationPanel(QString concise, LongForm longForm, ContentEnv env, QMargins padding, QWidget* parent)
    : QWidget(parent), text_(concise.trimmed()), longForm_(std::move(longForm)), env_(env) {
    setObjectName(QStringLiteral("ConciseExplanationPanel"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(padding);
    column_->setSpacing(0);
    rebuild();
}

QString ConciseExplanationPanel::modeLabel() const {
    if (!hasToggle()) return {};
    return concise_ ? QStringLiteral("Concise (AI)") : QStringLiteral("Original (long form)");
}

// Names the form a press would bring, the opposite of the one modeLabel() names: "Concise (AI)"
// goes with "Show original".
QString ConciseExplanationPanel::toggleLabel() const {
    if (!hasToggle()) return {};
    return concise_ ? QStringLiteral("Show original") : QStringLiteral("Show concise");
}

void ConciseExplanationPanel::toggle() {
    if (!hasToggle()) return;
    concise_ = !concise_;
    rebuild();
}

void ConciseExplanationPanel::rebuild() {
    clearLayout(column_);
    QWidget* longView = nullptr;
    // The host's builder runs only when its view will be placed: without a concise text, or once
    // the user has switched to the original. An empty builder, or one that returns null, adds no
    // view.
    if (!hasToggle() || !concise_) longView = longForm_ ? longForm_(this) : nullptr;
    if (!hasToggle()) {
        if (longView) column_->addWidget(longView);
        return;
    }
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* pill = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.12); }, [](const QObject*) { return QColor(Qt::transparent); }, 13,
                                this);
    pill->setObjectName(QStringLiteral("ExplanationMode"));
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 4, 12, 4);
    pillRow->setSpacing(5);
    pillRow->addWidget(new KitIconView(concise_ ? QStringLiteral("compress") : QStringLiteral("notes"), 14, &AppTokens::accent, pill));
    auto* label = new KitText(modeLabel(), [](const QObject* c) {
        TextStyle s = AppTokens::overline(c);
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
        s.color = AppTokens::accent(c);
        return s;
    }, pill);
    label->setObjectName(QStringLiteral("ExplanationModeLabel"));
    pillRow->addWidget(label);
    pill->setAccessibleName(modeLabel());
    header->addWidget(pill);
    header->addStretch(1);
    // The press handler holds a guarded pointer, which turns null if the panel is destroyed,
    // instead of a bare `this`.
    QPointer<ConciseExplanationPanel> self(this);
    header->addWidget(new concise_explanation_panel_detail::SwapPill(toggleLabel(), [self] {
        // The rebuild deletes the pill only once this press has returned (clearLayout).
        if (self) self->toggle();
    }, this));
    column_->addLayout(header);
    column_->addSpacing(8);
    if (!concise_) {
        if (longView) column_->addWidget(longView);
        return;
    }
    SmartContent::Props props;
    props.text = text_;
    props.fontSize = 14;
    props.selectable = true;
    props.primaryInk = false;
    auto* body = new SmartContent(props, env_, this);
    body->setObjectName(QStringLiteral("ConciseText"));
    column_->addWidget(body);
}
