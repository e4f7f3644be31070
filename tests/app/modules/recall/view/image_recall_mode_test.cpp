/*
 * Exercises ImageRecallMode with labels to name and without them. imgItem builds the item, and the
 * tests then type into the fields and press the check, or reveal the answer and rate it by hand.
 * In both cases the outcome arrives through the rating callback of a RecallModeWorld. The marking
 * rows are chosen around the shares at which the rating changes. The picture test puts a fake
 * loader into an AppScope, so sizes and failures are set without a network.
 */
#include <QLineEdit>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/modules/recall/view/image_recall_mode.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "tests/app/modules/recall/view/recall_mode_world.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "tests/support/test_registry.h"

namespace {

// A null name makes a label with no "text" key at all, while an empty but non-null one would give
// an empty text. Pass QString() to get the nameless label; an empty list gives an item without
// labels, which leads to self-rating.
VozazaItem imgItem(const QStringList& names) {
    VozazaItem item;
    item.id = QStringLiteral("img-1");
    for (const QString& n : names) item.labels.push_back(n.isNull() ? Json::object() : Json{{"text", n.toStdString()}});
    return item;
}

}  // namespace

// Image recall: the placeholder and chip texts, the numbered label fields, the marks and the
// rating on each side of the 80 % and 50 % turns, a label without a name, and the self-rated
// card of an item without labels.
class ImageRecallModeTest : public QObject {
    Q_OBJECT
private slots:
    void placeholder_data() {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("chip");
        // The front stands where the picture would be, and the topic goes on the chip.
        QTest::newRow("front") << "Chest film, PA view" << "Radiology" << "Chest film, PA view" << "Radiology";
        // With neither set, both places fall back to fixed texts.
        QTest::newRow("nothing") << "" << "" << "No image attached" << "Image recall";
    }
    void placeholder() {
        QFETCH(QString, front);
        QFETCH(QString, topic);
        QFETCH(QString, shown);
        QFETCH(QString, chip);
        RecallModeWorld w;
        VozazaItem item = imgItem({QStringLiteral("Aorta")});
        item.front = front;
        item.topic = topic;
        ImageRecallMode mode(item, w.rate());
        mode.resize(600, 560);
        mode.show();
        QVERIFY(RecallModeWorld::texts(&mode, QString()).contains(shown));
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("recallChipText")), QStringList{chip});
        QVERIFY(RecallModeWorld::texts(&mode, QString()).contains(QStringLiteral("Label the structures")));
        // Without an image address no picture widget is made, so what is shown above is the
        // placeholder and not a failed load.
        QVERIFY(!mode.findChild<QWidget*>(QStringLiteral("imageRecallPicture")));
    }

    // The picture takes the card's width and the height its shape needs there, uncropped; a
    // picture narrower than the card keeps its own size; one that fails stands as its 180-high
    // broken-picture box, and the labels still work.
    void pictureFitsTheCardsWidth_data() {
        // The sizes cover scaling down in both shapes and a picture that must not be enlarged.
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("fails");
        QTest::newRow("wider than the card") << QSize(1600, 800) << false;
        QTest::newRow("taller than wide") << QSize(900, 1200) << false;
        QTest::newRow("smaller than the card") << QSize(200, 100) << false;
        QTest::newRow("cannot be loaded") << QSize(800, 400) << true;
    }
    void pictureFitsTheCardsWidth() {
        QFETCH(QSize, picture);
        QFETCH(bool, fails);
        RecallModeWorld w;
        QWidget window;
        AppScope scope;
        auto* images = new FakeImageLoader;
        // The fake is fully set up, provided and attached to the window before the mode is made
        // under that window, so it is in place by the time the picture is asked for.
        images->pictureSize = picture;
        images->fail = fails;
        scope.provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), images);
        AppScope::attach(&window, &scope);
        VozazaItem item = imgItem({QStringLiteral("Aorta"), QStringLiteral("Septum")});
        item.image_url = QStringLiteral("https://cdn.test/heart.png");
        // A child of the window, which deletes it; the mode needs this parent to reach the scope
        // attached there.
        auto* mode = new ImageRecallMode(item, w.rate(), &window);
        window.resize(640, 900);
        mode->resize(window.size());
        window.show();
        auto* view = mode->findChild<MorventaImage*>(QStringLiteral("imageRecallPicture"));
        QVERIFY(view);
        // Loading ends through the event loop, so the state is polled rather than read once.
        QTRY_VERIFY(view->state() != MorventaImage::State::loading);
        QCOMPARE(view->state(), fails ? MorventaImage::State::failed : MorventaImage::State::loaded);
        // A width above 400 shows that the layout has spread the view over the 640 window; a
        // height compared earlier could belong to a passing size.
        QTRY_VERIFY2(view->height() > 0 && view->width() > 400,
                     qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(view->width()).arg(view->height()).arg(mode->width()).arg(mode->height())));
        QCoreApplication::processEvents();
        if (fails) {
            QCOMPARE(view->height(), 180);
            QVERIFY(view->errorView()->isVisible());
        } else {
            // The smaller of the two widths is what is drawn. A 1600x800 picture in a view 600
            // wide needs 600 * 800 / 1600 = 300, while a 200x100 one keeps its 200 and needs 100.
            // The height is rounded up, so a fraction of a pixel does not cut off the last row.
            const double shown = std::min<double>(view->width(), picture.width());
            QTRY_COMPARE(view->height(), int(std::ceil(shown * picture.height() / picture.width())));
        }
        // Checked for the failed picture too: both labels can still be answered.
        QCOMPARE(mode->fields().size(), 2);
        if (picture.height() > picture.width()) recallModeShot(mode, QStringLiteral("mode_image_tall_picture"));
    }

    void check_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("rating");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<int>("passed");
        const QStringList five{"Aorta", "Left ventricle", "Right atrium", "Mitral valve", "Septum"};
        // "left vent" and "mitral" pass as beginnings of their names, while "lv" does not pass for
        // "Septum". 4 of 5 is exactly 80 %, which already counts as good.
        QTest::newRow("4 of 5: good") << five << QStringList{"aorta", "left vent", "right atrium", "mitral", "lv"} << int(VozazaRating::good) << true << 4;
        // 60 % falls between the two turns: hard, and reported as not correct.
        QTest::newRow("3 of 5: hard") << five << QStringList{"aorta", "left vent", "right atrium", "", "lv"} << int(VozazaRating::hard) << false << 3;
        // Only "aorta" and "septum" pass. Words added to a full name fail, and so do the initials
        // "mv". 40 % is below the lower turn.
        QTest::newRow("2 of 5: again") << five << QStringList{"aorta", "left ventricle wall", "", "mv", "septum"} << int(VozazaRating::again) << false << 2;
        // Exactly 50 % still gives hard, so the lower turn belongs to the better side, like the
        // upper one.
        QTest::newRow("1 of 2: hard") << QStringList{"Aorta", "Septum"} << QStringList{"aorta", ""} << int(VozazaRating::hard) << false << 1;
        // The nameless label passes with its field left empty, which makes 2 of 2.
        QTest::newRow("no name passes anything") << QStringList{"Aorta", QString()} << QStringList{"aorta", ""} << int(VozazaRating::good) << true << 2;
    }
    void check() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, typed);
        QFETCH(int, rating);
        QFETCH(bool, correct);
        QFETCH(int, passed);
        RecallModeWorld w;
        ImageRecallMode mode(imgItem(names), w.rate());
        mode.resize(600, 700);
        mode.show();
        // A label without a name gets a field as well, so fields and names share the same indexes.
        QCOMPARE(mode.fields().size(), names.size());
        QCOMPARE(mode.fields()[0]->lineEdit()->placeholderText(), QStringLiteral("Label…"));
        // Numbers start at 1, so the last field carries the count of the labels.
        QCOMPARE(mode.fields().last()->lineEdit()->accessibleName(), QStringLiteral("Label %1").arg(names.size()));
        QVERIFY(!mode.findChild<QWidget*>(QStringLiteral("imageMissed")));
        // Only the virtual clock counts: the typing below adds nothing, and the reported time
        // stays 3000.
        w.clock.advance(3000);
        for (int i = 0; i < typed.size(); ++i) QTest::keyClicks(mode.fields()[i]->lineEdit(), typed[i]);
        QTest::keyClick(mode.fields()[0]->lineEdit(), Qt::Key_Return);  // no Enter action
        QVERIFY(!mode.checked());
        RecallModeWorld::click(mode.findChild<QWidget*>(QStringLiteral("imageCheck")));
        QVERIFY(RecallModeWorld::waitFor([&] { return w.rated.size() == 1; }));
        QCOMPARE(int(w.rated[0].rating), rating);
        QCOMPARE(w.rated[0].correct, correct);
        QCOMPARE(w.rated[0].ms, 3000);
        // Checking replaces the fields with result chips. The old widgets must really be deleted
        // before the lookups below, or they would still be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(mode.findChildren<QLineEdit*>().isEmpty());
        QVERIFY(!mode.findChild<QWidget*>(QStringLiteral("imageCheck")));
        // Every chip names the expected structure; what the student typed is not shown again.
        QStringList expectedNames = names;
        for (QString& n : expectedNames) n = n.isNull() ? QString("") : n;
        // Chips keep the order of the labels, and a nameless one stands with an empty text.
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("imageResultText")), expectedNames);
        const QStringList shown = RecallModeWorld::texts(&mode, QString());
        // Whole texts are compared. "aorta" is skipped, because its chip rightly shows "Aorta";
        // "left vent" or "lv" must not turn up.
        for (const QString& t : typed)
            if (!t.isEmpty() && !expectedNames.contains(t, Qt::CaseInsensitive)) QVERIFY2(!shown.contains(t), qPrintable(t));
        const QList<QWidget*> chips = mode.findChildren<QWidget*>(QStringLiteral("imageResult"));
        QCOMPARE(chips.size(), names.size());
        // The marks line up in one column.
        for (QWidget* chip : chips) QCOMPARE(chip->mapTo(&mode, QPoint(0, 0)).x(), chips[0]->mapTo(&mode, QPoint(0, 0)).x());
        int marked = 0;
        // Each comparison adds 1 for a check mark and 0 for another icon, so the sum is the number
        // of labels passed.
        for (QWidget* chip : mode.findChildren<QWidget*>(QStringLiteral("imageResult")))
            marked += chip->findChild<KitIconView*>(QStringLiteral("resultChipIcon"))->name() == QLatin1String("check");
        QCOMPARE(marked, passed);
        if (passed == 3) recallModeShot(&mode, QStringLiteral("mode_image_marked"));
    }

    void selfRated_data() {
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("rating");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QString>("front");
        // A self-rating takes no typed answer: the button pressed decides both the rating and the
        // correct flag.
        QTest::newRow("got it") << "The right coronary artery" << "imageGotIt" << "The right coronary artery" << int(VozazaRating::good) << true
                                << "Which artery is marked?";
        // An empty back is replaced by a fixed line, so the reveal still has something to show.
        QTest::newRow("missed, no back") << "" << "imageMissed" << "No labels provided." << int(VozazaRating::again) << false << "";
    }
    void selfRated() {
        QFETCH(QString, back);
        QFETCH(QString, button);
        QFETCH(QString, shown);
        QFETCH(int, rating);
        QFETCH(bool, correct);
        QFETCH(QString, front);
        RecallModeWorld w;
        // No labels, which is what switches the mode to revealing and self-rating.
        VozazaItem item = imgItem({});
        item.image_url = QStringLiteral("http://127.0.0.1:9/none.png");
        item.back = back;
        item.front = front;
        ImageRecallMode mode(item, w.rate());
        mode.resize(600, 560);
        mode.show();
        QVERIFY(mode.findChild<QWidget*>(QStringLiteral("imageRecallPicture")));
        // The answer and the self-ratings wait until the student asks for the answer: Space on
        // "Show answer" shows them.
        QVERIFY(RecallModeWorld::texts(&mode, QStringLiteral("imageBack")).isEmpty());
        // These buttons exist from the start and are only hidden, so the check is on visibility,
        // not on whether they can be found.
        for (const char* name : {"imageMissed", "imageGotIt"}) QVERIFY(!mode.findChild<QWidget*>(QLatin1String(name))->isVisible());
        auto* reveal = mode.findChild<QWidget*>(QStringLiteral("imageReveal"));
        QVERIFY(reveal && reveal->isVisible());
        KeyboardFocus::moveTo(reveal);
        QTest::keyClick(reveal, Qt::Key_Space);
        QVERIFY(mode.revealed());
        // Revealing is not an answer: nothing is reported until one of the two buttons is pressed.
        QVERIFY(w.rated.isEmpty());
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("imageBack")), QStringList{shown});
        QVERIFY(!reveal->isVisible());
        for (const char* name : {"imageMissed", "imageGotIt"}) QVERIFY(mode.findChild<QWidget*>(QLatin1String(name))->isVisible());
        // Nothing to label: the card keeps its heading over the picture, and the front, the
        // placeholder's text, is not shown beside a picture.
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("imageHeading")), QStringList{QStringLiteral("Label the structures")});
        if (!front.isEmpty()) QVERIFY(!RecallModeWorld::texts(&mode, QString()).contains(front));
        QVERIFY(!mode.findChild<QWidget*>(QStringLiteral("imageCheck")));
        QCOMPARE(mode.findChild<QWidget*>(QStringLiteral("imageMissed"))->accessibleName(), QStringLiteral("Missed"));
        QCOMPARE(mode.findChild<QWidget*>(QStringLiteral("imageGotIt"))->accessibleName(), QStringLiteral("Got it"));
        auto* b = mode.findChild<QWidget*>(button);
        RecallModeWorld::click(b);
        // The second click must be ignored, or the item would be rated twice.
        RecallModeWorld::click(b);
        QVERIFY(RecallModeWorld::waitFor([&] { return w.rated.size() == 1; }));
        // Gives a second rating still in the queue the chance to arrive before the count is taken.
        QCoreApplication::processEvents();
        QCOMPARE(w.rated.size(), 1);
        QCOMPARE(int(w.rated[0].rating), rating);
        QCOMPARE(w.rated[0].correct, correct);
    }
};

REGISTER_TEST(ImageRecallModeTest);
#include "image_recall_mode_test.moc"
