/*
 * Drives HideRevealMode as a student would, through clicks, drags and a virtual clock, and reads
 * back what it draws. A row builds an item, shows the mode with the rating callback of a
 * RecallModeWorld, and turns the card through hrTurn, which also clears out widgets waiting for
 * deletion so that the next lookup finds current ones. hrShown then gives both forms, sentence and
 * block, as one comparable string. What text cannot tell (the chip's tint, the blur, its clipping)
 * is sampled from grabbed pixels. Ratings come back through the world's `rated` list, along with
 * the time measured on its clock.
 */
#include <algorithm>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/modules/recall/view/hide_reveal_mode.h"
#include "app/modules/recall/view/recall_tap_card.h"
#include "app/modules/recall/view/rounded_blur_effect.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "tests/app/modules/recall/view/recall_mode_world.h"
#include "tests/support/test_registry.h"

namespace {

// Given by its code point, so the expected strings do not depend on how this source file is
// encoded.
const QString kDot = QString(QChar(0x2022));

// Turns the card by one click and settles the result. The card is looked up on every call, because
// an earlier turn may have replaced it. Widgets given to deleteLater stay findable until their
// DeferredDelete event is delivered, and processEvents alone does not promise that here, so those
// events are sent first; without this a lookup could return the side that was just left.
void hrTurn(HideRevealMode& mode) {
    RecallModeWorld::click(mode.findChild<RecallTapCard*>(QStringLiteral("recallCard")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// What the card shows as text: the sentence (its markup stripped) or the answer box's value.
QString hrShown(const HideRevealMode& mode) {
    // The sentence label decides the form: if it exists, the item is shown in its sentence,
    // otherwise the value is read from the answer box.
    if (auto* para = mode.findChild<QLabel*>(QStringLiteral("hideRevealSentence"))) {
        // The hidden words' chip is a picture in the line: read as the bullets it stands for.
        QString html = para->text();
        // This has to happen before the HTML is parsed, since a picture's alt text does not
        // survive into plain text. A chip with alt "•••" is read as [•••], and the brackets let a
        // row tell a chip from bullets typed as text.
        html.replace(QRegularExpression(QStringLiteral("<img [^>]*alt=\"([^\"]*)\"[^>]*>")), QStringLiteral("[\\1]"));
        QTextDocument doc;
        doc.setHtml(html);
        // No-break spaces compare as ordinary ones, so the rows can be written with plain spaces.
        return doc.toPlainText().replace(QChar(0x00A0), QLatin1Char(' '));
    }
    // A missing value and an empty one both come back as an empty string, so callers check
    // separately that the answer box exists.
    const QStringList value = RecallModeWorld::texts(&mode, QStringLiteral("hideRevealValue"));
    return value.isEmpty() ? QString() : value.first();
}

// While hidden, the sentence holds the blurred chip as a picture in its line, drawn just after
// the words before it: a tint where the words would be, on a card that is otherwise bare there.
void hrChipDrawn(const HideRevealMode& mode, const QString& before) {
    // Call it only while the sentence form is hidden: the label is used without a null check. A
    // failing QVERIFY leaves just this helper; the row is marked as failed, but the calling test
    // runs on.
    auto* para = mode.findChild<QLabel*>(QStringLiteral("hideRevealSentence"));
    QVERIFY(para->text().contains(QStringLiteral("<img src=\"data:image/png;base64,")));
    const QImage shot = para->grab().toImage();
    // The measured width of the words before the chip ends at its left edge, and 14 more pixels
    // land inside it. This holds only while those words fit on the first line, which the mode's
    // width of 600 has to allow.
    const int x = int(QFontMetricsF(para->font()).horizontalAdvance(before)) + 14;
    const int y = QFontMetrics(para->font()).height() / 2;
    // Label coordinates are scaled to image pixels, because a grab on a high-density screen is
    // larger than the widget. With a label 500 wide and a shot 1000 wide, x = 100 reads pixel 200.
    const QColor chip = shot.pixelColor(x * shot.width() / para->width(), y * shot.height() / para->height());
    // The reference is taken at the same height, two pixels from the right edge, so the text of a
    // row must end before that edge.
    const QColor bare = shot.pixelColor(shot.width() - 2, y * shot.height() / para->height());
    QVERIFY2(std::abs(chip.lightness() - bare.lightness()) > 6, qPrintable(QStringLiteral("%1 vs %2").arg(chip.name(), bare.name())));
}

// A left-button drag across `target` from `from` to `to`, as a mouse would send it.
void hrDrag(QWidget* target, QPointF from, QPointF to) {
    // Sent straight to the widget, past the window's hit testing. `button` is the one that changed
    // and `held` the ones down after the event: a move changes none but holds the left one, and a
    // release changes the left one and holds none. A text widget extends its selection only when
    // the moves report the button as held.
    const auto send = [target](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
}

}  // namespace

// Hide and reveal: which form an item takes and what it shows hidden and revealed (the first,
// case-sensitive occurrence only; the value never drawn while hidden; the bullets' clamps), the
// chip, the four filled ratings and their correct flags, and the time across turns.
class HideRevealModeTest : public QObject {
    Q_OBJECT
private slots:
    void forms_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("inSentence");
        QTest::addColumn<QString>("whileHidden");
        QTest::addColumn<QString>("onceRevealed");
        const QString d = kDot;
        // The value's 9 characters give 9 bullets. Once revealed, the value has a blank of its own
        // on each side, so the sentence's space plus that blank make the two spaces before "dry
        // cough", and one trails it.
        QTest::newRow("at the end") << "ACE inhibitors cause dry cough" << "dry cough" << "" << true << "ACE inhibitors cause [" + d.repeated(9) + "]"
                                    << "ACE inhibitors cause  dry cough ";
        // Two characters are raised to 3 bullets, the least a sentence chip shows. The second "K+"
        // stays readable even while the first is hidden.
        QTest::newRow("twice: the first only") << "K+ low: give K+ slowly" << "K+" << "" << true << "[" + d.repeated(3) + "] low: give K+ slowly"
                                               << " K+  low: give K+ slowly";
        // "Dry cough" differs from "dry cough" in its capital, so nothing in the sentence is
        // replaced. The chip follows the whole sentence, and the reveal shows the value in its own
        // spelling.
        QTest::newRow("other case: not found, chip after") << "ACE inhibitors cause dry cough" << "Dry cough" << "" << true
                                                           << "ACE inhibitors cause dry cough[" + d.repeated(9) + "]"
                                                           << "ACE inhibitors cause dry cough Dry cough ";
        // The phrase has 31 characters and is cut to 12 bullets. It does not occur in "Give it",
        // so it also goes after the sentence.
        QTest::newRow("long value: 12 bullets at most") << "Give it" << "an extremely long hidden phrase" << "" << true
                                                        << "Give it[" + d.repeated(12) + "]" << "Give it an extremely long hidden phrase ";
        // Hidden text goes before the answer: 9 bullets stand for "Protamine", where "Heparin"
        // would give 7.
        QTest::newRow("hidden text, no sentence: the block") << "" << "Protamine" << "Heparin" << false << d.repeated(9) << "Protamine";
        // The answer's 45 characters are cut to 20 bullets, so the block allows more than the
        // sentence's 12.
        QTest::newRow("neither: the answer in the block") << "" << "" << "Protamine sulfate, slowly IV over ten minutes" << false << d.repeated(20)
                                                          << "Protamine sulfate, slowly IV over ten minutes";
        // One character still gives 6 bullets, so the block's lower limit is also higher than the
        // sentence's 3.
        QTest::newRow("short value: 6 bullets at least") << "" << "" << "K" << false << d.repeated(6) << "K";
        // An empty value keeps the lower limit of 6 bullets, so the block is drawn even though its
        // reveal shows nothing.
        QTest::newRow("nothing to hide") << "" << "" << "" << false << d.repeated(6) << "";
    }
    void forms() {
        QFETCH(QString, context);
        QFETCH(QString, hidden);
        QFETCH(QString, answer);
        QFETCH(bool, inSentence);
        QFETCH(QString, whileHidden);
        // The words ahead of the hidden ones, taken from the mode's own split so that hrChipDrawn
        // measures up to the place where the mode puts the chip. Only the two sentence fields are
        // set.
        const QString before = HideRevealMode::before([&] {
            VozazaItem i;
            i.context_text = context;
            i.hidden_text = hidden;
            return i;
        }());
        QFETCH(QString, onceRevealed);
        // Declared ahead of the mode, which is therefore destroyed first and does not outlive the
        // world whose callback it was given.
        RecallModeWorld w;
        VozazaItem item;
        item.id = QStringLiteral("hr-1");
        item.context_text = context;
        item.hidden_text = hidden;
        item.answer = answer;
        item.prompt = QStringLiteral("Reverse heparin with?");
        HideRevealMode mode(item, w.rate());
        mode.resize(600, 520);
        mode.show();
        // Exactly one of the two forms may exist; together these lines also fail if both or
        // neither were built.
        QCOMPARE(mode.findChild<QLabel*>(QStringLiteral("hideRevealSentence")) != nullptr, inSentence);
        QCOMPARE(mode.findChild<QWidget*>(QStringLiteral("hideRevealAnswer")) != nullptr, !inSentence);
        QCOMPARE(hrShown(mode), whileHidden);
        // The chip exists only on the hidden side, so its pixels must be checked before the first
        // turn.
        if (inSentence) hrChipDrawn(mode, before);
        QVERIFY(RecallModeWorld::texts(&mode, QString()).contains(QStringLiteral("Hidden recall")));
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("hideRevealHint")), QStringList{"Tap to reveal"});
        // No rating can be given before the value has been seen: the bar is absent while hidden,
        // not merely invisible.
        QVERIFY(!mode.findChild<QWidget*>(QStringLiteral("recallRatingBar")));
        hrTurn(mode);
        QCOMPARE(hrShown(mode), onceRevealed);
        // The revealed value must be real text in the line, with no picture left over from the
        // chip.
        if (inSentence) QVERIFY(!mode.findChild<QLabel*>(QStringLiteral("hideRevealSentence"))->text().contains(QStringLiteral("<img")));
        if (inSentence && QTest::currentDataTag() == QByteArray("at the end")) recallModeShot(&mode, QStringLiteral("mode_hide_reveal_sentence"));
        QVERIFY(RecallModeWorld::texts(&mode, QString()).contains(QStringLiteral("Revealed")));
        QVERIFY(RecallModeWorld::texts(&mode, QStringLiteral("hideRevealHint")).isEmpty());
        QWidget* bar = mode.findChild<QWidget*>(QStringLiteral("recallRatingBar"));
        QVERIFY(bar);
        // Its four solid buttons keep 3 clear on each side: 3 at the bar's ends, 6 between two.
        bar->layout()->activate();
        // Direct children only, so that widgets inside a button are not counted as buttons.
        // findChildren returns them in child order, which need not be their order on screen, hence
        // the sort by x before neighbours are compared.
        QList<QWidget*> buttons = bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        std::sort(buttons.begin(), buttons.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        QCOMPARE(buttons.size(), 4);
        QCOMPARE(buttons.first()->x(), 3);
        // QRect::right() is the last pixel inside the rectangle, not the one after it, so 1 is
        // taken off. In a bar 600 wide whose last button ends on pixel 596, 600 - 1 - 596 leaves
        // 3.
        QCOMPARE(bar->width() - 1 - buttons.last()->geometry().right(), 3);
        // The same correction between neighbours: a button ending on pixel 100 and the next
        // starting at 107 have 107 - 100 - 1 = 6 free pixels between them.
        for (int i = 1; i < buttons.size(); ++i) QCOMPARE(buttons[i]->x() - buttons[i - 1]->geometry().right() - 1, 6);
        // Tapped again, the value hides and the bar goes.
        hrTurn(mode);
        QCOMPARE(hrShown(mode), whileHidden);
        QVERIFY(!mode.findChild<QWidget*>(QStringLiteral("recallRatingBar")));
        if (inSentence && QTest::currentDataTag() == QByteArray("at the end")) {
            recallModeShot(&mode, QStringLiteral("mode_hide_reveal_sentence_hidden_light"));
            // The theme is changed while the value is hidden; two turns come back to the hidden
            // side, drawn anew under the dark theme.
            theme_context::setDark(&mode, true);
            hrTurn(mode);
            hrTurn(mode);
            recallModeShot(&mode, QStringLiteral("mode_hide_reveal_sentence_hidden_dark"));
        }
    }

    // The block form's hidden dots are drawn through a Gaussian blur of sigma 9, cut to corners
    // of 8: no dot stands out sharp, and nothing of the blur spills past the dots' box. Revealed,
    // the value is drawn plain.
    void blockDotsAreBlurredAndClipped() {
        // With no sentence in the item the block form is used, and the answer's 17 characters give
        // 17 bullets to sample.
        RecallModeWorld w;
        VozazaItem item;
        item.answer = QStringLiteral("Protamine sulfate");
        HideRevealMode mode(item, w.rate());
        mode.resize(600, 520);
        mode.show();
        auto* value = mode.findChild<QWidget*>(QStringLiteral("hideRevealValue"));
        QVERIFY(value);
        // The cast gives null both for a missing effect and for one of another class, so the next
        // check covers both.
        auto* blur = qobject_cast<RoundedBlurEffect*>(value->graphicsEffect());
        QVERIFY(blur);
        QCOMPARE(blur->sigma(), 9.0);
        QCOMPARE(blur->radius(), 8.0);
        auto* box = mode.findChild<QWidget*>(QStringLiteral("hideRevealAnswer"));
        const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const double dpr = shot.devicePixelRatio();
        // The value's rectangle in the box's coordinates, then in image pixels: at a pixel ratio
        // of 2, a value at (20, 10) starts at (40, 20) in the shot.
        const QRect dots(QPointF(value->mapTo(box, QPoint()) * dpr).toPoint(), (QSizeF(value->size()) * dpr).toSize());
        // Across the dots' middle the tone changes by small steps only: sharp dots jump by far more.
        int step = 0;
        const int y = dots.center().y();
        // Starts one pixel in, because each pixel is compared with its left neighbour and both
        // must lie within the dots.
        for (int x = dots.left() + 1; x <= dots.right(); ++x)
            step = std::max(step, std::abs(qGray(shot.pixel(x, y)) - qGray(shot.pixel(x - 1, y))));
        QVERIFY2(step < 12, qPrintable(QString::number(step)));
        // Just outside the dots' box the box's own fill shows, untouched by the blur.
        const QRgb fill = shot.pixel(dots.right() + int(4 * dpr), y);
        const QRgb further = shot.pixel(dots.right() + int(30 * dpr), y);
        QVERIFY(std::abs(qGray(fill) - qGray(further)) <= 1);
        recallModeShot(&mode, QStringLiteral("mode_hide_reveal_block_hidden_light"));
        theme_context::setDark(&mode, true);
        hrTurn(mode);
        hrTurn(mode);
        recallModeShot(&mode, QStringLiteral("mode_hide_reveal_block_hidden_dark"));
        hrTurn(mode);
        // Three turns end on the revealed side. The widget is looked up afresh, since `value` was
        // taken before those turns and may be gone.
        QVERIFY(!mode.findChild<QWidget*>(QStringLiteral("hideRevealValue"))->graphicsEffect());
    }

    // The text on the card can be selected, in the sentence and in the block's prompt alike: a
    // drag selects its words and leaves the card as it is, a plain click on them turns it.
    void theTextSelectsAndAClickTurns_data() {
        QTest::addColumn<bool>("inSentence");
        QTest::newRow("sentence") << true;
        QTest::newRow("block prompt") << false;
    }
    void theTextSelectsAndAClickTurns() {
        QFETCH(bool, inSentence);
        RecallModeWorld w;
        VozazaItem item;
        item.id = QStringLiteral("hr-sel");
        if (inSentence) {
            item.context_text = QStringLiteral("Heparin is reversed by protamine sulfate given slowly");
            item.hidden_text = QStringLiteral("protamine");
        } else {
            item.prompt = QStringLiteral("Which drug reverses heparin when it is given slowly?");
            item.answer = QStringLiteral("Protamine");
        }
        HideRevealMode mode(item, w.rate());
        mode.resize(600, 520);
        mode.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mode));
        // The return type is spelled out because the two branches yield different pointer types.
        // The flag that chose the item's form also picks the lookup here and the cast in
        // `selected`, so the three must stay in step.
        const auto text = [&]() -> QWidget* {
            if (inSentence) return mode.findChild<QLabel*>(QStringLiteral("hideRevealSentence"));
            return mode.findChild<RichTextView*>();
        };
        const auto selected = [&] {
            if (inSentence) return static_cast<QLabel*>(text())->selectedText();
            return static_cast<RichTextView*>(text())->selectedText();
        };
        QVERIFY(text());
        if (inSentence) QVERIFY(static_cast<QLabel*>(text())->textInteractionFlags() & Qt::TextSelectableByMouse);
        else QVERIFY(static_cast<RichTextView*>(text())->isSelectable());
        const int mid = text()->height() / 2;
        // The drag starts just inside the left edge and stops halfway, so it passes over the start
        // of the text and stays within the widget.
        hrDrag(text(), QPointF(4, mid), QPointF(text()->width() / 2.0, mid));
        QVERIFY2(!selected().isEmpty(), "the drag selected nothing");
        // A turn that is merely queued would not show yet; the wait gives it time to arrive, so
        // that the check after it means something.
        QTest::qWait(20);
        QVERIFY(!mode.revealed());
        // The click goes to the text widget, not the card, so it shows that making the text
        // selectable did not swallow the turn.
        QTest::mouseClick(text(), Qt::LeftButton, {}, QPoint(10, mid));
        QVERIFY(RecallModeWorld::waitFor([&] { return mode.revealed(); }));
    }

