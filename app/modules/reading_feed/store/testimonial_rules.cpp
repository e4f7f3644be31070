/*
 * Works out what the reviews screen shows from the loaded list, without changing that list or
 * keeping state. One predicate decides which reviews a filter lets through, and both the count and
 * the filtered view use it, so the two agree. The filtered view and the featured pick are given as
 * indexes into the caller's list, which stay meaningful only while that list is unchanged. The
 * rest are small text and form rules.
 */
#include "app/modules/reading_feed/store/testimonial_rules.h"

#include <cmath>

namespace testimonial_rules {

QString label(ExamFilter filter) {
    switch (filter) {
    case ExamFilter::all: return QStringLiteral("All");
    case ExamFilter::neetSs: return QStringLiteral("NEET SS");
    case ExamFilter::iniSs: return QStringLiteral("INI SS");
    case ExamFilter::video: return QStringLiteral("Video");
    }
    return {};
}

bool passes(ExamFilter filter, const GetTestimonialListModel& review) {
    switch (filter) {
    case ExamFilter::all: return true;
    // The match is exact, case included, and a review without an exam matches neither exam filter.
    case ExamFilter::neetSs: return review.exam == QStringLiteral("NEET SS");
    case ExamFilter::iniSs: return review.exam == QStringLiteral("INI SS");
    case ExamFilter::video: return review.hasVideo();
    }
    return false;
}

int countFor(ExamFilter filter, const QList<GetTestimonialListModel>& reviews) {
    return int(std::count_if(reviews.begin(), reviews.end(), [filter](const auto& r) { return passes(filter, r); }));
}

QList<int> filtered(ExamFilter filter, const QList<GetTestimonialListModel>& reviews) {
    QList<int> out;
    for (int i = 0; i < reviews.size(); ++i)
        if (passes(filter, reviews[i])) out.append(i);
    return out;
}

QString emptyText(ExamFilter filter) {
    switch (filter) {
    case ExamFilter::all: return QStringLiteral("No reviews yet. Be the first!");
    case ExamFilter::neetSs: return QStringLiteral("No NEET SS reviews in this view.");
    case ExamFilter::iniSs: return QStringLiteral("No INI SS reviews in this view.");
    case ExamFilter::video: return QStringLiteral("No video reviews yet.");
    }
    return {};
}

std::optional<int> featuredIndex(const QList<GetTestimonialListModel>& reviews) {
    if (reviews.isEmpty()) return std::nullopt;
    // One verified review is enough to shut out the unverified ones: with an unverified 5 and a
    // verified 3, the 3 is featured.
    const bool anyVerified = std::any_of(reviews.begin(), reviews.end(), [](const auto& r) { return r.verified(); });
    std::optional<int> best;
    for (int i = 0; i < reviews.size(); ++i) {
        if (anyVerified && !reviews[i].verified()) continue;
        // The strict comparison keeps the earlier review on a tie: ratings 4, 5, 5 give index 1. A
        // missing rating competes as 0.
        if (!best || reviews[i].rating.value_or(0) > reviews[*best].rating.value_or(0)) best = i;
    }
    return best;
}

double averageRating(const QList<GetTestimonialListModel>& reviews) {
    if (reviews.isEmpty()) return 0;
    double sum = 0;
    for (const auto& r : reviews) sum += double(r.rating.value_or(0));
    // Unrated reviews stay in the divisor: ratings 5, missing and 4 give 9 / 3 = 3.0.
    return sum / double(reviews.size());
}

int verifiedCount(const QList<GetTestimonialListModel>& reviews) {
    return int(std::count_if(reviews.begin(), reviews.end(), [](const auto& r) { return r.verified(); }));
}

// An average of 4.4 becomes floor(4.9) = 4 stars, while averageText still shows "4.4".
int filledStars(double average) { return int(std::floor(average + 0.5)); }

QString averageText(double average) { return QString::number(average, 'f', 1); }

namespace {

QStringList subtitleParts(const GetTestimonialListModel& r, bool withExam) {
    QStringList parts;
    if (!r.air.value_or(QString()).isEmpty()) parts << QStringLiteral("AIR ") + *r.air;
    if (withExam && !r.exam.value_or(QString()).isEmpty()) parts << *r.exam;
    if (!r.speciality.value_or(QString()).isEmpty()) parts << *r.speciality;
    // The institute is only a stand-by for an otherwise empty line. A review with just an exam and
    // an institute shows the exam when featured, but the institute on its card, where the exam is
    // left out.
    if (parts.isEmpty() && !r.institute.value_or(QString()).isEmpty()) parts << *r.institute;
    return parts;
}

}  // namespace

QString featuredSubtitle(const GetTestimonialListModel& review) { return subtitleParts(review, true).join(QStringLiteral(" • ")); }

QString cardSubtitle(const GetTestimonialListModel& review) { return subtitleParts(review, false).join(QStringLiteral(" • ")); }

QString initialOf(const QString& name) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

bool longEnough(const QString& review) { return review.trimmed().size() >= kMinReviewChars; }

std::optional<qint64> yearOf(const QString& text) {
    bool ok = false;
    // Blank text, "2024.5" and numbers too large for 64 bits fail the conversion and give no year;
    // no range is checked, so "-5" passes.
    const qint64 year = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(year) : std::nullopt;
}

QStringList toggled(QStringList picked, const QString& feature) {
    // A feature picked again goes to the end: toggling "Notes" twice in [Notes, Bookmarks] gives
    // [Bookmarks, Notes].
    if (!picked.removeOne(feature)) picked.append(feature);
    return picked;
}

}  // namespace testimonial_rules
