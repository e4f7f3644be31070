#pragma once
// What other modules may use of the first-generation bookmarks: `BookMarkStore`, the app-wide
// store of the bookmark category tree (find it with
// `AppScope::of(widget)->get<BookMarkStore>()`, name "BookMarkStore"), and the route names of
// its screens with the arguments they read.
#include <QString>
#include <functional>

#include "app/modules/bookmarks/store/book_mark_store.h"

class QWidget;

namespace bookmarks {

// "fromhome" bool?: the bookmarks home, MCQ Bank and Mock Exams tabs with the inline tree.
inline QString homeRoute() { return QStringLiteral("bookmarklist"); }
// "fromhome" bool?: the MCQ bank and the mock exam category lists.
inline QString categoryListRoute() { return QStringLiteral("bookmarkcategorylist"); }
inline QString masterCategoryListRoute() { return QStringLiteral("masterbookmarkcategorylist"); }
// "categoryName" text, "categoryId" text?: the chapters of one MCQ bank category.
inline QString subcategoryListRoute() { return QStringLiteral("bookmarksubcategorylist"); }
// "subCateName" text, "subcatId" text: the topics of one chapter.
inline QString topicListRoute() { return QStringLiteral("bookmarktopiclist"); }
// "id", "title", "type" (category, subcategory or topic): the bookmarked exams under a node.
inline QString examListRoute() { return QStringLiteral("bookmarkexamlist"); }
// "categoryId", "categoryName", "type": the bookmarked exams of one mock category.
inline QString masterExamListRoute() { return QStringLiteral("mastrerbookmarkexamlist"); }
// "id", "title": the attempts of one exam that hold bookmarks.
inline QString examAttemptListRoute() { return QStringLiteral("bookmarkexamattemptlist"); }
// "bookMarkQuestions", "examId" text?: a list of bookmarked questions.
inline QString questionListRoute() { return QStringLiteral("bookmarkquestionlist"); }
// "bookMarkQuestions", "queIndex" integer, "examId" text?: the review pager, MCQ bank and mock.
inline QString questionDetailRoute() { return QStringLiteral("bookmarkquestiondetail"); }
inline QString masterQuestionDetailRoute() { return QStringLiteral("masterbookmarkquestiondetail"); }
// "kind" (regular, master), "mode" (errorBook, read, review): revision of every bookmark of a kind.
inline QString revisionRoute() { return QStringLiteral("bookmarkrevision"); }

// Screens of the bookmark test builder that these screens open by name.
inline QString builderEntryRoute() { return QStringLiteral("bookMarkScreen1"); }

// The module step of the bookmark test builder draws its header and cards with these; they keep
// no state and call nothing but the actions given.
struct ModuleStepHeaderInput {
    // The builder's later steps draw the same header with their own label, name and picture.
    QString stepLabel = QStringLiteral("STEP 2 / 4");
    QString title = QStringLiteral("Modules");  // over the step label's line and over the count
    QString picture = QStringLiteral("assets/image/examsubject2.svg");
    std::function<void()> onBack;
    // Called on every build of the header: the view under the second "Modules" label.
    std::function<QWidget*(QWidget* parent)> countView;
    bool allSelected = false;
    std::function<void()> onToggleAll;
};
// "STEP 2 / 4" over "Modules" (or the input's label and name) on the accent gradient, with the select-all pill ("Select All", or
// "Deselect" on the danger fill while everything is selected).
QWidget* createModuleStepHeader(ModuleStepHeaderInput input, QWidget* parent);

struct ModuleCardInput {
    QString title;  // empty: `untitled`
    QString count;  // shown as count + " Questions"
    bool selected = false;
    std::function<void()> onTap;
    std::function<void()> onRemove;  // the remove badge of a selected card
    QString untitled = QStringLiteral("Untitled module");
};
// One selectable module: accent-soft with an accent outline when selected (and a remove badge),
// the surface with an empty radio circle otherwise.
QWidget* createModuleCard(ModuleCardInput input, QWidget* parent);

}  // namespace bookmarks
