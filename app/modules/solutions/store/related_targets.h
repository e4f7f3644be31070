#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "app/services/solution_review/related_content.h"

// Where the "Related" card and the concept drill lead, and the texts of the card's rows, kept
// apart from the views so they can be checked without drawing anything.
namespace related_targets {

// A named route and the arguments it is opened with.
struct RouteTarget {
    QString route;
    QVariantMap arguments;
};

// A quick practice set of the given questions ("brainquicklaunch"); none without a question.
std::optional<RouteTarget> practiceSet(const QStringList& questionIds);
// The notes reader ("notesreadview") at the note.
RouteTarget note(const RelatedNote& note);
// The video player ("videoplaydetail"), at the first moment where the concept is taught when
// the server named one that reads as a time.
RouteTarget video(const RelatedVideo& video);
// "12:40" or "1:02:03" in seconds; none for anything else.
std::optional<int> timestampSeconds(const QString& time);

// The section shows when there is a similar question, a note or a video.
bool hasContent(const std::optional<SimilarMCQsResult>& similar, const std::optional<RelatedContentResult>& related);
// "5 similar MCQs in Q Bank".
QString practiceTitle(const SimilarMCQsResult& similar);
// "Practice variants of this concept", or the student's record on them.
QString practiceSubtitle(const SimilarMCQsResult& similar);
// "Jump to 12:40 · <concept>" or "Watch the lecture covering this topic".
QString videoSubtitle(const RelatedVideo& video);

// The chip of the two tiers worth naming; none for any other tier.
struct TierChip {
    QString text;
    QString tooltip;
    QString icon;
    bool strongest = false;  // drawn in the success colour, else the accent
};
std::optional<TierChip> tierChip(const QString& tier);

}  // namespace related_targets
