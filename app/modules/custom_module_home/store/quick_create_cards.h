#pragma once
#include <QString>
#include <optional>

#include "app/services/custom_modules/quick_create_models.h"

// The quick-create strip's cards: each kind's title, subtitle and icon, and what a card shows
// in each state of its preview.
namespace quick_create_cards {

struct Meta {
    QString title;
    QString subtitle;
    QString icon;
};
Meta meta(QuickCreateType type);

struct CardView {
    enum class Body { loading, needsData, ready, subtitle };
    Body body = Body::subtitle;
    QString text;          // the hint, the description or the subtitle
    QString questions;     // "<n> Qs" when ready
    QString minutes;       // "<n> min" when ready
    QString button;        // "Create", "Need more data" or "Nothing to drill" (empty while creating: a spinner)
    bool disabled = false;
    bool spinner = false;
};
CardView view(QuickCreateType type, bool previewsLoading, bool creating, const std::optional<QuickCreatePreview>& preview);

// The snack bar after a quick create that made nothing: no answer, or the refusal's hint.
QString failureMessage(const std::optional<QuickCreateResult>& result);

}  // namespace quick_create_cards
