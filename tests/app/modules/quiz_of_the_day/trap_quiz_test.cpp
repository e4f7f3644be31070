/*
 * Takes the trap quiz from its JSON to its last screen: first the questions as read, then the look
 * an option row gets, then the colours of a look, and at last the whole screen pressed through
 * with the mouse. A three-question fixture feeds the reading, the looks and the walk, and its
 * questions are picked by position. The screen gets its data from a loader that answers with fixed
 * JSON, so no service is involved. It rebuilds its view on the event loop, so the helpers look
 * widgets up again after a step and wait for them.
 */
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/modules/quiz_of_the_day/store/trap_quiz_content.h"
#include "app/modules/quiz_of_the_day/view/trap_quiz_option_row.h"
#include "app/modules/quiz_of_the_day/view/trap_quiz_screen.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/support/test_registry.h"

namespace {

// Three questions with one trap case each: Q1's trap B is among its options, Q2 uses the short
// names key and text and has a trap Z that matches none, Q3 has no trap_meta. The tests below
// count on this order.
Json trapQuizThree() {
    return Json::parse(R"({"questions":[
      {"question_text":"Q1","topic_name":"Cardiology","options":[{"option_key":"A","option_text":"one"},{"option_key":"B","option_text":"two"},{"option_key":"C","option_text":"three"}],
       "trap_meta":{"trap_option":"B","trap_percentage":62.9}},
      {"question_text":"Q2","options":[{"key":"A","text":"alpha"},{"key":"B","text":"beta"}],"trap_meta":{"trap_option":"Z","trap_percentage":40}},
      {"question_text":"Q3","options":[{"option_key":"A","option_text":"x"},{"option_key":"B","option_text":"y"}]}
    ]})");
}

// The id is ignored and the answer is fixed. The captured data lives in the lambda, not in the
// coroutine's frame; that is enough here because a QCoro task starts at once and this body reads
// data without awaiting anything first.
TrapQuizScreen::Loader trapQuizServe(Json data) {
    return [data](int) -> QCoro::Task<Json> { co_return data; };
}

QList<TrapQuizOptionRow*> trapQuizRows(TrapQuizScreen& s) {
    QTest::qWait(20);
    QList<TrapQuizOptionRow*> shown;
    for (auto* row : s.findChildren<TrapQuizOptionRow*>())
        if (row->isVisibleTo(&s)) shown.append(row);
    return shown;
}

// The shown one of that name: a rebuilt view shows its new children on the next turn of the event
// loop and deletes the old ones then, so this lets the loop turn first.
template <typename T>
T* trapQuizShown(QWidget& s, const char* name) {
    T* found = nullptr;
    // A null result costs the full 500 ms, so a check that something is absent waits that long
    // before it passes; with several matches the last one found wins.
    QTest::qWaitFor([&] {
        for (auto* w : s.findChildren<T*>(QString::fromLatin1(name)))
            if (w->isVisibleTo(&s)) found = w;
        return found != nullptr;
    }, 500);
    return found;
}

void trapQuizPress(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

bool trapQuizWait(const std::function<bool()>& done) { return QTest::qWaitFor(done, 3000); }

}  // namespace

class TrapQuizTest : public QObject {
    Q_OBJECT
private slots:
    void reading() {
        const QList<trap_quiz_content::Question> qs = trap_quiz_content::readQuestions(trapQuizThree());
        QCOMPARE(qs.size(), 3);
        // 62.9 is cut to 62, not rounded to 63.
        QCOMPARE(qs[0].trapPercentage, qint64(62));
        QCOMPARE(qs[1].options[1].key, QStringLiteral("B"));
        QCOMPARE(qs[1].options[1].text, QStringLiteral("beta"));
        // Q3 has no trap, so the line falls back to "?" and 0 instead of coming out empty.
        QCOMPARE(trap_quiz_content::analysisLine(qs[2]),
                 QStringLiteral("Option ? fooled 0% of students who got this wrong. It looked right but wasn't."));
        QVERIFY(trap_quiz_content::readQuestions(Json::object()).isEmpty());
        QVERIFY(trap_quiz_content::readQuestions(Json::parse(R"({"questions":[]})")).isEmpty());
    }

