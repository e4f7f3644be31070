#include <QApplication>
#include <QPlainTextEdit>
#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QTest>
#include <QSet>
#include <algorithm>
#include <memory>

#include "app/modules/tutor/store/duzeri_home_rules.h"
#include "app/modules/tutor/view/duzeri_composer.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/services/storage/composer_drafts.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/tappable.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

// A composer on its own, recording what it sends.
struct ComposerFixture {
    QWidget window;
    DuzeriComposer* composer = nullptr;
    QStringList sent;

    ComposerFixture() {
        composer = new DuzeriComposer([this](const QString& text) { sent << text; }, &window);
        composer->setGeometry(0, 0, 900, 200);
        window.resize(900, 200);
        window.show();
    }
    QPlainTextEdit* editor() const { return composer->editor(); }
    void type(const QString& text) {
        editor()->setFocus();
        QTest::keyClicks(editor(), text);
    }
    Tappable* control(const QString& name) const {
        for (auto* t : composer->findChildren<Tappable*>())
            if (t->isVisible() && t->accessibleName() == name) return t;
        return nullptr;
    }
    bool press(const QString& name) {
        Tappable* t = control(name);
        if (!t) return false;
        QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
        return true;
    }
};

}  // namespace

// The tutor home's composer: its modes, its role-play choices and when Enter sends.
class DuzeriComposerTest : public QObject {
    Q_OBJECT
private slots:
    // What a student typed in the tutor outlives the page (the sign-in pages that an ended
    // sign-in opens replace it, or the window closes) and comes back when the same student opens
    // the tutor again; a question sent stays the draft until it reached the tutor; another
    // student who signs in on this computer never sees it.
    void aDraftComesBackToItsStudentOnly() {
        testing_support::TempStorage dirs;
        const QString question = QStringLiteral("Why does hypokalaemia cause U waves?");
        const auto opened = [](const QString& student) {
            Preferences::instance().setString(QStringLiteral("user_id"), student);
            auto f = std::make_unique<ComposerFixture>();
            f->composer->keepDrafts(QStringLiteral("tutor_home"));
            return f;
        };
        opened(QStringLiteral("u-a"))->type(question);
        QCOMPARE(opened(QStringLiteral("u-a"))->composer->text(), question);
        QVERIFY(opened(QStringLiteral("u-b"))->composer->text().isEmpty());
        {
            auto f = opened(QStringLiteral("u-a"));
            f->composer->submit();
            QCOMPARE(f->sent, QStringList{question});
            QVERIFY(f->composer->text().isEmpty());
        }
        // Sent, but refused with the ended sign-in: still the student's.
        QCOMPARE(opened(QStringLiteral("u-a"))->composer->text(), question);
        {
            auto f = opened(QStringLiteral("u-a"));
            f->composer->submit();
            f->composer->forgetSent();
        }
        QVERIFY(opened(QStringLiteral("u-a"))->composer->text().isEmpty());
        QVERIFY(!Preferences::instance().contains(QString::fromLatin1(composer_drafts::kPreferenceKey)));
        // The page built for one student keeps writing under that student, whoever signed in.
        {
            auto f = opened(QStringLiteral("u-a"));
            Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-b"));
            f->type(question);
        }
        QVERIFY(opened(QStringLiteral("u-b"))->composer->text().isEmpty());
        QCOMPARE(opened(QStringLiteral("u-a"))->composer->text(), question);
    }

