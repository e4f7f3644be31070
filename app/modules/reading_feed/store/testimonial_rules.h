#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/modules/reading_feed/store/testimonial_records.h"

// The reviews screen's figures and texts, worked out from the loaded reviews.
namespace testimonial_rules {

enum class ExamFilter { all, neetSs, iniSs, video };
inline const QList<ExamFilter>& filters() {
    static const QList<ExamFilter> all{ExamFilter::all, ExamFilter::neetSs, ExamFilter::iniSs, ExamFilter::video};
    return all;
}
QString label(ExamFilter filter);
bool passes(ExamFilter filter, const GetTestimonialListModel& review);
int countFor(ExamFilter filter, const QList<GetTestimonialListModel>& reviews);
QList<int> filtered(ExamFilter filter, const QList<GetTestimonialListModel>& reviews);  // indexes
QString emptyText(ExamFilter filter);

// The featured review's index: the highest-rated verified purchase (the highest rated of all when
// none is verified), the first in server order among equals; none when nothing is loaded. The
// loaded list itself keeps its order.
std::optional<int> featuredIndex(const QList<GetTestimonialListModel>& reviews);
// Mean rating (missing counts as 0); 0 when nothing is loaded.
double averageRating(const QList<GetTestimonialListModel>& reviews);
int verifiedCount(const QList<GetTestimonialListModel>& reviews);
// Stars filled for an average: rounded to the nearest whole number, halves up (4.5 → 5).
int filledStars(double average);
// "4.7".
QString averageText(double average);

QString featuredSubtitle(const GetTestimonialListModel& review);
QString cardSubtitle(const GetTestimonialListModel& review);
// The avatar's letter: the trimmed name's first character in upper case, "?" when blank.
QString initialOf(const QString& name);

// The form's rules: the review text must keep 30 characters after trimming; the year is sent
// only when its trimmed text is a whole number; picked features keep their picking order.
constexpr int kMinReviewChars = 30;
constexpr int kMaxReviewChars = 800;
bool longEnough(const QString& review);
std::optional<qint64> yearOf(const QString& text);
QStringList toggled(QStringList picked, const QString& feature);
inline const QStringList& featureChoices() {
    static const QStringList all{QStringLiteral("Live mocks"),  QStringLiteral("Question bank"), QStringLiteral("Video lectures"),
                                 QStringLiteral("Notes"),       QStringLiteral("Duzeri AI"),     QStringLiteral("Bookmarks"),
                                 QStringLiteral("Daily quiz")};
    return all;
}

}  // namespace testimonial_rules
