/*
 * Draws a card of score pills and keeps their figures in step with an ExamMetrics value. The
 * constructor builds one column per entry of pills() and stores its value label in values_, then
 * setMetrics fills the labels and the accessible name. The order of pills() ties everything
 * together: setMetrics pairs labels and figures by position alone. Colours are looked up through
 * functions given the widget, not stored as fixed values.
 */
#include "app/modules/practice_player/view/practice_score_strip.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace {
namespace score_strip_detail {

struct PillLook {
    QString label;
    QString icon;
    // A function rather than a colour, so that it can be asked again for the widget being drawn.
    QColor (*color)(const QObject*);
};

// Built on the first call and shared by all strips. Reordering or adding an entry needs the same
// change to the figures in setMetrics.
const QList<PillLook>& pills() {
    static const QList<PillLook> list{{QStringLiteral("Correct"), QStringLiteral("check_circle"), &AppTokens::success},
                                      {QStringLiteral("Wrong"), QStringLiteral("cancel"), &AppTokens::danger},
                                      {QStringLiteral("Attempted"), QStringLiteral("edit_note"), &AppTokens::accent},
                                      {QStringLiteral("Unattempted"), QStringLiteral("radio_button_unchecked"), &AppTokens::muted}};
    return list;
}

}  // namespace score_strip_detail
}  // namespace

using namespace score_strip_detail;

PracticeScoreStrip::PracticeScoreStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PracticeScoreStrip"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 14, 12, 14);
    row->setSpacing(8);
    for (const PillLook& setup : pills()) {
        // One pill: the icon on a tint of its colour, the value, the label.
        auto* pill = new QWidget(this);
        auto* col = new QVBoxLayout(pill);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(4);
        // Copied out so that the lambdas below hold the function pointer itself, not a reference
        // to the loop variable.
        auto* color = setup.color;
        const ColorRole fg = [color](const QObject* c) { return color(c); };
        const ColorRole bg = [color](const QObject* c) { return kit_color::at(color(c), 0.14); };
        col->addWidget(new sheet_parts::IconBadge(setup.icon, fg, bg, 36, 20, 10, pill), 0, Qt::AlignHCenter);
        auto* value = sheet_parts::text(QStringLiteral("0"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c), 800); },
                                        pill, Qt::AlignCenter);
        col->addWidget(value);
        col->addWidget(sheet_parts::text(setup.label, [](const QObject* c) { return AppTokens::overline(c); }, pill, Qt::AlignCenter));
        // The pill's layout gives the label to the pill, which deletes it; values_ only points at
        // it.
        values_ << value;
        row->addWidget(pill, 1);
    }
    // Gives a new strip its accessible name as well as its zeros; it must follow the loop, since
    // it walks values_.
    setMetrics({});
}

void PracticeScoreStrip::setMetrics(const practice_solution_rules::ExamMetrics& m) {
    // Same order as pills(): correct, wrong, attempted, unattempted.
    const QList<int> figures{m.attemptedCorrect, m.attemptedIncorrect, m.totalAttempted, m.totalUnattempted};
    QStringList parts;
    for (int i = 0; i < values_.size(); ++i) {
        values_[i]->setText(QString::number(figures[i]));
        parts << QStringLiteral("%1 %2").arg(pills()[i].label).arg(figures[i]);
    }
    // Reads, for example, "Correct 2, Wrong 1, Attempted 3, Unattempted 2", so the card is
    // announced as one phrase.
    setAccessibleName(parts.join(QStringLiteral(", ")));
}

QStringList PracticeScoreStrip::values() const {
    QStringList out;
    for (const KitText* v : values_) out << v->text();
    return out;
}

void PracticeScoreStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // The half-pixel inset centres the 1-pixel border on whole pixels and keeps it inside the
    // widget: at width 100 the outline runs from 0.5 to 99.5.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(box, AppTokens::surface(this));
    p.setPen(QPen(AppTokens::border(this), 1));
    p.drawPath(box);
}
