/*
 * Checks how marked question stems are recognised, parsed into styled runs, shown on screen and
 * stripped back to plain text. The table-driven slots take their rows from the slot of the same
 * name ending in _data, and each QFETCH name and type has to match a column declared there.
 * Parsing cases are compared through a bracketed text form, while colour, weight and slant are
 * read from the runs directly. One case drives a real stem widget through a formatting service
 * backed by temporary preferences. The last tables cover the clean-up of raw question text, from
 * media markers and bullets to tags and clinical comparisons.
 */
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "app/services/storage/preferences.h"
#include "app/widgets/smart_content/mcq_stem_renderer.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/smart_content/smart_question_content.h"
#include "app/widgets/smart_content/stem_markers.h"
#include "tests/support/test_registry.h"

// Lets the enum be a test data column and be fetched by QFETCH. It has to stand at global scope,
// ahead of the first addColumn that uses the type.
Q_DECLARE_METATYPE(StemFormattingLevel)

namespace {
// A readable form of runs: plain text as is, styled runs as [text], badges as {text}.
QString shapeOf(const QList<InlineRun>& runs) {
    QString out;
    for (const InlineRun& run : runs) {
        // The badge test comes first, so a badge that also carries a colour still prints in
        // braces. A run with only weight or slant prints as plain text, and the brackets do not
        // say which category coloured it; the colour tests cover that.
        if (run.style.badge) out += QLatin1Char('{') + run.text + QLatin1Char('}');
        else if (run.style.color) out += QLatin1Char('[') + run.text + QLatin1Char(']');
        else out += run.text;
    }
    return out;
}
}  // namespace