    void chip_data() {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("chip");
        // A topic takes the chip over; only an empty one leaves the mode's own name there.
        QTest::newRow("topic") << "Pharmacology" << "Pharmacology";
        QTest::newRow("no topic") << "" << "Hidden recall";
    }
    void chip() {
        QFETCH(QString, topic);
        QFETCH(QString, chip);
        RecallModeWorld w;
        VozazaItem item;
        item.topic = topic;
        item.answer = QStringLiteral("x");
        HideRevealMode mode(item, w.rate());
        mode.resize(600, 520);
        mode.show();
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("recallChipText")), QStringList{chip});
    }

    void ratings_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("rating");
        QTest::addColumn<bool>("correct");
        // Forgot is the one rating that counts as incorrect; Hard already counts as correct. The
        // row's tag doubles as the accessible name expected of the button.
        QTest::newRow("Forgot") << "rateForgot" << int(VozazaRating::again) << false;
        QTest::newRow("Hard") << "rateHard" << int(VozazaRating::hard) << true;
        QTest::newRow("Got it") << "rateGotit" << int(VozazaRating::good) << true;
        QTest::newRow("Easy") << "rateEasy" << int(VozazaRating::easy) << true;
    }
    void ratings() {
        QFETCH(QString, button);
        QFETCH(int, rating);
        QFETCH(bool, correct);
        RecallModeWorld w;
        VozazaItem item;
        item.answer = QStringLiteral("Protamine");
        HideRevealMode mode(item, w.rate());
        mode.resize(600, 520);
        mode.show();
        // The time runs on over both sides: 1200 hidden, 800 hidden again after two turns, and
        // 1000 revealed make the 3000 expected below. A clock restarted by a turn would report
        // less.
        w.clock.advance(1200);
        hrTurn(mode);
        hrTurn(mode);
        w.clock.advance(800);
        hrTurn(mode);
        w.clock.advance(1000);
        auto* b = mode.findChild<QWidget*>(button);
        QVERIFY(b);
        QCOMPARE(b->accessibleName(), QString::fromLatin1(QTest::currentDataTag()));
        RecallModeWorld::click(b);
        QVERIFY(RecallModeWorld::waitFor([&] { return !w.rated.isEmpty(); }));
        QCOMPARE(int(w.rated[0].rating), rating);
        QCOMPARE(w.rated[0].correct, correct);
        QCOMPARE(w.rated[0].ms, 3000);
    }

    // The four filled ratings keep their fixed colours in both themes; their labels read on them
    // at 4.5:1 (white on the orange, green and blue read at 1.9-2.6:1).
    void theFilledRatingsReadInBothThemes_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theFilledRatingsReadInBothThemes() {
        QFETCH(bool, dark);
        RecallModeWorld w;
        VozazaItem item;
        item.answer = QStringLiteral("Protamine");
        HideRevealMode mode(item, w.rate());
        theme_context::setDark(&mode, dark);
        mode.resize(600, 520);
        mode.show();
        // An odd number of turns ends on the revealed side, where the rating buttons exist, and
        // the bar tested is one that was built a second time.
        hrTurn(mode);
        hrTurn(mode);
        hrTurn(mode);
        for (const char* name : {"rateForgot", "rateHard", "rateGotit", "rateEasy"}) {
            auto* b = mode.findChild<recall_parts::TintButton*>(QString::fromLatin1(name));
            QVERIFY2(b, name);
            // Computed from the colours the button reports, not from sampled pixels, so smoothed
            // letter edges cannot lower the ratio.
            const double ratio = AppTokens::contrast(b->inkColor(), b->boxColor());
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3 at %4:1").arg(QString::fromLatin1(name), b->inkColor().name(),
                                                                                         b->boxColor().name()).arg(ratio, 0, 'f', 2)));
        }
    }
};

REGISTER_TEST(HideRevealModeTest);
#include "hide_reveal_mode_test.moc"
