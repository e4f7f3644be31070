/*
 * Lays out a fixed-height page header in three rows: back button with title, step badge with
 * subtitle, and progress bars. The step number is clamped once in the constructor, and both the
 * badge text and the number of filled bars are derived from it, so the two cannot disagree. The
 * badge and the bars receive their values when they are built and have no setters; showing another
 * step takes a new header.
 */
#include "app/widgets/mcq_wizard_header.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

namespace {

// "Step 3 of 6" on an accent-soft pill.
class StepBadge : public QWidget {
public:
    StepBadge(QString label, QWidget* parent) : QWidget(parent), label_(std::move(label)) {
        // The width is measured with the same font() that paintEvent draws with, plus 10 pixels on
        // either side. A different font in one of the two places would crowd or cut the label.
        setFixedSize(QFontMetrics(font()).horizontalAdvance(label_) + 20, 22);
    }

protected:
    QFont font() const { return AppTokens::base(this, 700, 11).font; }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.setFont(font());
        p.setPen(AppTokens::accent(this));
        p.drawText(rect(), Qt::AlignCenter, label_);
    }

private:
    QString label_;
};

// Six bars of equal width, 3 high, 4 apart; the first `filled` in accent, the rest in border.
class StepBars : public QWidget {
public:
    StepBars(int filled, QWidget* parent) : QWidget(parent), filled_(filled) { setFixedHeight(3); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const int n = McqWizardHeader::kSteps;
        // Five gaps of 4 are taken off before the width is shared out. At a width of 440 each bar
        // is (440 - 20) / 6 = 70 wide, they start at 0, 74, 148 and so on, and the last ends
        // exactly at 440. The width stays fractional, so no remainder piles up at the right end.
        const double w = (width() - 4.0 * (n - 1)) / n;
        for (int i = 0; i < n; ++i) {
            p.setBrush(i < filled_ ? AppTokens::accent(this) : AppTokens::border(this));
            p.drawRoundedRect(QRectF(i * (w + 4), 0, w, 3), 2, 2);
        }
    }

private:
    int filled_;
};

}  // namespace

McqWizardHeader::McqWizardHeader(QString title, int step, QString subtitle, QWidget* parent)
    : QWidget(parent), step_(std::clamp(step, 1, kSteps)) {
    setObjectName(QStringLiteral("McqWizardHeader"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kPreferredHeight);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s8, Space::s8, Space::s20, Space::s12);
    col->setSpacing(Space::s6);
    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s8);  // the title stands clear of the back button's hover and focus ring
    CustomButton::Props back;
    back.icon = QStringLiteral("arrow_back");
    back.textColor = &AppTokens::ink;
    back.height = 40;
    back.width = 40;
    back.radius = 20;
    // Capturing this is sound because the button is a child of the header and is destroyed with
    // it.
    back.onTap = [this] {
        Haptics::selection();
        kit_host::maybePop(this);
    };
    auto* backButton = new CustomButton(back, this);
    backButton->setObjectName(QStringLiteral("WizardBack"));
    backButton->setToolTip(QStringLiteral("Back"));
    backButton->setAccessibleName(QStringLiteral("Back"));
    top->addWidget(backButton);
    auto* titleText = text(title, [](const QObject* c) { return weighted(AppTokens::titleMd(c)); }, this);
    titleText->setSingleLine();
    top->addWidget(titleText, 1);
    col->addLayout(top);
    auto* second = new QHBoxLayout;
    // The column's left margin is only s8, for the back button; this row and the bars add s12 to
    // line up with the s20 margin on the right.
    second->setContentsMargins(Space::s12, 0, 0, 0);
    second->setSpacing(10);
    second->addWidget(new StepBadge(badgeText(), this));
    auto* sub = text(subtitle, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::ink2(c)); }, this);
    sub->setSingleLine();
    second->addWidget(sub, 1);
    col->addLayout(second);
    col->addSpacing(Space::s4);
    auto* bars = new StepBars(filledBars(), this);
    auto* barRow = new QHBoxLayout;
    barRow->setContentsMargins(Space::s12, 0, 0, 0);
    barRow->addWidget(bars);
    col->addLayout(barRow);
}

QString McqWizardHeader::badgeText() const {
    return QStringLiteral("Step ") + QString::number(step_) + QStringLiteral(" of ") + QString::number(kSteps);
}

// The current step counts as filled, so step 3 colours the bars with index 0, 1 and 2.
int McqWizardHeader::filledBars() const { return step_; }

QSize McqWizardHeader::sizeHint() const { return QSize(480, kPreferredHeight); }

void McqWizardHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