    // The reveal's looks: chosen trap, chosen other with the trap beside it, a trap that matches
    // no option, no trap at all.
    void looks_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QList<int>>("looks");
        using L = trap_quiz_content::RowLook;
        // The chosen trap gets one look of its own, so B shows as chosenTrap and no row is left as
        // trap; with A chosen, the next row splits this into chosen and trap.
        QTest::newRow("chose the trap") << 0 << "B" << QList<int>{int(L::plain), int(L::chosenTrap), int(L::plain)};
        QTest::newRow("chose another") << 0 << "A" << QList<int>{int(L::chosen), int(L::trap), int(L::plain)};
        QTest::newRow("trap matches nothing") << 1 << "A" << QList<int>{int(L::chosen), int(L::plain)};
        QTest::newRow("no trap meta") << 2 << "B" << QList<int>{int(L::plain), int(L::chosen)};
    }
    void looks() {
        QFETCH(int, question);
        QFETCH(QString, chosen);
        QFETCH(QList<int>, looks);
        const trap_quiz_content::Question q = trap_quiz_content::readQuestions(trapQuizThree())[question];
        QList<int> got;
        for (const auto& o : q.options) got.append(int(trap_quiz_content::rowLook(q, o.key, chosen)));
        QCOMPARE(got, looks);
    }

    // Three questions walked to the end: one tap per question, Next twice, Finish, "3 of 3".
    // The reveal's colours for each row of the table, in the light skin; before the answer a
    // muted border on the background.
    void revealColours_data() {
        QTest::addColumn<int>("look");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<QColor>("fill");
        using L = trap_quiz_content::RowLook;
        // QColor keeps alpha in 16 bits, so the half is set with setAlphaF: writing it as 0x80
        // would give 128/255, about 0.502, and the exact comparison below would fail.
        QColor halfRed(0xFFEF4444);
        halfRed.setAlphaF(0.5);
        QTest::newRow("chosen trap") << int(L::chosenTrap) << QColor(0xFFEF4444) << QColor(0xFFFEE2E2);
        QTest::newRow("chosen, no trap") << int(L::chosen) << QColor(0xFF3B82F6) << QColor(0xFFEFF6FF);
        QTest::newRow("trap not chosen") << int(L::trap) << halfRed << QColor(0xFFFEF2F2);
    }
    void revealColours() {
        QFETCH(int, look);
        QFETCH(QColor, border);
        QFETCH(QColor, fill);
        QWidget context;
        const TrapQuizOptionRow::Colours c = TrapQuizOptionRow::coloursOf(trap_quiz_content::RowLook(look), &context);
        QCOMPARE(c.border, border);
        QCOMPARE(c.fill, fill);
        const TrapQuizOptionRow::Colours plain = TrapQuizOptionRow::coloursOf(trap_quiz_content::RowLook::plain, &context);
        QCOMPARE(plain.fill, AppTokens::scaffold(&context));
        QVERIFY(qAbs(plain.border.alphaF() - 0.2) < 0.01);
    }

    void walk() {
        TrapQuizScreen s(10, trapQuizServe(trapQuizThree()));
        s.resize(700, 800);
        s.show();
        QVERIFY(trapQuizWait([&] { return s.view() == TrapQuizScreen::View::question; }));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(trapQuizShown<KitText>(s, "trapPosition")->text(), QStringLiteral("Question %1 of 3").arg(i + 1));
            QVERIFY(!trapQuizShown<sheet_parts::CtaButton>(s, "trapNext"));
            // The first row is A. In Q1 that is not the trap, yet the analysis below still names B
            // and its 62%: the line tells of the trap, not of the choice.
            trapQuizPress(trapQuizRows(s).first());
            QVERIFY(trapQuizWait([&] { return trapQuizShown<sheet_parts::CtaButton>(s, "trapNext") != nullptr; }));
            // A choice cannot be changed: the rows no longer answer.
            for (auto* row : trapQuizRows(s)) QVERIFY(!row->tappable());
            auto* next = trapQuizShown<sheet_parts::CtaButton>(s, "trapNext");
            QCOMPARE(next->label(), i < 2 ? QStringLiteral("Next \u2192") : QStringLiteral("Finish"));
            if (i == 0) {
                // The button is amber: its fill beside the label is the warning colour.
                QVERIFY(trapQuizWait([&] { return next->width() > 40; }));
                const QImage shot = next->grab().toImage();
                // The grabbed image is in device pixels, so the 14 px inset is scaled by the pixel
                // ratio (28 at a ratio of 2), while shot.height() is in device pixels already. The
                // inset lands beside the label, and 24 per channel leaves room for small drawing
                // differences.
                const QColor edge = shot.pixelColor(int(14 * shot.devicePixelRatio()), shot.height() / 2);
                const QColor amber = AppTokens::warning(next);
                QVERIFY2(qAbs(edge.red() - amber.red()) < 24 && qAbs(edge.green() - amber.green()) < 24 && qAbs(edge.blue() - amber.blue()) < 24,
                         qPrintable(edge.name()));
                QCOMPARE(trapQuizShown<KitText>(s, "trapAnalysis")->text(),
                         QStringLiteral("Option B fooled 62% of students who got this wrong. It looked right but wasn't."));
            }
            trapQuizPress(next);
            // The index moves on by one after Finish too: it ends at 3, one past the last
            // question, and that is where the view turns to done.
            QVERIFY(trapQuizWait([&] { return s.index() == i + 1; }));
        }
        QCOMPARE(s.view(), TrapQuizScreen::View::done);
        QCOMPARE(trapQuizShown<KitText>(s, "trapDoneLine")->text(),
                 QStringLiteral("You attempted 3 of 3 questions. Review the trap analyses to spot the same patterns next time."));
    }

    // Nothing to walk: an empty object (the service's failure) or an empty list shows the empty
    // view; a question without options can never be answered.
    void emptyAndUnanswerable_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("view");
        QTest::newRow("no data") << "{}" << int(TrapQuizScreen::View::empty);
        QTest::newRow("empty list") << R"({"questions":[]})" << int(TrapQuizScreen::View::empty);
        QTest::newRow("no options") << R"({"questions":[{"question_text":"Q"}]})" << int(TrapQuizScreen::View::question);
    }
    void emptyAndUnanswerable() {
        QFETCH(QString, data);
        QFETCH(int, view);
        TrapQuizScreen s(10, trapQuizServe(Json::parse(data.toStdString())));
        s.resize(600, 600);
        s.show();
        // Comparing while the view is still loading would be too early, so the wait asks for any
        // other view and leaves it to the next line to say which.
        QVERIFY(trapQuizWait([&] { return s.view() != TrapQuizScreen::View::loading; }));
        QCOMPARE(int(s.view()), view);
        QVERIFY(!trapQuizShown<sheet_parts::CtaButton>(s, "trapNext"));
    }
};

REGISTER_TEST(TrapQuizTest);
#include "trap_quiz_test.moc"
