/*
 * Lays out and paints one selectable answer: a boxed key at the top left and the answer's markup
 * beside it. Both children let mouse presses through, so the row itself receives them and runs the
 * callback it was given. The chosen state is fixed at construction, so showing another choice
 * takes a new row.
 */
#include "app/modules/featured/view/featured_option_row.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"

namespace {

// The option's key in its square box.
class FeaturedOptionKey : public QWidget {
public:
    FeaturedOptionKey(QString value, QWidget* parent) : QWidget(parent), value_(std::move(value)) {
        setFixedSize(FeaturedOptionRow::kKeyBox, FeaturedOptionRow::kKeyBox);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(box, 6, 6);
        const TextStyle style = sheet_parts::weighted(AppTokens::body(this), 700).withColor(AppTokens::ink(this));
        p.setFont(style.font);
        p.setPen(style.color);
        p.drawText(box, Qt::AlignCenter, value_);
    }

private:
    QString value_;
};

}  // namespace

FeaturedOptionRow::FeaturedOptionRow(QString value, const QString& answerHtml, bool chosen, const ContentEnv& env, std::function<void()> onTap,
                                     QWidget* parent)
    : Tappable(parent), value_(std::move(value)), chosen_(chosen), onTap_(std::move(onTap)), row_(new QHBoxLayout(this)) {
    // The parameter was moved into value_ above and is no longer usable, so the body reads the
    // member.
    setAccessibleName(QStringLiteral("Option ") + value_);
    setCheckable(true);
    // A click on a checkable button flips this check, but the outline is painted from chosen_,
    // which a click leaves alone.
    setChecked(chosen_);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row_->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row_->setSpacing(Space::s12);
    row_->addWidget(new FeaturedOptionKey(value_, this), 0, Qt::AlignTop);
    // The text is drawn, not read: a press anywhere on the row chooses the option.
    auto* text = new SmartContent({answerHtml, ContentFormat::automatic, 14, false, true}, env, this);
    text->setObjectName(QStringLiteral("optionText"));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row_->addWidget(text, 1, Qt::AlignVCenter);
}

QColor FeaturedOptionRow::outline() const { return chosen_ ? AppTokens::success(this) : AppTokens::border(this); }

// 320 is a nominal width; the height has to be worked out for it because the markup wraps.
QSize FeaturedOptionRow::sizeHint() const { return {320, heightForWidth(320)}; }

// A box layout answers -1 when none of its items depends on width, so the minimum height serves as
// the floor.
int FeaturedOptionRow::heightForWidth(int width) const { return std::max(row_->heightForWidth(width), row_->minimumSize().height()); }

void FeaturedOptionRow::tap() {
    if (onTap_) onTap_();
}

void FeaturedOptionRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // 0.75 is half the chosen row's 1.5 pen, so its outline is not clipped; both states share the
    // inset and the box does not shift.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    p.setPen(QPen(outline(), chosen_ ? 1.5 : 1));
    p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.drawRoundedRect(box, 10, 10);
    paintFocusRing(p, box, 10);
}
