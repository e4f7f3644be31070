/*
 * Builds one answer option as a horizontal row and marks the correct one by colour, icon and
 * accessible name. The constructor lays in the badge, then setText() appends the text and, for the
 * correct option, the check, so the order of those calls is the order on screen. Whether the
 * option is correct is fixed at construction and read again by every paint.
 */
#include "app/modules/global_search/view/passport_option_row.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"

namespace {

constexpr int kOptionBadge = 26;

// The option's label on its small rounded badge.
class PassportOptionBadge : public QWidget {
public:
    // Drawn as a widget of its own so that the row's layout can place it; the fixed square keeps
    // the texts of all rows starting at the same x.
    PassportOptionBadge(QString value, bool correct, QWidget* parent) : QWidget(parent), value_(std::move(value)), correct_(correct) {
        setFixedSize(kOptionBadge, kOptionBadge);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(correct_ ? Qt::NoPen : QPen(AppTokens::border(this), 1));
        p.setBrush(correct_ ? AppTokens::success(this) : AppTokens::surface2(this));
        p.drawRoundedRect(box, 8, 8);
        const TextStyle style = sheet_parts::weighted(AppTokens::caption(this), 800);
        p.setFont(style.font);
        p.setPen(correct_ ? QColor(Qt::white) : AppTokens::ink2(this));
        p.drawText(box, Qt::AlignCenter, value_);
    }

private:
    QString value_;
    bool correct_;
};

}  // namespace

PassportOptionRow::PassportOptionRow(const QString& value, bool correct, QWidget* parent)
    : QWidget(parent), value_(value), correct_(correct), row_(new QHBoxLayout(this)) {
    setObjectName(correct ? QStringLiteral("correctOption") : QStringLiteral("option"));
    setAccessibleName(correct ? QStringLiteral("Option %1, correct").arg(value) : QStringLiteral("Option %1").arg(value));
    row_->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    row_->setSpacing(Space::s8);
    row_->addWidget(new PassportOptionBadge(value, correct, this), 0, Qt::AlignTop);
}

// Meant to be called once for each row: it appends and replaces nothing, so a second call would
// add another text and, on the correct row, another check.
void PassportOptionRow::setText(QWidget* text) {
    // The stretch of 1 gives the text all the spare width, which pushes the check to the row's
    // right end.
    row_->addWidget(text, 1);
    if (correct_) {
        auto* check = new KitIconView(QStringLiteral("check_circle"), 18, &AppTokens::success, this);
        check->setObjectName(QStringLiteral("correctCheck"));
        row_->addWidget(check, 0, Qt::AlignVCenter);
    }
}

void PassportOptionRow::paintEvent(QPaintEvent*) {
    if (!correct_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::success(this), 1));
    p.setBrush(kit_color::at(AppTokens::success(this), 0.08));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}
