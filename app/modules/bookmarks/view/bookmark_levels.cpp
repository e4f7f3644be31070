// The levels of the bookmark tree as list screens: what each loads, shows and opens.
#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/haptics.h"
#include "app/modules/bookmarks/bookmarks.h"
#include "app/modules/bookmarks/store/bookmark_rules.h"
#include "app/modules/bookmarks/view/bookmark_list_screen.h"

namespace bookmark_levels_detail {

using Card = BookmarkListScreen::Card;
using Field = BookMarkStore::Field;

// Loads the questions of one exam or attempt, then opens `route` on them when there are any
// (or always, for the attempt list); one open at a time per screen.
QCoro::Task<void> levelsOpenQuestions(QPointer<BookmarkListScreen> screen, bool master, QString id, QString route,
                                      QVariantMap extra, bool openEmpty) {
    // A tap while another open is running ends here, as does one on a screen without a store. The
    // parameters come in by value because the coroutine goes on after the tap handler that started
    // it has returned.
    if (!screen || screen->busy() || !screen->store()) co_return;
    Haptics::selection();
    QPointer<BookMarkStore> store = screen->store();
    // Set before the first wait, so a second tap already meets the check above.
    screen->setBusy(true);
    auto load = master ? store->onMasterBookMarkQuestionListApiCall(id) : store->onBookMarkQuestionListApiCall(id);
    co_await std::move(load);
    // Screen and store are checked separately, as either may have been destroyed during the wait.
    // The busy flag is cleared before the store is checked, so a missing store does not leave the
    // screen blocked.
    if (!screen) co_return;
    screen->setBusy(false);
    if (!store) co_return;
    const auto rows = master ? store->masterBookMarkQuestionsList() : store->bookMarkQuestionsList();
    // With `openEmpty` false an empty result ends in a toast and the student stays on the list;
    // with it true the next screen opens on zero rows.
    if (rows->isEmpty() && !openEmpty) {
        bookmark_view::toast(screen, QStringLiteral("No bookmarked questions found."));
        co_return;
    }
    // `extra` is this coroutine's own copy, so the arguments kept by the card stay as they were
    // for the next tap.
    extra.insert(QStringLiteral("bookMarkQuestions"), QVariant::fromValue(BookmarkQuestionsRef{rows}));
    bookmark_view::push(screen, route, extra);
}

// Turns the reference into a QPointer before the task starts, so the caller has to guarantee a
// living screen for this call only.
void levelsOpen(BookmarkListScreen& screen, bool master, const QString& id, const QString& route, const QVariantMap& extra,
                bool openEmpty = false) {
    startTask(QStringLiteral("bookmark level opens questions"),
              levelsOpenQuestions(QPointer<BookmarkListScreen>(&screen), master, id, route, extra, openEmpty));
}

}  // namespace bookmark_levels_detail

