/*
 * Sorts mock categories into the two rails of the student's exam scope and words what a category
 * card shows. CategoryRails::of asks bucketOf for each category's bucket, fills the matching rail
 * and drops the empty ones. The result holds either rails or the flat list.
 */
#include "app/modules/mock_catalogue/store/category_rails.h"

namespace category_rails {

QString bucketOf(const TestCategoryModel& c) {
    const QString type = c.categoryType.value_or(QString()).trimmed();
    // Only a blank type consults the series flag. Any other unrecognised type lands in topic_mock,
    // flag or not.
    if (type.isEmpty()) return c.isSeries.value_or(false) ? QStringLiteral("razirezor") : QStringLiteral("topic_mock");
    if (type == QLatin1String("subject_mock") || type == QLatin1String("razirezor")) return type;
    return QStringLiteral("topic_mock");
}

QString openIdOf(const TestCategoryModel& c) {
    if (c.sId) return *c.sId;
    return c.categoryId.value_or(QString());
}

QString countLine(const TestCategoryModel& c) {
    // A present AllTestCount wins even when it is 0; examCount is read only when it is absent.
    const qint64 exams = c.AllTestCount ? *c.AllTestCount : c.examCount.value_or(0);
    return QStringLiteral("%1 exams · %2 attempted").arg(exams).arg(c.userExamCount.value_or(0));
}

}  // namespace category_rails

CategoryRails CategoryRails::of(const QList<TestCategoryModel>& categories, bool neetSs) {
    QList<CategoryRail> scoped;
    if (neetSs) {
        scoped = {{QStringLiteral("topic_mock"), QStringLiteral("Topic Mocks"), QStringLiteral("Single-topic focus drills"), {}},
                  {QStringLiteral("razirezor"), QStringLiteral("Razirezor Series"), QStringLiteral("Full-syllabus 10-test bundles"), {}}};
    } else {
        scoped = {{QStringLiteral("subject_mock"), QStringLiteral("Subject Mocks"), QStringLiteral("Whole-subject INISS-style mocks"), {}},
                  {QStringLiteral("topic_mock"), QStringLiteral("Topic Mocks"), QStringLiteral("One topic within a subject"), {}}};
    }
    for (const TestCategoryModel& c : categories) {
        const QString bucket = category_rails::bucketOf(c);
        for (CategoryRail& rail : scoped)
            if (rail.bucket == bucket) rail.categories.append(c);
    }
    CategoryRails out;
    for (const CategoryRail& rail : scoped)
        if (!rail.categories.isEmpty()) out.rails.append(rail);
    // The flat list is filled only when no category matched a rail, so rails and flat are never
    // both filled.
    if (out.rails.isEmpty()) out.flat = categories;
    return out;
}
