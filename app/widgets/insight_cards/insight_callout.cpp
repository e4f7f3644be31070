/*
 * Lays an emoji and a text side by side on a tinted box, with the tone choosing both fill and
 * outline. Colours and text styles are handed over as functions of a widget, so the tokens are
 * looked up when those functions are called, not here.
 */
#include "app/widgets/insight_cards/insight_callout.h"

#include <QHBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/insight_cards/insight_format.h"
#include "app/widgets/kit_text.h"

namespace {
namespace insight_callout_detail {

// Every tone but success takes the warning colours, here and in outlineOf(); a further tone needs
// a branch in both.
ColorRole fillOf(InsightCallout::Tone tone) {
    if (tone == InsightCallout::Tone::success) return [](const QObject* c) { return AppTokens::successSoft(c); };
    return [](const QObject* c) { return AppTokens::warningSoft(c); };
}

ColorRole outlineOf(InsightCallout::Tone tone) {
    if (tone == InsightCallout::Tone::success) return [](const QObject* c) { return kit_color::at(AppTokens::success(c), 0.35); };
    return [](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.35); };
}

}  // namespace insight_callout_detail
}  // namespace

InsightCallout::InsightCallout(const QString& emoji, const QString& text, Tone tone, QWidget* parent)
    : RoundedBox(insight_callout_detail::fillOf(tone), insight_callout_detail::outlineOf(tone), 8, parent) {
    setObjectName(QStringLiteral("InsightCallout"));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(10, 8, 10, 8);
    line->setSpacing(8);
    // No stretch and top alignment keep the emoji level with the start of a taller text.
    line->addWidget(new KitText(emoji, [](const QObject* c) { return insight_style::sized(c, 16, 500, AppTokens::ink(c)); }, this), 0,
                    Qt::AlignTop);
    text_ = new KitText(text, [](const QObject* c) { return insight_style::caption(c, 600, AppTokens::ink(c)); }, this);
    text_->setObjectName(QStringLiteral("InsightCalloutText"));
    line->addWidget(text_, 1);
    // The accessible name is the text alone, without the emoji.
    setAccessibleName(text);
}

QString InsightCallout::text() const { return text_->text(); }
