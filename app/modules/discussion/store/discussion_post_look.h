#pragma once
#include <QDateTime>
#include <QString>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"

// How a post card reads its record: the tone of its tint, its role mark, its contributor tier
// and the "posted … ago" wording. Pure rules, so they are checked without widgets.
namespace discussion_post_look {

enum class Tone { none, accent, success, warning, muted };

// First match wins: under review, best answer, then pinned, AI or faculty; else none.
Tone tint(const Json& post);

struct RoleMark {
    QString label;  // "FACULTY" (a solid pill) or the chip's "AI", "Admin", "Student"
    QString icon;
    Tone tone = Tone::muted;
    bool solidPill = false;
};
RoleMark roleMark(const QString& authorType);

struct Tier {
    QString label;    // empty for an unknown tier: the emoji alone
    QString tooltip;  // the label, or "Contributor" when there is none
    Tone tone = Tone::muted;
};
Tier tier(const QString& authorTier);

// The under-review badge, worded for the author or for anyone else.
QString underReviewText(bool own);

// "just now", "a minute ago", "5 min ago" … "2 yr ago": the time from `then` to `now`.
QString relativeAgo(const QDateTime& then, const QDateTime& now = Clock::now());

}  // namespace discussion_post_look