// The stem marker syntax, the formatting levels and the stem clean-up steps.
class StemMarkersTest : public QObject {
    Q_OBJECT
private slots:
    void recognised_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("marked");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("patient run") << QStringLiteral("@@a man@@ with pain") << true;
        QTest::newRow("alert sign") << QStringLiteral("which is \u2298NOT true") << true;
        QTest::newRow("investigation") << QStringLiteral("##CT## shows") << true;
        QTest::newRow("treatment") << QStringLiteral("give %%aspirin%%") << true;
        QTest::newRow("time run of two or more") << QStringLiteral("for ~2 days~") << true;
        // One character between tildes is not enough to mark a stem, yet parse() does style the
        // same run: "~2~" becomes [2] in the parsing rules below.
        QTest::newRow("one-character time run alone") << QStringLiteral("for ~2~ days") << false;
        QTest::newRow("time run over a line break") << QStringLiteral("~since\nmonday~") << true;
        // Asterisk runs alone do not identify a marked stem, although parse() styles them when
        // called directly, as the colour tests do.
        QTest::newRow("asterisks alone") << QStringLiteral("**bold** and *6.2*") << false;
    }
    void recognised() {
        QFETCH(QString, text);
        QFETCH(bool, marked);
        QCOMPARE(stem_markers::isMcqStemV3Format(text), marked);
    }

    void levels_data() {
        QTest::addColumn<StemFormattingLevel>("level");
        QTest::addColumn<QString>("shape");
        // The four rows show the same sample losing styles step by step. Simplified keeps findings
        // and the alert badge, minimal keeps only the badge, and off leaves plain words. So "6.2
        // g/dL" is bracketed only at full, while MOST keeps its braces until off. The delimiters
        // disappear from the text at every level, even where the style is dropped.
        QTest::newRow("full") << StemFormattingLevel::full
                              << QStringLiteral("[55-year-old male chronic alcoholic] presents with [hematemesis and melena] "
                                                "[since 2 days]. Hemoglobin [6.2 g/dL]. [Upper GI endoscopy] shows "
                                                "[grade III esophageal varices]. What is the {MOST} appropriate initial management?");
        QTest::newRow("simplified") << StemFormattingLevel::simplified
                                    << QStringLiteral("55-year-old male chronic alcoholic presents with [hematemesis and melena] "
                                                      "since 2 days. Hemoglobin 6.2 g/dL. Upper GI endoscopy shows "
                                                      "[grade III esophageal varices]. What is the {MOST} appropriate initial management?");
        QTest::newRow("minimal") << StemFormattingLevel::minimal
                                 << QStringLiteral("55-year-old male chronic alcoholic presents with hematemesis and melena "
                                                   "since 2 days. Hemoglobin 6.2 g/dL. Upper GI endoscopy shows "
                                                   "grade III esophageal varices. What is the {MOST} appropriate initial management?");
        QTest::newRow("off") << StemFormattingLevel::off
                             << QStringLiteral("55-year-old male chronic alcoholic presents with hematemesis and melena "
                                               "since 2 days. Hemoglobin 6.2 g/dL. Upper GI endoscopy shows "
                                               "grade III esophageal varices. What is the MOST appropriate initial management?");
    }
    void levels() {
        QFETCH(StemFormattingLevel, level);
        QFETCH(QString, shape);
        // The length counts UTF-16 units of the raw sample, delimiters included. An edit to the
        // sample has to be carried into this number and the four expected shapes.
        QCOMPARE(stem_markers::previewSample().size(), 231);
        QCOMPARE(shapeOf(stem_markers::parse(stem_markers::previewSample(), level, false)), shape);
        // At off, the parser and the plain stripper must arrive at the same text. The other levels
        // cannot be compared this way because their shapes contain brackets or braces.
        if (level == StemFormattingLevel::off) QCOMPARE(stem_markers::stripMarkers(stem_markers::previewSample()), shape);
    }

    void parsingRules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shape");
        // The sign has to touch the word it flags. With a blank between them, both the sign and
        // the word stay as ordinary text.
        QTest::newRow("sign and a blank is no alert") << QStringLiteral("@@x@@ \u2298 NOT") << QStringLiteral("[x] \u2298 NOT");
        QTest::newRow("one-character time run in a marked stem") << QStringLiteral("@@x@@ for ~2~") << QStringLiteral("[x] for [2]");
        // A finding must close on its own line to be styled here, whereas stripMarkers() removes
        // the same pair across a line break.
        QTest::newRow("finding over a line break keeps its delimiters")
            << QStringLiteral("@@x@@ **a\nb**") << QStringLiteral("[x] **a\nb**");
        // Runs do not nest: the outer patient run takes its content literally, so the inner
        // asterisks stay visible.
        QTest::newRow("number inside a patient run is part of it")
            << QStringLiteral("@@male *45* years@@") << QStringLiteral("[male *45* years]");
        // If the single asterisk were matched first, the result could be "*[big]*", with stray
        // asterisks around a number run.
        QTest::newRow("double asterisk wins over single") << QStringLiteral("@@p@@ **big**") << QStringLiteral("[p] [big]");
    }
    void parsingRules() {
        QFETCH(QString, text);
        QFETCH(QString, shape);
        QCOMPARE(shapeOf(stem_markers::parse(text, StemFormattingLevel::full, false)), shape);
    }

    void colours() {
        const auto light = stem_markers::parse(QStringLiteral("**finding**"), StemFormattingLevel::full, false);
        const auto dark = stem_markers::parse(QStringLiteral("**finding**"), StemFormattingLevel::full, true);
        // Colours are compared as 0xAARRGGBB, so the leading FF means fully opaque.
        QCOMPARE(light.first().style.color->rgba(), 0xFF1C1C1Eu);
        QCOMPARE(dark.first().style.color->rgba(), 0xFFFFFFFFu);
        QCOMPARE(light.first().style.weight, 700);
        const auto time = stem_markers::parse(QStringLiteral("~two days~"), StemFormattingLevel::full, false);
        QVERIFY(time.first().style.italic);
        QCOMPARE(time.first().style.weight, 500);
    }


    // Every marker category in both themes: its colour, weight and slant.
    void categoryLooks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<uint>("rgba");
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        struct Row { const char* name; const char* text; uint light; uint dark; int weight; bool italic; };
        const Row rows[] = {
            {"patient", "@@a man@@", 0xFF007AFF, 0xFF5AC8FA, 600, false},
            {"finding", "**rash**", 0xFF1C1C1E, 0xFFFFFFFF, 700, false},
            {"investigation", "##CT##", 0xFF7B61B8, 0xFFBF8FFF, 600, false},
            {"treatment", "%%aspirin%%", 0xFFB85C3A, 0xFFFF9F6A, 600, false},
            {"time", "~2 days~", 0xFF248F5B, 0xFF30D158, 500, true},
            {"number", "*6.2*", 0xFFC26A00, 0xFFFFB340, 600, true},
        };
        // Each table entry yields two cases, such as "patient light" and "patient dark". Only the
        // colour differs between them; weight and slant are expected to be the same in both
        // themes.
        for (const Row& r : rows) {
            QTest::addRow("%s light", r.name) << QString::fromUtf8(r.text) << false << r.light << r.weight << r.italic;
            QTest::addRow("%s dark", r.name) << QString::fromUtf8(r.text) << true << r.dark << r.weight << r.italic;
        }
    }
    void categoryLooks() {
        QFETCH(QString, text);
        QFETCH(bool, dark);
        QFETCH(uint, rgba);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        const QList<InlineRun> runs = stem_markers::parse(text, StemFormattingLevel::full, dark);
        // A failed check returns from the slot, so first() below is not reached on an empty list,
        // nor is the optional colour read when it is unset.
        QCOMPARE(runs.size(), 1);
        QVERIFY(runs.first().style.color);
        QCOMPARE(runs.first().style.color->rgba(), rgba);
        // An unset weight counts as 400 in this comparison.
        QCOMPARE(runs.first().style.weight.value_or(400), weight);
        QCOMPARE(runs.first().style.italic, italic);
    }

    // A stem on screen follows the student's level as it changes, down to `off`, where it reads
    // with every marker removed; the stem can be selected, the settings' sample cannot.
    void stemOnScreenFollowsTheLevel() {
        QTemporaryDir dir;
        // A file in a fresh temporary directory keeps stored settings from an earlier run out of
        // the test, so the stem starts at the default level, which the first colour check expects
        // to show patient styling.
        Preferences::instance().open(dir.filePath(QStringLiteral("stem.json")));
        // The environment holds only a pointer to the service, which is declared before the stem
        // and therefore destroyed after it.
        StemFormattingService service(Preferences::instance());
        ContentEnv env;
        env.stemFormatting = &service;
        const QString sample = stem_markers::previewSample();
        McqStemRenderer stem(sample, 16, 1.7, env);
        QVERIFY(service.isLoaded());  // the first stem asks for the stored level
        // The colour of the text piece that holds `words`.
        const auto colourOf = [&](const QString& words) -> QRgb {
            // Walks the document block by block and fragment by fragment. It looks for
            // containment, not equality, since unstyled words can share a fragment with their
            // neighbours. The words must lie within one fragment; otherwise the result is 0, which
            // matches none of the opaque colours expected below.
            for (QTextBlock b = stem.view()->document()->begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    if (it.fragment().text().contains(words)) return it.fragment().charFormat().foreground().color().rgba();
            return 0;
        };
        const QString patient = QStringLiteral("55-year-old male chronic alcoholic");
        const QString finding = QStringLiteral("hematemesis and melena");
        QCOMPARE(colourOf(patient), 0xFF007AFFu);
        // The same widget is kept throughout, so the checks after each change prove that it
        // redraws itself when the service's level changes.
        service.setLevel(StemFormattingLevel::simplified);
        QVERIFY(colourOf(patient) != 0xFF007AFFu);
        QCOMPARE(colourOf(finding), 0xFF1C1C1Eu);
        service.setLevel(StemFormattingLevel::off);
        // Trimming leaves white space at either end of the document out of the comparison.
        QCOMPARE(stem.view()->plainText().trimmed(), stem_markers::stripMarkers(sample));
        QVERIFY(stem.view()->isSelectable());
        McqStemPreview preview(StemFormattingLevel::full);
        QVERIFY(!preview.view()->isSelectable());
        QVERIFY(preview.view()->plainText().contains(QStringLiteral("MOST")));
    }

    void strippedAcrossLines() {
        // The alert sign goes but its word stays, and the line break inside the finding survives.
        QCOMPARE(stem_markers::stripMarkers(QStringLiteral("**a\nb** and \u2298NOT")), QStringLiteral("a\nb and NOT"));
    }

    void questionCleanup_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("clean");
        // Taking out the marker leaves a blank on each side, and the expected result has just one.
        QTest::newRow("media marker with brackets") << QStringLiteral("a <----media/x.png----> b") << QStringLiteral("a b");
        // A null QString compares equal to an empty one, so either result passes.
        QTest::newRow("media marker without brackets") << QStringLiteral("----media/x.png----") << QString();
        QTest::newRow("three spaces become one") << QStringLiteral("two   words") << QStringLiteral("two words");
        QTest::newRow("double dash bullet") << QStringLiteral("Signs:\n-- Fever") << QStringLiteral("Signs:\n\u2022 Fever");
        QTest::newRow("bare double dash joins the next line") << QStringLiteral("--\nFever") << QStringLiteral("\u2022 Fever");
    }
    void questionCleanup() {
        QFETCH(QString, raw);
        QFETCH(QString, clean);
        // Media markers are removed first and bullets normalised on what remains; the rows
        // describe the result of both steps together.
        QCOMPARE(SmartQuestionContent::normaliseBullets(SmartQuestionContent::stripMediaMarkers(raw)), clean);
    }

    // Level off strips tags and markers, and keeps every clinical value written with < and >.
    void plainWords_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("words");
        QTest::newRow("bold element and marked word") << QStringLiteral("<b>Fever</b> with **rash**") << QStringLiteral("Fever with rash");
        // Removing everything from the first < to the next > would turn this into "Na 6 mmol/L"
        // and lose a clinical value, so a bracket pair alone must not count as a tag.
        QTest::newRow("values below and above limits") << QStringLiteral("Na <130 mmol/L and K >6 mmol/L")
                                                       << QStringLiteral("Na <130 mmol/L and K >6 mmol/L");
        QTest::newRow("a < b > c") << QStringLiteral("a < b > c") << QStringLiteral("a < b > c");
        QTest::newRow("dose below 5 mg") << QStringLiteral("<5 mg daily") << QStringLiteral("<5 mg daily");
        // Tags and comments vanish without a blank or line break in their place, which is why the
        // two words end up joined.
        QTest::newRow("tags with attributes and comments")
            << QStringLiteral("<p class=\"x\">Dose</p><!-- note --><br/>ok") << QStringLiteral("Doseok");
        QTest::newRow("pipe table stays as raw lines") << QStringLiteral("| a | b |\n|---|---|") << QStringLiteral("| a | b |\n|---|---|");
    }
    void plainWords() {
        QFETCH(QString, raw);
        QFETCH(QString, words);
        QCOMPARE(SmartQuestionContent::stripAllFormat(raw), words);
    }
};

// The moc include that follows supplies the meta-object code for a Q_OBJECT class defined in a
// .cpp file, so it has to come after the class.
REGISTER_TEST(StemMarkersTest);
#include "stem_markers_test.moc"
