#pragma once
#include <QList>
#include <QString>

#include "app/modules/mcq_bank/store/catalogue_progress.h"

class TestCategoryStore;

// What the older catalogue pages show, worked out from the test store without widgets.
namespace older_catalogue {

// The subject page lists chapters, the chapter page topics, the test list tests.
enum class Page { subject, chapter, tests };

// One tile or card.
struct Tile {
    QString id;           // the item's "sid" (chapters, topics) or the paper's id
    QString title;
    QString countLine;    // "40 Questions"
    QString description;  // the chapter's or topic's description, the paper's instruction
    catalogue_progress::ItemStatus status;
    qint64 practised = 0;
    qint64 total = 0;
    qint64 testCount = 0;  // topics: the tests behind the topic
    // Test cards of an attempted paper.
    QString lastPractice;
    QString lastTest;
    QString userExamType;
};

enum class State { offline, loading, empty, grid };

struct Content {
    State state = State::loading;
    QList<Tile> tiles;
};

// The message of an empty list.
QString emptyMessage();
// The page's title line for the test list ("Choose Test"); the others show their argument.
QString testListTitle();

QList<Tile> tilesFor(Page page, const TestCategoryStore& store);
// Subject and chapter pages: offline first, then loading, empty, grid. The test list shows its
// spinner or empty message before it considers the connection.
Content contentFor(Page page, const TestCategoryStore& store);

}  // namespace older_catalogue
