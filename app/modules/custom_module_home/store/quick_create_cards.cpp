/*
 * Decides what a quick-create card shows, from its kind, its optional preview and two progress
 * flags. view picks one body in a fixed order and falls back to the subtitle from meta when there
 * is no preview. failureMessage words the outcome of a create that made no module.
 */
#include "app/modules/custom_module_home/store/quick_create_cards.h"

namespace quick_create_cards {

Meta meta(QuickCreateType type) {
    using T = QuickCreateType;
    switch (type) {
        case T::weakTopics: return {"Weak Topics Drill", "From your lowest-accuracy topics", "local_fire_department"};
        case T::errorBook: return {"Error Book Review", "Questions you got wrong", "error_outline"};
        case T::dailyPractice: return {"Daily Practice", "Quick 10 Qs for today", "bolt"};
        case T::mockExamPrep: return {"Mock Exam Prep", "Drill the topics your recent mock covered", "assignment"};
        case T::examSimulation: return {"Mini Simulation", "50 Qs · exam-weighted distribution", "emoji_events"};
        case T::spacedReview: return {"Spaced Review", "Wrong answers from 1-3 weeks ago", "psychology"};
        case T::bookmarked: return {"My Bookmarks", "Drill everything you've saved", "bookmark"};
        case T::examPattern: return {"NEET SS Pattern", "100 Qs · real exam weights", "school"};
        case T::timedChallenge: return {"Timed Challenge", "30 Qs · 30s each · streak mode", "timer"};
    }
    // Reached only by a value outside the listed kinds; it gives three empty texts.
    return {};
}

CardView view(QuickCreateType type, bool previewsLoading, bool creating, const std::optional<QuickCreatePreview>& p) {
    CardView v;
    // A missing preview is neither needsData nor ready, so such a card shows its subtitle and can
    // still be pressed.
    const bool needsData = p && !p->ok;
    const bool ready = p && p->ok;
    v.disabled = previewsLoading || needsData || creating;
    // Loading is tested first, so a preview already at hand stays hidden while previews load.
    if (previewsLoading) {
        v.body = CardView::Body::loading;
    } else if (needsData) {
        v.body = CardView::Body::needsData;
        // The hint is dereferenced only once it is known to be non-empty, which also means it is
        // present; an absent and an empty hint both give the stock sentence.
        v.text = p->hint.value_or(QString()).isEmpty() ? QStringLiteral("Not enough data yet.") : *p->hint;
    } else if (ready) {
        v.body = CardView::Body::ready;
        v.text = p->description;
        v.questions = QStringLiteral("%1 Qs").arg(p->totalQuestions);
        v.minutes = QStringLiteral("%1 min").arg(p->estimatedMinutes);
    } else {
        v.text = meta(type).subtitle;
    }
    // Creating changes the spinner, the button and disabled but leaves the body, so a ready card
    // keeps its description and counts meanwhile.
    v.spinner = creating;
    // A refusal with answers enough (no weak topic to drill) is not a call for more data.
    v.button = creating ? QString() : !needsData ? QStringLiteral("Create") : p->wantsData() ? QStringLiteral("Need more data") : QStringLiteral("Nothing to drill");
    return v;
}

QString failureMessage(const std::optional<QuickCreateResult>& result) {
    // No result at all means the request gave no answer, so a retry is suggested; a result without
    // a hint is worded as a lack of data.
    if (!result) return QStringLiteral("Could not create module. Try again.");
    const QString hint = result->hint.value_or(QString());
    return hint.isEmpty() ? QStringLiteral("Need more data before we can build this module.") : hint;
}

}  // namespace quick_create_cards