namespace bookmark_levels {

using namespace bookmark_levels_detail;

// The root level, for bank or mock bookmarks. The lambdas run after this function has returned, so
// they capture `master` by value and are handed the store at each call.
BookmarkListScreen::Level categories(bool master) {
    BookmarkListScreen::Level l;
    l.title = master ? QStringLiteral("Mock test bookmarks") : QStringLiteral("Bookmarks");
    l.hint = QStringLiteral("Search subjects…");
    // Names the same store list that `cards` reads below; the two must change together.
    l.fields = {master ? Field::masterBookmarkCategory : Field::bookmarkCategory};
    l.backOpensDashboard = true;
    l.load = [master](BookMarkStore& s) { return master ? s.onMasterBookMarkCategoryApiCall() : s.onBookMarkCategoryApiCall(); };
    l.empty = master ? BookmarkListScreen::Empty{QStringLiteral("bookmark_border"), QStringLiteral("No mock bookmarks yet"),
                                                 QStringLiteral("Bookmark a question while reviewing a mock test solution to save it here.")}
                     : BookmarkListScreen::Empty{QStringLiteral("bookmark_border"), QStringLiteral("No bookmarks yet"),
                                                 QStringLiteral("Tap the bookmark icon on any question while reviewing solutions to save it here.")};
    l.cards = [master](BookMarkStore& s, BookmarkListScreen& screen) {
        QList<Card> out;
        // The card callbacks outlive this call and may fire after the screen has gone, hence a
        // QPointer and not the reference.
        QPointer<BookmarkListScreen> where(&screen);
        for (const auto& c : master ? s.masterBookmarkCategory() : s.bookmarkCategory()) {
            const QString name = c.categoryName.value_or(QString());
            QVariantMap args{{QStringLiteral("categoryName"), name}, {QStringLiteral("categoryId"), c.categoryId.value_or(QString())}};
            if (master) args.insert(QStringLiteral("type"), QStringLiteral("topic"));
            // Mock categories have no chapters or topics: a tap leads straight to the exam list,
            // while a bank category leads to its chapters.
            const QString route = master ? bookmarks::masterExamListRoute() : bookmarks::subcategoryListRoute();
            out << Card{master ? QStringLiteral("timer") : QStringLiteral("folder"),
                        master ? &AppTokens::warning : &AppTokens::accent,
                        master ? &AppTokens::warningSoft : &AppTokens::accentSoft,
                        name, bookmark_rules::createdDate(c.createdAt.value_or(QString())), c.categoryName,
                        [where, route, args] {
                            Haptics::selection();
                            if (where) bookmark_view::push(where, route, args);
                        },
                        true};
        }
        return out;
    };
    return l;
}

// The chapters of one bank category. `categoryId` is copied into `load`, which can then run after
// the arguments here are gone.
BookmarkListScreen::Level subcategories(QString categoryName, QString categoryId) {
    BookmarkListScreen::Level l;
    l.title = categoryName;
    l.hint = QStringLiteral("Search chapters…");
    l.fields = {Field::bookmarkSubCategory};
    l.load = [categoryId](BookMarkStore& s) { return s.onBookMarkSubCategoryApiCall(categoryId); };
    l.empty = {QStringLiteral("layers"), QStringLiteral("No chapters bookmarked"),
               QStringLiteral("Looks like you haven't saved any questions in this section.")};
    l.cards = [](BookMarkStore& s, BookmarkListScreen& screen) {
        QList<Card> out;
        QPointer<BookmarkListScreen> where(&screen);
        for (const auto& c : s.bookmarkSubCategory()) {
            // The keys carry the name and id that topics() takes: a chapter "Heart" with id "c7"
            // gives subCateName "Heart" and subcatId "c7".
            const QVariantMap args{{QStringLiteral("subCateName"), c.subcategoryName.value_or(QString())},
                                   {QStringLiteral("subcatId"), c.subcategoryId.value_or(QString())}};
            out << Card{QStringLiteral("menu_book"), &AppTokens::accent, &AppTokens::accentSoft, c.subcategoryName.value_or(QString()), {},
                        c.subcategoryName, [where, args] {
                            Haptics::selection();
                            if (where) bookmark_view::push(where, bookmarks::topicListRoute(), args);
                        }};
        }
        return out;
    };
    return l;
}

// The topics of one chapter. `cards` captures nothing and lists what the store holds when it is
// called, so only `load` ties the level to `subcatId`.
BookmarkListScreen::Level topics(QString subCateName, QString subcatId) {
    BookmarkListScreen::Level l;
    l.title = subCateName;
    l.hint = QStringLiteral("Search topics…");
    l.fields = {Field::bookmarkTopic};
    l.load = [subcatId](BookMarkStore& s) { return s.onBookMarkTopicApiCall(subcatId); };
    l.empty = {QStringLiteral("topic"), QStringLiteral("No topics bookmarked"),
               QStringLiteral("You haven't saved any questions under this chapter yet.")};
    l.cards = [](BookMarkStore& s, BookmarkListScreen& screen) {
        QList<Card> out;
        QPointer<BookmarkListScreen> where(&screen);
        for (const auto& t : s.bookmarkTopic()) {
            // These are the three values exams() takes; its `load` sends `type` along with the id.
            const QVariantMap args{{QStringLiteral("id"), t.topicId.value_or(QString())},
                                   {QStringLiteral("title"), t.topicName.value_or(QString())},
                                   {QStringLiteral("type"), QStringLiteral("topic")}};
            out << Card{QStringLiteral("topic"), &AppTokens::accent, &AppTokens::accentSoft, t.topicName.value_or(QString()), {}, t.topicName,
                        [where, args] {
                            Haptics::selection();
                            if (where) bookmark_view::push(where, bookmarks::examListRoute(), args);
                        }};
        }
        return out;
    };
    return l;
}

namespace {

// Builds the cards of both exam levels; `master` picks the colours, the request and the detail
// route together, so they cannot get mixed. Unlike the levels above, a tap loads the questions
// first and moves on only when there are some.
QList<Card> levelsExamCards(const QList<BookMarkByExamListModel>& exams, bool master, BookmarkListScreen& screen) {
    QList<Card> out;
    QPointer<BookmarkListScreen> where(&screen);
    for (const auto& e : exams) {
        const QString examId = e.examId.value_or(QString());
        QVariantMap args{{QStringLiteral("queIndex"), 0}};
        // An exam without an id gets no `examId` key at all, so the receiver can tell that it is
        // missing.
        if (e.examId) args.insert(QStringLiteral("examId"), *e.examId);
        out << Card{QStringLiteral("assets/image/bookmarktopic.svg"), master ? &AppTokens::warning : &AppTokens::accent,
                    master ? &AppTokens::warningSoft : &AppTokens::accentSoft, e.examName.value_or(QStringLiteral("Untitled exam")),
                    bookmark_rules::examQuestionsLine(e.bookmarkCount), std::nullopt,
                    [where, master, examId, args] {
                        // levelsOpen takes a reference, so the pointer must be checked before it
                        // is dereferenced. The haptic is left to levelsOpenQuestions, which plays
                        // it once the open is accepted.
                        if (where)
                            levelsOpen(*where, master, examId,
                                       master ? bookmarks::masterQuestionDetailRoute() : bookmarks::questionDetailRoute(), args);
                    }};
    }
    return out;
}

}  // namespace

// The bank exams under one id. `load`, `fields` and `cards` all refer to the bank list, and the
// false passed on selects the bank request for the questions.
BookmarkListScreen::Level exams(QString id, QString title, QString type) {
    BookmarkListScreen::Level l;
    l.title = title;
    l.loadingRows = 5;
    l.fields = {Field::bookMarkByExam};
    l.load = [id, type](BookMarkStore& s) { return s.onBookMarkExamByCategoryApiCall(id, type); };
    l.empty = {QStringLiteral("bookmark_border"), QStringLiteral("No bookmarks in this section"),
               QStringLiteral("Bookmark any question from a solution to see it appear here.")};
    l.cards = [](BookMarkStore& s, BookmarkListScreen& screen) { return levelsExamCards(s.bookMarkByExam(), false, screen); };
    return l;
}

// The mock counterpart of exams(): the category id is enough for the request, and the cards are
// built with `master` true from a separate store list.
BookmarkListScreen::Level masterExams(QString categoryId, QString categoryName) {
    BookmarkListScreen::Level l;
    l.title = categoryName;
    l.loadingRows = 5;
    l.fields = {Field::masterbookMarkByExam};
    l.load = [categoryId](BookMarkStore& s) { return s.onMasterBookMarkExamListApiCall(categoryId); };
    l.empty = {QStringLiteral("bookmark_border"), QStringLiteral("No bookmarks in this section"),
               QStringLiteral("Bookmark any question while reviewing a mock test solution to see it here.")};
    l.cards = [](BookMarkStore& s, BookmarkListScreen& screen) { return levelsExamCards(s.masterbookMarkByExam(), true, screen); };
    return l;
}

// The attempts found under `id`. A tap opens the question list of an attempt and not the question
// detail that the exam cards lead to.
BookmarkListScreen::Level attempts(QString id, QString title) {
    BookmarkListScreen::Level l;
    l.title = title;
    l.hint = QStringLiteral("Search attempts…");
    l.loadingRows = 5;
    l.fields = {Field::bookMarkByExamType};
    l.load = [id](BookMarkStore& s) { return s.onBookMarkExamTypeApiCall(id); };
    l.empty = {QStringLiteral("assignment"), QStringLiteral("No exam attempts"),
               QStringLiteral("Take an exam and bookmark some questions to see attempts here.")};
    l.cards = [](BookMarkStore& s, BookmarkListScreen& screen) {
        QList<Card> out;
        QPointer<BookmarkListScreen> where(&screen);
        for (const auto& a : s.bookMarkByExamType()) {
            const QString ue = a.userExamId.value_or(QString());
            const QString line = bookmark_rules::attemptLine(a.bookmarksCount, a.isAttemptcount);
            // Both keys hold the attempt's own id, the one its questions are loaded by, so
            // `examId` does not mean here what it means on the exam cards.
            const QVariantMap args{{QStringLiteral("userExamId"), ue}, {QStringLiteral("examId"), ue}};
            Card card{QStringLiteral("assignment"), &AppTokens::accent, &AppTokens::accentSoft,
                      a.examName.value_or(QStringLiteral("Untitled exam")), line, a.examName, [where, ue, args] {
                          // The last argument is `openEmpty`: an attempt without bookmarked
                          // questions still opens its list and shows no toast.
                          if (where) levelsOpen(*where, false, ue, bookmarks::questionListRoute(), args, true);
                      }};
            // The icons stand in the order of the counts given to attemptLine: bookmarks first,
            // then attempts.
            card.subtitleIcons = {QStringLiteral("bookmark"), QStringLiteral("replay")};
            out << card;
        }
        return out;
    };
    return l;
}

}  // namespace bookmark_levels
