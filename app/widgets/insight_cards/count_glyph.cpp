/*
 * Lays out an icon and a count in one row, with countText() making the string that is both shown
 * and read out to assistive technology.
 */
#include "app/widgets/insight_cards/count_glyph.h"

#include <QHBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

// A total of 0 or less gives the dash whatever `done` is, so 3 of 0 reads "—", while 0 of 12 reads
// "0 / 12".
QString CountGlyph::countText(int done, int total) {
    if (total < 1) return QStringLiteral("—");
    return QStringLiteral("%1 / %2").arg(done).arg(total);
}

CountGlyph::CountGlyph(const QString& icon, int done, int total, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CountGlyph"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    row->addWidget(new KitIconView(icon, 14, &AppTokens::muted, this));
    text_ = new KitText(countText(done, total), [](const QObject* c) {
        TextStyle s = AppTokens::base(c, 800, 12, AppTokens::ink2(c), 1.4, 0.1);
        // Tabular figures line the counts up across rows.
        s = s.withTabularFigures();
        return s;
    }, this);
    row->addWidget(text_);
    // Read back from the label, so the spoken name equals the count on screen.
    setAccessibleName(text_->text());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString CountGlyph::text() const { return text_->text(); }
