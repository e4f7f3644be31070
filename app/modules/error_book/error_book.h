#pragma once
// What other modules may use of the error book: the entry points that open it. Each pushes a
// route of this module by name (so the book loads on first use) with the argument keys below.
#include <QString>
#include <QVariantMap>

#include "app/widgets/kit_host.h"

namespace error_book {
// The book: map keys "scope" ("all", "series" or "mock"), "scopeId", "title", "categoryId"
// (texts) and "showScopeToggle" (flag).
inline const QString kBookRoute = QStringLiteral("errorbook");
// The Quiz-Me player on the most urgent active errors of a scope (same keys but the toggle).
inline const QString kQuizMeRoute = QStringLiteral("errorBookQuizMe");
// The home's "Error Book" summary card, which loads itself (build it with Routes::buildPage; it
// takes no space while the book has no active error).
inline const QString kHomeCardRoute = QStringLiteral("errorBookHomeCard");
// The reminder beside a question already in the book: map key "questionId" (text).
inline const QString kContextBannerRoute = QStringLiteral("errorBookContextBanner");
}  // namespace error_book

// The entry points of the error book for screens outside it.
class ErrorBookEntryPoints {
public:
    // The whole book, titled "All my mistakes".
    static void openAll(QWidget* context) {
        kit_host::openRoute(context, error_book::kBookRoute,
                            QVariantMap{{QStringLiteral("scope"), QStringLiteral("all")}, {QStringLiteral("title"), QStringLiteral("All my mistakes")}});
    }
    // One test series.
    static void openSeries(QWidget* context, const QString& seriesId, const QString& title) {
        kit_host::openRoute(context, error_book::kBookRoute,
                            QVariantMap{{QStringLiteral("scope"), QStringLiteral("series")}, {QStringLiteral("scopeId"), seriesId},
                                        {QStringLiteral("title"), title}});
    }
    // One mock attempt; the toggle to its series shows when the category id is known.
    static void openSingleMock(QWidget* context, const QString& categoryId, const QString& title, const QString& attemptId) {
        kit_host::openRoute(context, error_book::kBookRoute,
                            QVariantMap{{QStringLiteral("scope"), QStringLiteral("mock")}, {QStringLiteral("scopeId"), attemptId},
                                        {QStringLiteral("title"), title}, {QStringLiteral("categoryId"), categoryId},
                                        {QStringLiteral("showScopeToggle"), !categoryId.isEmpty()}});
    }
    // Quiz-Me on up to 25 active errors of a scope ("all", "series", "mock").
    static void openQuizMeOnErrors(QWidget* context, const QString& scope, const QString& scopeId, const QString& title) {
        kit_host::openRoute(context, error_book::kQuizMeRoute,
                            QVariantMap{{QStringLiteral("scope"), scope}, {QStringLiteral("scopeId"), scopeId}, {QStringLiteral("title"), title}});
    }
};
