/*
 * Turns the test store's current lists into plain tiles and picks the state a page should show.
 * `contentFor` builds the tiles first, because whether there are any helps decide the state.
 * Missing optional values become empty text, 0 or a dash, so the pages need not test for them.
 */
#include "app/modules/mcq_bank/view/older_catalogue_content.h"

#include "app/modules/test_store/test_store.h"

namespace older_catalogue {

namespace {

// Text of nothing but spaces also counts as missing and gives the dash.
QString orDash(const std::optional<QString>& text) {
    const QString value = text.value_or(QString()).trimmed();
    return value.isEmpty() ? QStringLiteral("—") : value;
}

// Serves chapters and topics, which share these fields but keep their names under different
// members; that is why the caller passes the name in.
template <typename Item>
Tile levelTile(const Item& item, const std::optional<QString>& name) {
    Tile t;
    t.id = item.sid.value_or(QString());
    t.title = name.value_or(QString());
    t.total = item.questionCount.value_or(0);
    t.practised = item.practiceAnswersCount.value_or(0);
    t.countLine = QStringLiteral("%1 Questions").arg(t.total);
    t.description = item.description.value_or(QString());
    t.status = catalogue_progress::itemStatus(item.isAttempt, item.isCompleted);
    return t;
}

Tile paperTile(const TestExamPaperListModel& paper) {
    Tile t;
    t.id = paper.sId.value_or(QString());
    t.title = paper.examName.value_or(QString());
    t.total = paper.totalQuestions.value_or(0);
    t.practised = paper.practiceAnswersCount.value_or(0);
    t.countLine = QStringLiteral("%1 Questions").arg(t.total);
    t.description = paper.instruction.value_or(QString());
    t.status = catalogue_progress::itemStatus(paper.isAttempt, paper.isCompleted);
    t.lastPractice = orDash(paper.lastPracticeTime);
    t.lastTest = orDash(paper.lastTestModeTime);
    t.userExamType = orDash(paper.userExamType);
    return t;
}

}  // namespace

QString emptyMessage() {
    return QStringLiteral("We're sorry, there's no content available right now. Please check back later or explore other "
                          "sections for more educational resources.");
}

QString testListTitle() {
    return QStringLiteral("Choose Test");
}

QList<Tile> tilesFor(Page page, const TestCategoryStore& store) {
    QList<Tile> tiles;
    switch (page) {
    case Page::subject:
        for (const auto& chapter : store.filtterTestSubcategory()) tiles.append(levelTile(chapter, chapter.subcategory_name));
        break;
    case Page::chapter:
        for (const auto& topic : store.filtterTestTopic()) {
            Tile t = levelTile(topic, topic.topicName);
            // A missing count becomes 0, which the page's `open` treats as a topic without tests.
            t.testCount = topic.AllTestCount.value_or(0);
            tiles.append(t);
        }
        break;
    case Page::tests:
        for (const auto& paper : store.filtterTestExam()) tiles.append(paperTile(paper));
        break;
    }
    return tiles;
}

Content contentFor(Page page, const TestCategoryStore& store) {
    Content content;
    content.tiles = tilesFor(page, store);
    const bool empty = content.tiles.isEmpty();
    // The order of the tests decides. Offline with no tiles and no load running, a subject page
    // gives offline and the test list gives empty; with tiles, both give offline.
    if (page != Page::tests && !store.isConnected()) content.state = State::offline;
    else if (store.isLoading()) content.state = State::loading;
    else if (empty) content.state = State::empty;
    else if (!store.isConnected()) content.state = State::offline;
    else content.state = State::grid;
    return content;
}

}  // namespace older_catalogue
