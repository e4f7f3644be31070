/*
 * Builds a horizontally scrolling row of chips in which one is selected at a time. A press runs
 * the chip's onTap_, which calls select with the chip's index; select updates every chip and then
 * tells onChanged_. Each chip runs its own fade, whose ticks only ask for a repaint, and
 * paintEvent reads the current value into mix_.
 */
#include "app/modules/mcq_bank/view/status_toggle_widget.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

// One chip: the label on the surface with a border, or white on the brand gradient when
// selected; the change fades over 180 ms.
class StatusChip : public Tappable {
public:
    StatusChip(QString label, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), label_(std::move(label)), onTap_(std::move(onTap)) {
        setAccessibleName(label_);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(36);
        fade_.setDuration(180);
        connect(&fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    void setSelected(bool on) {
        // select calls this on every chip, so one whose state stays the same must leave its fade
        // alone.
        if (selected_ == on) return;
        selected_ = on;
        setAccessibleDescription(on ? QStringLiteral("selected") : QString());
        fade_.stop();
        // Starts from the share last painted, so a change reversed midway, say at 0.4, goes back
        // from 0.4 without a jump.
        fade_.setStartValue(mix_);
        fade_.setEndValue(on ? 1.0 : 0.0);
        fade_.start();
    }
    QSize sizeHint() const override {
        return QSize(int(QFontMetricsF(labelFont()).horizontalAdvance(label_)) + 32, 36);
    }
    // The same as the preferred size, so a narrow view scrolls the row instead of squeezing the
    // labels.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void tap() override { onTap_(); }
    QFont labelFont() const {
        QFont f = AppTokens::caption(this).font;
        f.setWeight(QFont::DemiBold);
        return f;
    }
    void paintEvent(QPaintEvent*) override {
        // Once the fade has stopped, the state alone decides, so the chip ends at exactly 0 or 1.
        if (fade_.state() == QAbstractAnimation::Running) mix_ = fade_.currentValue().toDouble();
        else mix_ = selected_ ? 1.0 : 0.0;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface(this));
        p.drawRoundedRect(box, 18, 18);
        if (mix_ > 0) {
            // The brand's blue gradient, the same on both themes, under the white label.
            QLinearGradient fill(box.topLeft(), box.topRight());
            QColor start = sheet_parts::gradientStart();
            QColor end = sheet_parts::gradientEnd();
            start.setAlphaF(mix_);
            end.setAlphaF(mix_);
            fill.setColorAt(0, start);
            fill.setColorAt(1, end);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(box, 18, 18);
        }
        paintFocusRing(p, box, 18);
        p.setFont(labelFont());
        // The text switches colour at the midpoint rather than blending; at exactly 0.5 it is
        // still muted.
        p.setPen(mix_ > 0.5 ? QColor(Qt::white) : AppTokens::muted(this));
        p.drawText(rect(), Qt::AlignCenter, label_);
    }

private:
    QString label_;
    std::function<void()> onTap_;
    QVariantAnimation fade_;
    bool selected_ = false;
    double mix_ = 0;
};

StatusToggleWidget::StatusToggleWidget(QStringList labels, std::function<void(const QString&)> onChanged, QWidget* parent)
    : QScrollArea(parent), labels_(std::move(labels)), onChanged_(std::move(onChanged)) {
    setAccessibleName(QStringLiteral("Status filter"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QWidget;
    row->setAutoFillBackground(false);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(8);
    // This stretch and the one after the chips centre the row when there is room to spare.
    layout->addStretch(1);
    for (int i = 0; i < labels_.size(); ++i) {
        auto* chip = new StatusChip(labels_[i], [this, i] { select(i); }, row);
        chips_.append(chip);
        layout->addWidget(chip);
    }
    layout->addStretch(1);
    // The layout is in place before this call, as QScrollArea needs; the scroll area then owns the
    // row.
    setWidget(row);
    // The scroll area fills the widget it holds; the chips sit on the viewport's background.
    row->setAutoFillBackground(false);
    // Goes to the chip directly, not through select, so onChanged_ is not called during
    // construction.
    if (!chips_.isEmpty()) chips_.first()->setSelected(true);
    setFixedHeight(48);
}

QStringList StatusToggleWidget::catalogueLabels() {
    return {QStringLiteral("All"), QStringLiteral("Completed"), QStringLiteral("Not Started"), QStringLiteral("In Progress")};
}

QSize StatusToggleWidget::sizeHint() const {
    return QSize(widget() ? widget()->sizeHint().width() : 0, 48);
}

// Pressing the chip already selected still calls onChanged_. selected_ is set first, so the
// callback sees the new index from selectedIndex.
void StatusToggleWidget::select(int index) {
    selected_ = index;
    for (int i = 0; i < chips_.size(); ++i) chips_[i]->setSelected(i == index);
    if (onChanged_) onChanged_(labels_.value(index));
}