    void modeTable_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<QString>("kind");
        QTest::newRow("general") << "general" << "General" << "Ask Duzeri anything…" << 0xFF0048D0u << "general";
        QTest::newRow("mnemonic") << "mnemonic" << "Mnemonic" << "Concept to make memorable — e.g. branches of celiac trunk" << 0xFFD946EFu << "mnemonic";
        QTest::newRow("diagram") << "diagram" << "Diagram" << "Algorithm or anatomy — e.g. approach to surgical jaundice" << 0xFF10B981u << "diagram";
        QTest::newRow("roleplay") << "roleplay" << "Roleplay" << "Patient scenario — e.g. 60-year-old male, epigastric pain" << 0xFF8B5CF6u << "roleplay";
        QTest::newRow("osce") << "osce" << "OSCE viva" << "Topic — e.g. obstructive jaundice management" << 0xFF06B6D4u << "osce_viva";
        QTest::newRow("deep_dive") << "deep_dive" << "Deep dive" << "Topic — e.g. acute pancreatitis" << 0xFF0EA5E9u << "topic_deep_dive";
        QTest::newRow("unknown id is general") << "flashcards" << "General" << "Ask Duzeri anything…" << 0xFF0048D0u << "flashcards";
    }
    // Each mode's chip, hint, colour and the chat kind it starts; the field shows the mode's hint.
    void modeTable() {
        QFETCH(QString, id);
        QFETCH(QString, label);
        QFETCH(QString, hint);
        QFETCH(uint, colour);
        QFETCH(QString, kind);
        const DuzeriModeOption& mode = duzeri_home_rules::modeFor(id);
        QCOMPARE(mode.label, label);
        QCOMPARE(mode.hint, hint);
        QCOMPARE(mode.colour, QColor::fromRgba(colour));
        QCOMPARE(duzeri_home_rules::contextKindOf(id), kind);
        ComposerFixture f;
        f.composer->setMode(id);
        QCOMPARE(f.editor()->placeholderText(), hint);
    }

    void chipsInOrder() {
        QStringList ids;
        for (const DuzeriModeOption& m : duzeri_home_rules::modes()) ids << m.id;
        QCOMPARE(ids, (QStringList{"general", "mnemonic", "diagram", "roleplay", "osce", "deep_dive"}));
        ComposerFixture f;
        for (const DuzeriModeOption& m : duzeri_home_rules::modes()) QVERIFY2(f.control(m.label), qPrintable(m.label));
        // A chip makes its mode current and the typed text stays.
        f.type(QStringLiteral("Celiac trunk"));
        QVERIFY(f.press(QStringLiteral("Mnemonic")));
        QCOMPARE(f.composer->mode(), QStringLiteral("mnemonic"));
        QCOMPARE(f.editor()->toPlainText(), QStringLiteral("Celiac trunk"));
        // Only the chosen chip lifts on a shadow of its own colour.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const DuzeriModeOption& m : duzeri_home_rules::modes()) {
            auto* chip = f.composer->findChild<QWidget*>(QStringLiteral("duzeriModeChip_") + m.id);
            QVERIFY(chip);
            auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(chip->graphicsEffect());
            QCOMPARE(shadow != nullptr, m.id == QLatin1String("mnemonic"));
            if (shadow) QCOMPARE(shadow->color().rgb(), m.colour.rgb());
        }
    }

    // A chip not chosen keeps its icon in its mode's colour in both themes; its label takes the
    // mode's colour in the light theme and the text colour in the dark one.
    void unchosenChipColours() {
        ComposerFixture f;
        for (const bool dark : {false, true}) {
            theme_context::setDark(&f.window, dark);
            for (const DuzeriModeOption& m : duzeri_home_rules::modes()) {
                if (m.id == f.composer->mode()) continue;
                auto* chip = f.composer->findChild<CustomButton*>(QStringLiteral("duzeriModeChip_") + m.id);
                QVERIFY(chip);
                const CustomButton::Props& look = chip->props();
                QVERIFY2(look.iconColor, qPrintable(m.id));
                QCOMPARE(look.iconColor(chip).rgb(), m.colour.rgb());
                QCOMPARE(look.textColor(chip).rgb(), dark ? AppTokens::ink(chip).rgb() : m.colour.rgb());
            }
        }
    }

    // The keyboard reads the composer as it is drawn: the mode chips left to right, then the
    // field, then send; Shift+Tab from the field goes back up to the last chip.
    void tabReadsChipsThenField() {
        ComposerFixture f;
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        auto* first = f.composer->findChild<QWidget*>(QStringLiteral("duzeriModeChip_general"));
        QVERIFY(first && (first->focusPolicy() & Qt::TabFocus));
        first->setFocus(Qt::TabFocusReason);
        QStringList walked;
        for (int i = 0; i < 8; ++i) {
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            walked << (now == f.editor() ? QStringLiteral("field") : now->objectName());
            QTest::keyClick(now, Qt::Key_Tab);
        }
        QStringList expected;
        for (const DuzeriModeOption& m : duzeri_home_rules::modes()) expected << QStringLiteral("duzeriModeChip_") + m.id;
        expected << QStringLiteral("field");
        QCOMPARE(walked.mid(0, expected.size()), expected);
        f.editor()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), QStringLiteral("duzeriModeChip_deep_dive"));
    }

    // Enter sends the trimmed text and clears the field; blank text or a busy home sends
    // nothing and leaves the field as it was.
    void enter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("left");
        QTest::newRow("text") << "Why?" << false << QStringList{"Why?"} << "";
        QTest::newRow("trimmed") << "  Why?  " << false << QStringList{"Why?"} << "";
        QTest::newRow("empty") << "" << false << QStringList{} << "";
        QTest::newRow("blank") << "   " << false << QStringList{} << "   ";
        QTest::newRow("busy") << "Why?" << true << QStringList{} << "Why?";
    }
    void enter() {
        QFETCH(QString, typed);
        QFETCH(bool, busy);
        QFETCH(QStringList, sent);
        QFETCH(QString, left);
        ComposerFixture f;
        f.composer->setBusy(busy);
        f.type(typed);
        QTest::keyClick(f.editor(), Qt::Key_Return);
        QCOMPARE(f.sent, sent);
        QCOMPARE(f.editor()->toPlainText(), left);
        // A busy send button ignores taps too.
        if (busy) {
            QVERIFY(!f.control(QStringLiteral("Send"))->tappable());
            f.composer->setBusy(false);
            QVERIFY(f.press(QStringLiteral("Send")));
            QCOMPARE(f.sent, QStringList{typed});
        }
    }

    // The field grows with its text's lines up to four, then scrolls.
    void growsToFourLines() {
        ComposerFixture f;
        QWidget* field = f.composer->field();
        f.type(QStringLiteral("line 1"));
        QList<int> heights{field->height()};
        for (int line = 2; line <= 6; ++line) {
            QTest::keyClick(f.editor(), Qt::Key_Return, Qt::ShiftModifier);
            f.type(QStringLiteral("line %1").arg(line));
            QTRY_VERIFY(field->height() >= heights.last());
            heights << field->height();
        }
        QVERIFY(heights[1] > heights[0]);
        QVERIFY(heights[3] > heights[2]);
        QCOMPARE(heights[4], heights[3]);
        QCOMPARE(heights[5], heights[3]);
    }

    // A state change blends each control from its old look into its new one, over its own
    // time: mode chips 160 ms, role-play pills 140 ms, the send button 180 ms.
    void looksChangeOverTheirTimes_data() {
        QTest::addColumn<QString>("control");  // object name
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("ms");
        QTest::newRow("chip chosen") << "duzeriModeChip_mnemonic" << "mode mnemonic" << 160;
        QTest::newRow("chip left") << "duzeriModeChip_general" << "mode mnemonic" << 160;
        QTest::newRow("pill chosen") << "duzeriRoleplayPill_examiner" << "role examiner" << 140;
        QTest::newRow("pill left") << "duzeriRoleplayPill_standard" << "difficulty hard" << 140;
        QTest::newRow("send busy") << "" << "busy" << 180;
    }
    void looksChangeOverTheirTimes() {
        QFETCH(QString, control);
        QFETCH(QString, change);
        QFETCH(int, ms);
        ComposerFixture f;
        if (!change.startsWith(QLatin1String("mode"))) QVERIFY(f.press(QStringLiteral("Roleplay")));
        CustomButton* button = nullptr;
        if (control.isEmpty()) {
            for (auto* b : f.composer->findChildren<CustomButton*>())
                if (b->accessibleName() == QLatin1String("Send")) button = b;
        } else {
            button = f.composer->findChild<CustomButton*>(control);
        }
        QVERIFY(button);
        QTRY_VERIFY(!button->blending());
        const QColor before = button->fillColor();
        if (change == QLatin1String("mode mnemonic")) QVERIFY(f.press(QStringLiteral("Mnemonic")));
        else if (change == QLatin1String("role examiner")) QVERIFY(f.press(QStringLiteral("Examiner")));
        else if (change == QLatin1String("difficulty hard")) QVERIFY(f.press(QStringLiteral("Hard")));
        else f.composer->setBusy(true);
        const QColor after = button->fillColor();
        QVERIFY(after != before);
        QCOMPARE(button->lookTransition(), ms);
        // It starts from the look it had and ends in the new one.
        QVERIFY(button->blending());
        QVERIFY(button->shownFill() != after);
        QTRY_VERIFY(!button->blending());
        QCOMPARE(button->shownFill(), after);
    }

    // The role-play pills show in that mode only, and keep their choices across a switch.
    void roleplayChoicesStay() {
        ComposerFixture f;
        QVERIFY(!f.control(QStringLiteral("Examiner")));
        QCOMPARE(f.composer->role(), QStringLiteral("patient"));
        QCOMPARE(f.composer->difficulty(), QStringLiteral("standard"));
        QVERIFY(f.press(QStringLiteral("Roleplay")));
        QTRY_VERIFY(f.control(QStringLiteral("Examiner")));
        QVERIFY(f.control(QStringLiteral("Patient")) && f.control(QStringLiteral("Easy")) && f.control(QStringLiteral("Standard")));
        QVERIFY(f.press(QStringLiteral("Examiner")));
        QVERIFY(f.press(QStringLiteral("Hard")));
        QVERIFY(f.press(QStringLiteral("General")));
        QTRY_VERIFY(!f.control(QStringLiteral("Examiner")));
        QVERIFY(f.press(QStringLiteral("Roleplay")));
        QTRY_VERIFY(f.control(QStringLiteral("Examiner")));
        QCOMPARE(f.composer->role(), QStringLiteral("examiner"));
        QCOMPARE(f.composer->difficulty(), QStringLiteral("hard"));
    }

    // In a narrow window the role-play pills wrap onto more lines, each pill whole and inside
    // the composer; a line never starts with the gap between the two groups.
    void roleplayPillsWrapWhenNarrow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wraps");
        QTest::newRow("wide: one line") << 900 << false;
        QTest::newRow("narrow: wraps") << 300 << true;
        QTest::newRow("very narrow: wraps") << 170 << true;
    }
    void roleplayPillsWrapWhenNarrow() {
        QFETCH(int, width);
        QFETCH(bool, wraps);
        ComposerFixture f;
        QVERIFY(f.press(QStringLiteral("Roleplay")));
        f.window.resize(width, 400);
        f.composer->setGeometry(0, 0, width, f.composer->heightForWidth(width) > 0 ? f.composer->heightForWidth(width) : 400);
        QTRY_VERIFY(f.control(QStringLiteral("Hard")));
        QList<QRect> boxes;
        for (const char* value : {"patient", "examiner", "easy", "standard", "hard"}) {
            auto* pill = f.composer->findChild<CustomButton*>(QStringLiteral("duzeriRoleplayPill_") + QLatin1String(value));
            QVERIFY(pill && pill->isVisible());
            const QRect at(pill->mapTo(f.composer, QPoint(0, 0)), pill->size());
            QVERIFY2(f.composer->rect().contains(at), value);
            QVERIFY2(pill->width() >= pill->sizeHint().width(), value);
            QVERIFY2(pill->height() >= pill->sizeHint().height(), value);
            boxes << at;
        }
        QSet<int> lines;
        for (const QRect& at : boxes) lines << at.top();
        QCOMPARE(lines.size() > 1, wraps);
        // Each line starts at the row's left edge: the gap between the groups never indents one.
        for (const QRect& at : boxes) {
            const bool opensLine = std::none_of(boxes.begin(), boxes.end(), [&](const QRect& o) { return o.top() == at.top() && o.left() < at.left(); });
            if (opensLine) QCOMPARE(at.left(), boxes.first().left());
        }
        // The field and send button sit below the pills, not over them.
        auto* hard = f.composer->findChild<CustomButton*>(QStringLiteral("duzeriRoleplayPill_hard"));
        QVERIFY(f.composer->field()->mapTo(f.composer, QPoint(0, 0)).y() >= hard->mapTo(f.composer, QPoint(0, hard->height())).y());
    }
};

REGISTER_TEST(DuzeriComposerTest);
#include "duzeri_composer_test.moc"
