#pragma once
#include <QList>
#include <QString>

#include "app/models/test_category_model.h"

// The mock categories of one exam scope, split into the scope's two rails (topic mocks, subject
// mocks, the full-syllabus series). Rebuilt on every change of the category list.
struct CategoryRail {
    QString bucket;  // "topic_mock", "subject_mock" or "razirezor"
    QString title;
    QString subtitle;
    QList<TestCategoryModel> categories;
};

struct CategoryRails {
    // Non-empty rails in the scope's order; empty when the list is shown flat.
    QList<CategoryRail> rails;
    // Every category in the store's order, shown without headers when neither rail has any.
    QList<TestCategoryModel> flat;
    // Rail headers appear only when two rails have categories.
    bool showHeaders() const { return rails.size() >= 2; }

    static CategoryRails of(const QList<TestCategoryModel>& categories, bool neetSs);
};

namespace category_rails {
// The bucket a category belongs to; an unknown or blank type falls back on its series flag.
QString bucketOf(const TestCategoryModel& category);
// What opening a category passes to the series list: its "_id", else its "category_id".
QString openIdOf(const TestCategoryModel& category);
// "12 exams · 3 attempted".
QString countLine(const TestCategoryModel& category);
}  // namespace category_rails
