/*
 * Takes notes kept on the device through their whole life: a stored PDF becomes a database row,
 * list widgets read the rows, and removal deletes row and file. The tests build an OfflineWorld
 * first, because it points process-wide state (messenger, clock, documents folder, preferences) at
 * test doubles. Rows come either through the recorder, which asks the fake server for the note's
 * detail, or straight from offlineRow through DbHelper::insertNote. The lists read their table
 * after they are shown, so the checks poll with the QTRY macros where a result arrives late. A
 * slot ending in _data feeds the slot of the same name one row at a time.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>
#include <memory>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/api_service/offline_notes_recorder.h"
#include "app/core/module_registry.h"
#include "app/core/startup_steps.h"
#include "app/services/prefetch/notes_prefetch_service.h"
#include "app/modules/notes_library/view/offline_notes_list.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/services/storage/db_helper.h"
#include "app/services/storage/own_note_file.h"
#include "app/services/storage/preferences.h"
#include "app/helpers/theme_context.h"
#include "engine/messenger.h"
#include "tests/support/build_paths.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/services/storage/app_database.h"
#include "tests/support/save_shot.h"

namespace offline_notes_registration {
// Defined in the program itself; the namespace, name and parameter must match that definition, or
// the test fails to link.
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using OfflineAnswer = testing_support::FakeTransport::Answer;

namespace {

// Temporary storage with the program's documents folder inside it, a fake server and a signed-in
// student.
struct OfflineWorld {
    // The members are built before this body runs, so the temporary storage, messenger, transport
    // and clock all exist when the global state is pointed at them.
    OfflineWorld() : messenger(std::make_unique<engine::Messenger>()) {
        messenger->makeCurrent();
        // The cache is shared by the whole process: an answer kept from an earlier test could
        // otherwise be used in place of the one scripted here.
        CachedHttp::clearAll();
        clock.setAutoAdvance(true);
        // Clock keeps the address of a member, which is why the destructor has to take it back.
        Clock::setSource(&clock);
        // This folder is what isOwnNoteFile measures paths against, so it must be set before a
        // test builds a path with ownPdf or filePath.
        AppDocumentsFolder::setPath(dirs.documents());
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
    }
    // A destructor body runs before the members go, so the clock source and the folder path are
    // reset while the clock and the temporary folder still exist.
    ~OfflineWorld() {
        AppDocumentsFolder::setPath(QString());
        Clock::setSource(nullptr);
        CachedHttp::clearAll();
    }
    // A PDF file at `path` (made with its folders).
    static QString writePdf(const QString& path) {
        // QFile::open does not create missing folders, so the parent path is made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // An empty result means the file could not be opened for writing.
        if (!file.open(QIODevice::WriteOnly)) return {};
        // A header and an end marker with no page between them. The tests here depend on where the
        // file lies and what it is called, not on its content.
        file.write("%PDF-1.4\n%%EOF\n");
        return path;
    }
    // Puts the file in the notes_prefetch subfolder: "n1.pdf" ends up as notes_prefetch/n1.pdf
    // below the documents folder of this world.
    QString ownPdf(const QString& name) { return writePdf(AppDocumentsFolder::filePath(QStringLiteral("notes_prefetch/") + name)); }
    // Scripts the server's answer for one note's detail. The prefix is taken from the API root, so
    // the path matches whatever root the program uses. Call it before the code that asks for the
    // detail runs.
    void detail(const QString& contentId, const char* body) {
        net.on("GET", QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/v2/getPdfByContentId/") + contentId,
               OfflineAnswer::json(200, body));
    }

    // Declared first and so destroyed last: the files stay in place until the messenger, the
    // transport and the clock are gone.
    testing_support::TempStorage dirs;
    std::unique_ptr<engine::Messenger> messenger;
    testing_support::FakeTransport net;
    VirtualClock clock;
};

// The detail that gives a recorded row its topic "t1", category "c1" and subcategory "s1". It is
// served for "n3" as well, although its sid says "n1": the row is filed under the id handed to the
// recorder.
const char* const kAcsDetail =
    R"({"sid":"n1","topic_name":"Acute coronary syndromes","contents":{"topic_id":"t1","category_id":"c1",)"
    R"("category_name":"Cardiology","subcategory_id":"s1","subcategory_name":"Ischaemic heart disease"}})";

// Builds a row whose lower levels derive from its category: "anat" and "Anatomy" give subcategory
// "anat-s" named "Anatomy chapter" and topic "anat-t" named "Anatomy topic". Tests open the deeper
// lists with these derived ids. The title equals the id, so a list of notes shows the ids as
// labels.
NotesOfflineDataModel offlineRow(const QString& id, const QString& category, const QString& categoryName, const QString& path) {
    NotesOfflineDataModel row;
    row.titleId = id;
    row.title = id;
    row.categoryId = category;
    row.categoryName = categoryName;
    row.subCategoryId = category + QStringLiteral("-s");
    row.subCategoryName = categoryName + QStringLiteral(" chapter");
    row.topicId = category + QStringLiteral("-t");
    row.topicName = categoryName + QStringLiteral(" topic");
    // The list tests pass an empty string, which gives a row that has no file behind it.
    row.notePath = path;
    return row;
}

}  // namespace

// Notes kept on the device: recording a stored PDF, the lists over the rows, the downloaded
// note page and removal.
class OfflineNotesTest : public QObject {
    Q_OBJECT
private slots:
    // A stored PDF becomes one row named from the note's detail; storing it again replaces the
    // row; a file outside the program's folders is not recorded.
    void recorderWritesOneRowPerNote() {
        OfflineWorld w;
        w.detail(QStringLiteral("n1"), kAcsDetail);
        const QString path = w.ownPdf(QStringLiteral("n1.pdf"));
        // The first store brings no title and the second brings "ACS notes". One row carrying the
        // second title shows that the later store replaced the earlier one.
        QVERIFY(awaitTask(OfflineNotesRecorder::recordStored(QStringLiteral("n1"), QString(), path)));
        QVERIFY(awaitTask(OfflineNotesRecorder::recordStored(QStringLiteral("n1"), QStringLiteral("ACS notes"), path)));
        DbHelper db;
        // The topic id "t1" appears only in the detail answer and is not passed to the recorder,
        // so finding the row by it shows that the detail was read.
        const QList<NotesOfflineDataModel> rows = db.getAllNotesGroupedByTitleId(QStringLiteral("t1"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().title.value_or(QString()), QStringLiteral("ACS notes"));
        QCOMPARE(rows.first().categoryName.value_or(QString()), QStringLiteral("Cardiology"));
        QCOMPARE(rows.first().subCategoryId.value_or(QString()), QStringLiteral("s1"));
        QCOMPARE(rows.first().notePath.value_or(QString()), path);
        // Two stores of the same note still count as one under its category.
        QCOMPARE(db.getOfflineNotesCountsByCategoryIds({QStringLiteral("c1")}).value(0).second, 1);

        // This folder lies apart from the world's storage. The file does exist, so the refusal
        // below cannot come from a missing file.
        QTemporaryDir elsewhere;
        const QString outside = OfflineWorld::writePdf(elsewhere.filePath(QStringLiteral("n2.pdf")));
        QVERIFY(!awaitTask(OfflineNotesRecorder::recordStored(QStringLiteral("n2"), QString(), outside)));
        // A refused store must also leave no row behind, not just report false.
        QVERIFY(!db.getNoteByTitleId(QStringLiteral("n2")));
    }

    // The start-up registration (no notes module loaded) records every PDF the prefetch stores.
    void prefetchedPdfsAreRecordedFromTheStart() {
        OfflineWorld w;
        w.detail(QStringLiteral("n3"), kAcsDetail);
        // The registry is built on the steps, so they are declared first and outlive it.
        StartupSteps steps;
        ModuleRegistry registry(steps);
        offline_notes_registration::registerModule(registry);
        offline_notes_registration::registerModule(registry);  // a second registration adds no second row writer
        const QString path = w.ownPdf(QStringLiteral("n3.pdf"));
        // Raising the signal by hand stands in for a finished prefetch. The PDF is already on disk
        // at this point, so the handler finds it.
        emit NotesPrefetchService::instance().pdfStored(QStringLiteral("n3"), path);
        DbHelper db;
        // The signal's handler first fetches the detail and then writes the row, so the row turns
        // up some time after the emit returns.
        QTRY_VERIFY_WITH_TIMEOUT(db.getNoteByTitleId(QStringLiteral("n3")).has_value(), 5000);
        QCOMPARE(db.getNoteByTitleId(QStringLiteral("n3"))->categoryName.value_or(QString()), QStringLiteral("Cardiology"));
        // One detail request for the one stored PDF, although registration ran twice.
        QCOMPARE(w.net.count("GET", QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/v2/getPdfByContentId/n3")), 1);
    }

    // The "where" word picks the branch in ownFile that builds the path, so a new word here needs
    // a branch there; without one the path stays empty.
    void ownFile_data() {
        QTest::addColumn<QString>("where");  // "own", "upper", "folder", "outside", "missing", "text"
        QTest::addColumn<bool>("own");
        QTest::newRow("own pdf") << "own" << true;
        // The suffix is compared without regard to case.
        QTest::newRow("capital suffix") << "upper" << true;
        QTest::newRow("folder named .pdf") << "folder" << false;
        QTest::newRow("outside the program") << "outside" << false;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("not a pdf") << "text" << false;
    }
    void ownFile() {
        QFETCH(QString, where);
        QFETCH(bool, own);
        // The world comes before the paths, since ownPdf and filePath resolve against the folder
        // its constructor sets.
        OfflineWorld w;
        QTemporaryDir elsewhere;
        QString path;
        if (where == "own") path = w.ownPdf(QStringLiteral("a.pdf"));
        if (where == "upper") path = w.ownPdf(QStringLiteral("NOTES.PDF"));
        // A folder with a fitting name in the right place: it must fail because it is not a file.
        if (where == "folder") {
            path = AppDocumentsFolder::filePath(QStringLiteral("dir.pdf"));
            QDir().mkpath(path);
        }
        if (where == "outside") path = OfflineWorld::writePdf(elsewhere.filePath(QStringLiteral("b.pdf")));
        // The path is well placed and well named, but nothing is created there.
        if (where == "missing") path = AppDocumentsFolder::filePath(QStringLiteral("gone.pdf"));
        // The same PDF bytes under a .txt name are refused, so the suffix counts and not the
        // content.
        if (where == "text") path = OfflineWorld::writePdf(AppDocumentsFolder::filePath(QStringLiteral("c.txt")));
        QCOMPARE(isOwnNoteFile(path), own);
        // A climb out of the folder through ".." is judged by where it ends.
        if (where == "outside")
            QVERIFY(!isOwnNoteFile(AppDocumentsFolder::path() + QLatin1Char('/') + QDir(AppDocumentsFolder::path()).relativeFilePath(path)));
    }

    // The four lists over recorded rows: one tile per subject, the next level by id, a search
    // in any case, and each level's empty state.
    void listsOverRecordedRows() {
        OfflineWorld w;
        DbHelper db;
        // Two of the three rows share the category "anat", so the subjects list has to fold three
        // rows into two tiles.
        db.insertNote(offlineRow(QStringLiteral("a1"), QStringLiteral("anat"), QStringLiteral("Anatomy"), QString()));
        db.insertNote(offlineRow(QStringLiteral("a2"), QStringLiteral("anat"), QStringLiteral("Anatomy"), QString()));
        db.insertNote(offlineRow(QStringLiteral("p1"), QStringLiteral("phys"), QStringLiteral("Physiology"), QString()));
        OfflineNotesList subjects(OfflineNotesList::Level::category, QString());
        subjects.resize(700, 420);
        subjects.show();
        // Gives the list time to read its rows and paint, so the picture shows tiles and not the
        // placeholder.
        QTest::qWait(50);
        const QString shots = build_paths::built(QStringLiteral("screenshots/notes_library"));
        QDir().mkpath(shots);
        QVERIFY(testing_support::saveShot(subjects.grab(), shots + QStringLiteral("/offline_subjects_light.png")));
        {
            QWidget darkHost;
            // The theme is set on the host before the list is made as its child, so the list is
            // dark from its first paint.
            theme_context::setDark(&darkHost, true);
            darkHost.resize(700, 420);
            // The host owns the list and deletes it at the end of this block.
            auto* dark = new OfflineNotesList(OfflineNotesList::Level::category, QString(), &darkHost);
            dark->resize(700, 420);
            darkHost.show();
            QTest::qWait(50);
            QVERIFY(testing_support::saveShot(darkHost.grab(), shots + QStringLiteral("/offline_subjects_dark.png")));
        }
        QCOMPARE(subjects.shownLabels(), (QStringList{"Anatomy", "Physiology"}));
        subjects.setSearch(QStringLiteral("ANAT"));
        // The labels follow a search at once, while the tile widgets may catch up later; hence the
        // plain compare here and the polling below.
        QCOMPARE(subjects.shownLabels(), QStringList{"Anatomy"});
        // The tiles drawn follow the same search.
        QTRY_VERIFY(!subjects.findChild<QWidget*>(QStringLiteral("offline:Physiology")));
        // Checked once the other tile is gone: the search has to drop one tile and keep the
        // matching one.
        QVERIFY(subjects.findChild<QWidget*>(QStringLiteral("offline:Anatomy")));
        subjects.setSearch(QString());
        QCOMPARE(subjects.shownLabels().size(), 2);
        // "anat-t" is the topic offlineRow derived for both anatomy notes; "p1" sits under
        // "phys-t" and must stay out.
        OfflineNotesList notes(OfflineNotesList::Level::title, QStringLiteral("anat-t"));
        notes.show();
        QTRY_COMPARE(notes.shownLabels(), (QStringList{"a1", "a2"}));
        OfflineNotesList none(OfflineNotesList::Level::topic, QStringLiteral("nobody"));
        none.show();
        QVERIFY(none.rows().isEmpty());
        QVERIFY(none.findChild<QWidget*>() != nullptr);
    }

    // Each level's picture, title and empty state (the notes of a topic draw nothing when
    // empty); the subjects' title sits on the band instead of an app bar.
    void levels_data() {
        // The level travels as an int, so the enum needs no meta-type declaration; levels() casts
        // it back.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("emptyTitle");
        QTest::addColumn<QString>("emptyText");
        const QString notesText = QStringLiteral("Notes you download for offline reading will appear here.");
        // The title here has a capital N, unlike the other three rows. The comparison is
        // case-sensitive, so the spelling matters.
        QTest::newRow("subjects") << int(OfflineNotesList::Level::category) << QString() << "assets/image/noteCategory.svg" << "Offline Notes"
                                  << "No offline notes" << notesText;
        QTest::newRow("chapters") << int(OfflineNotesList::Level::subcategory) << "anat" << "assets/image/book-open2.svg" << "Offline notes"
                                  << "No offline notes" << notesText;
        QTest::newRow("topics") << int(OfflineNotesList::Level::topic) << "anat-s" << "assets/image/notetopic.svg" << "Offline notes"
                                << "No offline topics" << "Topics you download for offline reading will appear here.";
        // The empty title and text mark the level that shows no message; levels() branches on the
        // empty title.
        QTest::newRow("notes") << int(OfflineNotesList::Level::title) << "anat-t" << "assets/image/notetopic.svg" << "Offline notes" << QString()
                               << QString();
    }
    void levels() {
        QFETCH(int, level);
        QFETCH(QString, id);
        QFETCH(QString, picture);
        QFETCH(QString, title);
        QFETCH(QString, emptyTitle);
        QFETCH(QString, emptyText);
        OfflineWorld w;
        const auto texts = [](const QWidget* page) {
            QStringList out;
            for (const KitText* t : page->findChildren<KitText*>())
                if (!t->text().isEmpty()) out << t->text();  // an empty line draws nothing
            return out;
        };
        {
            OfflineNotesList empty(OfflineNotesList::Level(level), id);
            empty.resize(700, 420);
            empty.show();
            QTRY_VERIFY(texts(&empty).contains(title));
            // Tests both directions: the band must exist for the subjects and must not exist at
            // the deeper levels.
            QCOMPARE(empty.findChild<QWidget*>(QStringLiteral("offlineBand")) != nullptr, level == int(OfflineNotesList::Level::category));
            if (emptyTitle.isEmpty()) {
                // Comparing the whole list shows that nothing but the title is drawn.
                QCOMPARE(texts(&empty), QStringList{title});
            } else {
                QTRY_VERIFY(texts(&empty).contains(emptyTitle));
                QVERIFY(texts(&empty).contains(emptyText));
            }
            // The search field carries its magnifier at its end, and what was typed is named
            // above it even when no row is stored.
            auto* field = empty.findChild<KitTextField*>(QStringLiteral("offlineSearch"));
            QVERIFY(field && field->trailingIcon() && !field->leadingIcon());
            // Both positions are mapped into the field's coordinates, so they compare correctly
            // however deeply the parts are nested. The larger x lies further right.
            QVERIFY(field->trailingIcon()->mapTo(field, QPoint()).x() > field->lineEdit()->mapTo(field, QPoint()).x());
            empty.setSearch(QStringLiteral("card"));
            QTRY_VERIFY(texts(&empty).contains(QStringLiteral("Results for “card”")));
            auto* results = empty.findChild<KitText*>(QStringLiteral("offlineResults"));
            QVERIFY(results && results->isVisible());
            // A smaller y is higher up: the results line has to sit above the field.
            QVERIFY(results->mapTo(&empty, QPoint()).y() < field->mapTo(&empty, QPoint()).y());
            empty.setSearch(QString());
            // The same label is used after the search is cleared, so it has to be hidden and not
            // deleted.
            QVERIFY(!results->isVisible());
        }
        // The row goes in after the empty list is destroyed. The ids in levels_data are the ones
        // offlineRow derives from "anat", so this row gives one tile at each level.
        DbHelper db;
        db.insertNote(offlineRow(QStringLiteral("a1"), QStringLiteral("anat"), QStringLiteral("Anatomy"), QString()));
        OfflineNotesList list(OfflineNotesList::Level(level), id);
        list.resize(700, 420);
        list.show();
        QTRY_COMPARE(list.shownLabels().size(), 1);
        QVERIFY(list.findChild<QWidget*>(QStringLiteral("picture:") + picture) != nullptr);
        // The object name alone would match even if the asset path were wrong, so the image itself
        // has to load too.
        QVERIFY(!SmartAssetImage::shippedImage(picture).isNull());
        // No label contains "zzz": the results line still names the search while the list is
        // empty.
        list.setSearch(QStringLiteral("zzz"));
        QTRY_VERIFY(texts(&list).contains(QStringLiteral("Results for “zzz”")));
        QVERIFY(list.shownLabels().isEmpty());
    }

    // Until the table is read the body is a placeholder list (five rows for the subjects, four
    // deeper down, 88 high and 12 apart); then the tiles take its place.
    void placeholderUntilRead_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("placeholders");
        QTest::newRow("subjects") << int(OfflineNotesList::Level::category) << QString() << 5;
        QTest::newRow("chapters") << int(OfflineNotesList::Level::subcategory) << "anat" << 4;
        QTest::newRow("topics") << int(OfflineNotesList::Level::topic) << "anat-s" << 4;
        QTest::newRow("notes") << int(OfflineNotesList::Level::title) << "anat-t" << 4;
    }
    void placeholderUntilRead() {
        QFETCH(int, level);
        QFETCH(QString, id);
        QFETCH(int, placeholders);
        OfflineWorld w;
        DbHelper db;
        // With a row stored, it is tiles that replace the placeholder, and not the empty state.
        db.insertNote(offlineRow(QStringLiteral("a1"), QStringLiteral("anat"), QStringLiteral("Anatomy"), QString()));
        OfflineNotesList list(OfflineNotesList::Level(level), id);
        // Five placeholder rows need 5 × 88 + 4 × 12 = 488 pixels, so at 900 the layout has room
        // and need not squeeze them.
        list.resize(700, 900);
        list.show();
        // No event loop turn comes between show() and the checks below, so the read has not
        // happened yet. Waiting here would let the tiles replace the placeholder.
        auto* skeleton = list.findChild<SkeletonList*>(QStringLiteral("offlinePlaceholder"));
        QVERIFY(skeleton);
        QCOMPARE(skeleton->count(), placeholders);
        QVERIFY(list.rows().isEmpty());  // nothing read before the first frame
        // Geometry is forced at once, the outer layout first because it sets the size in which the
        // inner one places its cards.
        list.layout()->activate();
        skeleton->layout()->activate();
        QList<QWidget*> cards;
        // A layout can also hold spacers, for which widget() is null; these are skipped.
        for (int i = 0; i < skeleton->layout()->count(); ++i)
            if (QWidget* card = skeleton->layout()->itemAt(i)->widget()) cards << card;
        QCOMPARE(cards.size(), placeholders);
        for (int i = 0; i < cards.size(); ++i) {
            QCOMPARE(cards[i]->height(), OfflineNotesList::kPlaceholderRowHeight);
            // QRect::bottom() is y + height - 1, hence the extra 1. A card at 0 with height 88 has
            // bottom 87; the next at 100 gives 100 - 87 - 1 = 12.
            if (i > 0) QCOMPARE(cards[i]->y() - cards[i - 1]->geometry().bottom() - 1, SkeletonList::kGap);
        }
        QTRY_COMPARE(list.shownLabels().size(), 1);
        // Polled, since a widget being retired can stay in the tree for a moment after the tiles
        // appear.
        QTRY_VERIFY(!list.findChild<SkeletonList*>());
        QVERIFY(list.findChild<QWidget*>(QStringLiteral("offline:") + list.shownLabels().first()));
    }

    // A notes table that cannot be read says so in the placeholder's place, and never that
    // nothing is stored; a search typed afterwards does not turn it into the empty state.
    void failedReadIsNotAnEmptyStore() {
        OfflineWorld w;
        DbHelper db;
        db.insertNote(offlineRow(QStringLiteral("a1"), QStringLiteral("anat"), QStringLiteral("Anatomy"), QString()));
        // The table is dropped after the insert and before the list exists, so the database still
        // opens and the list's own read is what fails.
        AppDatabase::instance().database().exec("DROP TABLE notes_table");
        OfflineNotesList list(OfflineNotesList::Level::category, QString());
        list.resize(700, 420);
        list.show();
        QTRY_VERIFY(list.findChild<QWidget*>(QStringLiteral("offlineReadFailed")));
        // Gathers texts without asking whether they are visible, so even a hidden empty-state
        // message would be noticed.
        const auto shown = [&list] {
            QStringList out;
            for (const KitText* t : list.findChildren<KitText*>()) out << t->text();
            return out;
        };
        QVERIFY(shown().contains(QStringLiteral("Couldn't read your offline notes.")));
        QVERIFY(!shown().contains(QStringLiteral("No offline notes")));
        QTRY_VERIFY(!list.findChild<SkeletonList*>());
        list.setSearch(QStringLiteral("a"));
        // Gives the list time to react to the search; otherwise the check could pass on the state
        // from before it.
        QTest::qWait(20);
        QVERIFY(!shown().contains(QStringLiteral("No offline notes")));
        QVERIFY(list.findChild<QWidget*>(QStringLiteral("offlineReadFailed")));
        const QString shots = build_paths::built(QStringLiteral("screenshots/notes_library"));
        QDir().mkpath(shots);
        QVERIFY(testing_support::saveShot(list.grab(), shots + QStringLiteral("/offline_read_failed_light.png")));
    }

    // The downloaded note page offers only this note's own stored PDF; removing the note
    // deletes its file with its rows, and never a file outside the program's folders.
    void downloadedPageAndRemoval() {
        OfflineWorld w;
        const QString own = w.ownPdf(QStringLiteral("n1.pdf"));
        // A second PDF in the same folder, to show that a page does not settle for whatever file
        // lies beside its own.
        w.ownPdf(QStringLiteral("someone-else.pdf"));
        QTemporaryDir elsewhere;
        const QString outside = OfflineWorld::writePdf(elsewhere.filePath(QStringLiteral("x.pdf")));
        DownloadedNotesPage page(own, QStringLiteral("ACS"), QStringLiteral("n1"));
        QVERIFY(page.offersNote());
        DownloadedNotesPage missing(AppDocumentsFolder::filePath(QStringLiteral("n9.pdf")), QStringLiteral("X"), QStringLiteral("n9"));
        QVERIFY(!missing.offersNote());  // another PDF in the folder is not this note
        // This file exists, yet the page must not offer it, because it lies outside the program's
        // folder.
        DownloadedNotesPage foreign(outside, QStringLiteral("X"), QStringLiteral("x"));
        QVERIFY(!foreign.offersNote());

        DbHelper db;
        db.insertNote(offlineRow(QStringLiteral("n1"), QStringLiteral("c"), QStringLiteral("C"), own));
        db.insertNote(offlineRow(QStringLiteral("x"), QStringLiteral("c"), QStringLiteral("C"), outside));
        // The result is the number of rows removed.
        QCOMPARE(db.deleteAllNotesByTitleId(QStringLiteral("n1")), 1);
        QVERIFY(!QFile::exists(own));
        QVERIFY(!db.getNoteByTitleId(QStringLiteral("n1")));
        // The row goes even though its file is foreign; the file itself must stay.
        QCOMPARE(db.deleteAllNotesByTitleId(QStringLiteral("x")), 1);
        QVERIFY(QFile::exists(outside));
    }
};

// A Q_OBJECT class defined in a .cpp needs its moc output included in that same file, as below;
// without it the meta-object is missing at link time.
REGISTER_TEST(OfflineNotesTest);
#include "offline_notes_test.moc"
