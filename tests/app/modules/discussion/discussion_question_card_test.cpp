#include <QImage>
#include <QTest>

#include "app/modules/discussion/store/discussion_concept_compose.h"
#include "app/modules/discussion/store/discussion_question_card_model.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/view/discussion_poll_compose_dialog.h"
#include "app/modules/discussion/view/discussion_question_card.h"
#include "app/modules/discussion/view/discussion_voice_note_player.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/fold_chevron.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "app/services/storage/preferences.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace cc = discussion_concept_compose;
using Model = DiscussionQuestionCardModel;

namespace {

QStringList optionKeys(const Model& m) {
    QStringList out;
    for (const auto& o : m.options) out << o.key + (o.correct ? QStringLiteral("*") : QString());
    return out;
}

}  // namespace

// The question card's sources and their precedence, the concept doubt's rules, the poll a post
// sends and the voice-note player's clock.
class DiscussionQuestionCardTest : public QObject {
    Q_OBJECT
private slots:
    void optionRows_data() {
        QTest::addColumn<QByteArray>("thread");  // the records as JSON text ("null": absent)
        QTest::addColumn<QByteArray>("question");
        QTest::addColumn<QByteArray>("mcq");
        QTest::addColumn<QStringList>("rows");
        const Json q3{{"options", Json::array({Json{{"value", "1"}, {"answer_title", "AF"}}, Json{{"value", "2"}, {"answer_title", "Flutter"}},
                                              Json{{"value", "3"}, {"answer_title", "SVT"}}})}};
        Json byLetter = q3;
        byLetter["correct_option"] = "B";
        Json byValue = q3;
        byValue["correct_option"] = "3";
        const Json block{{"options", Json::array({Json{{"text", "one"}}, Json{{"text", "two"}, {"is_correct", true}}})}};
        const auto t = [](const Json& j) { return QByteArray::fromStdString(j.dump()); };
        const Json keyed{{"options", Json::array({Json{{"key", "P"}, {"text", "x"}}, Json{{"key", "Q"}, {"text", "y"}}})}};
        QTest::newRow("question options, answer by letter") << t(Json::object()) << t(byLetter) << t(Json()) << QStringList{"A", "B*", "C"};
        QTest::newRow("question options, answer by value") << t(Json::object()) << t(byValue) << t(Json()) << QStringList{"A", "B", "C*"};
        QTest::newRow("block options win and get letters") << t(Json::object()) << t(byLetter) << t(block) << QStringList{"A", "B*"};
        QTest::newRow("keys of the block kept") << t(Json::object()) << t(Json()) << t(keyed) << QStringList{"P", "Q"};
    }
    void optionRows() {
        QFETCH(QByteArray, thread);
        QFETCH(QByteArray, question);
        QFETCH(QByteArray, mcq);
        QFETCH(QStringList, rows);
        QCOMPARE(optionKeys(Model::from(json_kit::parse(thread), json_kit::parse(question), json_kit::parse(mcq))), rows);
    }

    void sourcesAndPrecedence() {
        // A concept title makes a concept thread whatever its kind says.
        const Model doubt = Model::from(Json{{"kind", "mcq"}, {"concept_title", "Shock classes"}, {"concept_topic", "Shock"}}, Json(), Json());
        QVERIFY(doubt.isConcept);
        QCOMPARE(doubt.stem, QStringLiteral("Shock classes"));
        QCOMPARE(doubt.topic, QStringLiteral("Shock"));
        QVERIFY(!doubt.hasAnswerSection());
        // The thread's display id and topic first; the block's stem over the question's.
        const Json thread{{"mcq_display_id", "CARD-003"}, {"topic_name_cached", "Arrhythmias"}, {"question_id", "q-t"}};
        const Json question{{"question_text", "Q stem"}, {"topic_name", "Cardio"}, {"explanation", "because"}, {"_id", "q-x"},
                            {"explanation_image", Json::array({" ", "https://cdn/e.png"})}};
        const Json block{{"stem", "Block stem"}, {"mcq_display_id", "X-1"}, {"has_attempted", true}};
        const Model m = Model::from(thread, question, block);
        QCOMPARE(m.displayId, QStringLiteral("CARD-003"));
        QCOMPARE(m.stem, QStringLiteral("Block stem"));
        QCOMPARE(m.topic, QStringLiteral("Arrhythmias"));
        QCOMPARE(m.questionId, QStringLiteral("q-t"));
        QCOMPARE(m.explanationImages, QStringList{QStringLiteral("https://cdn/e.png")});
        QVERIFY(m.attempted);
        QVERIFY(m.hasAnswerSection());
        QCOMPARE(m.practiceTitle(), QStringLiteral("Practice — Arrhythmias"));
        // Nothing anywhere: no id, the plain practice title, the question record's own id.
        const Model bare = Model::from(Json::object(), Json{{"_id", "q-9"}}, Json());
        QCOMPARE(bare.practiceTitle(), QStringLiteral("Practice this MCQ"));
        QCOMPARE(bare.questionId, QStringLiteral("q-9"));
        QVERIFY(!bare.hasAnswerSection());
    }

    // The card shows the block as the typed record reads it (texts, flags, image lists), and takes
    // only the structured options and tables, which the record keeps as texts, from the map.
    void blockReachesTheCardThroughItsRecord() {
        const Json mcq{{"question_id", "q-b"}, {"mcq_display_id", "B-7"}, {"stem", "Block stem"},
                       {"question_image", Json::array({" https://cdn/q.png ", ""})},
                       {"options", Json::array({Json{{"key", "A"}, {"text", "one"}}, Json{{"key", "B"}, {"text", "two"}, {"is_correct", true}}})},
                       {"correct_answer_key", "B"}, {"explanation", "why"}, {"explanation_images", Json::array({"https://cdn/e.png"})},
                       {"explanation_tables", Json::array({Json{{"title", "T"}, {"markdown", "|a|b|"}}})}, {"source_book", "Harrison"},
                       {"topic_name", "Cardio"}, {"ai_insight", "tip"}, {"has_attempted", true}};
        const DiscussionMcqBlock block = DiscussionMcqBlock::fromJson(mcq);
        const Json question{{"question_text", "Q stem"}, {"explanation", "Q why"}, {"source_reference", "Q book"}, {"_id", "q-x"},
                            {"question_image", Json::array({"https://cdn/other.png"})}};
        const Model m = Model::from(Json::object(), question, mcq);
        QCOMPARE(m.questionId, block.questionId);
        QCOMPARE(m.displayId, block.mcqDisplayId);
        QCOMPARE(m.stem, block.stem);
        QCOMPARE(m.topic, block.topicName);
        QCOMPARE(m.answerKey, block.correctAnswerKey);
        QCOMPARE(m.explanation, block.explanation);
        QCOMPARE(m.source, block.sourceBook);
        QCOMPARE(m.aiInsight, block.aiInsight);
        QCOMPARE(m.attempted, block.hasAttempted);
        QCOMPARE(m.questionImages, QStringList{QStringLiteral("https://cdn/q.png")});
        QCOMPARE(m.explanationImages, block.explanationImages);
        QCOMPARE(optionKeys(m), (QStringList{"A", "B*"}));
        QCOMPARE(m.options.at(1).text, QStringLiteral("two"));
        QCOMPARE(m.explanationTables.size(), 1);
        QCOMPARE(QString::fromStdString(m.explanationTables.first()["markdown"].get<std::string>()), QStringLiteral("|a|b|"));
        // A "has_attempted" that is not exactly true leaves the answer closed, as the record reads it.
        Json loose = mcq;
        loose["has_attempted"] = "true";
        QVERIFY(!Model::from(Json::object(), question, loose).attempted);
    }

    // The answer starts open on an MCQ the student has attempted, unless the student closed it
    // last time: the kept choice wins over that default, both ways.
    void keptRevealChoiceWinsOverAttempted_data() {
        QTest::addColumn<bool>("attempted");
        QTest::addColumn<int>("kept");  // -1: nothing kept yet
        QTest::addColumn<bool>("revealed");
        QTest::newRow("attempted, nothing kept") << true << -1 << true;
        QTest::newRow("attempted, closed last time") << true << 0 << false;
        QTest::newRow("not attempted, opened last time") << false << 1 << true;
        QTest::newRow("not attempted, nothing kept") << false << -1 << false;
    }
    void keptRevealChoiceWinsOverAttempted() {
        QFETCH(bool, attempted);
        QFETCH(int, kept);
        QFETCH(bool, revealed);
        testing_support::TempStorage storage;
        if (kept >= 0) Preferences::instance().setBool(QLatin1String(DiscussionQuestionCard::kRevealPreference), kept == 1);
        const Json mcq{{"stem", "Which shock class?"}, {"correct_answer_key", "B"}, {"has_attempted", attempted},
                       {"options", Json::array({Json{{"text", "I"}}, Json{{"text", "III"}, {"is_correct", true}}})}};
        const DiscussionQuestionCard card(Model::from(Json::object(), Json(), mcq));
        QCOMPARE(card.revealed(), revealed);
    }

    // A tap on the header folds the question's body over the fold time, the chevron turning
    // half a turn with it; the answer section folds the same way under its toggle. The correct
    // option is marked whether or not the answer is open.
    void headerAndToggleFoldOverTime() {
        testing_support::TempStorage storage;
        const Json mcq{{"stem", "Which shock class?"}, {"correct_answer_key", "B"}, {"question_id", "q-1"},
                       {"options", Json::array({Json{{"text", "I"}}, Json{{"text", "III"}, {"is_correct", true}}})}};
        DiscussionQuestionCard card(Model::from(Json::object(), Json(), mcq));
        card.resize(420, 600);
        card.show();
        auto* body = card.findChild<FoldBox*>(QStringLiteral("DiscussionQuestionFold"));
        auto* answer = card.findChild<FoldBox*>(QStringLiteral("DiscussionAnswerFold"));
        auto* chevron = card.findChild<FoldChevron*>(QStringLiteral("DiscussionQuestionChevron"));
        QVERIFY(body && answer && chevron);
        QCOMPARE(body->motion().durationMs, 220);
        QCOMPARE(answer->motion().durationMs, 220);
        QCOMPARE(chevron->durationMs(), 220);
        QVERIFY(body->isOpen() && !answer->isOpen());
        QCOMPARE(chevron->angle(), 180.0);
        int marked = 0;
        for (QWidget* row : card.findChildren<QWidget*>(QStringLiteral("DiscussionOptionRow")))
            marked += row->accessibleName().endsWith(QStringLiteral(", correct answer"));
        QCOMPARE(marked, 1);

        auto* toggle = card.findChild<sheet_parts::CtaButton*>(QStringLiteral("DiscussionRevealToggle"));
        QVERIFY(toggle);
        QCOMPARE(toggle->label(), QStringLiteral("Show answer & explanation"));
        // The toggle answers with a selection tick, the attempt pill with a medium one.
        QList<Haptics::Kind> ticks;
        Haptics::setPlayer([&](Haptics::Kind k) { ticks << k; });
        const bool hapticsOn = Haptics::enabled();
        Haptics::setEnabled(true);
        auto* attempt = card.findChild<QWidget*>(QStringLiteral("DiscussionAttemptPill"));
        QVERIFY(attempt);
        QTest::mouseClick(attempt, Qt::LeftButton);
        QTest::mouseClick(toggle, Qt::LeftButton);
        Haptics::setPlayer({});
        Haptics::setEnabled(hapticsOn);
        QCOMPARE(ticks, (QList<Haptics::Kind>{Haptics::Kind::medium, Haptics::Kind::selection}));
        QVERIFY(card.revealed() && answer->folding());
        QCOMPARE(toggle->label(), QStringLiteral("Hide answer & explanation"));
        QCOMPARE(toggle->accessibleName(), QStringLiteral("Hide answer and explanation"));
        QTRY_VERIFY_WITH_TIMEOUT(!answer->folding() && answer->content()->isVisible(), 2000);

        // The header: the small bold overline "Question" at the card's content edge, the chevron
        // at the row's end; a click anywhere on the row folds the question.
        auto* header = card.findChild<Tappable*>(QStringLiteral("DiscussionQuestionHeader"));
        auto* title = card.findChild<KitText*>(QStringLiteral("DiscussionQuestionTitle"));
        QVERIFY(header && title);
        QCOMPARE(title->text(), QStringLiteral("Question"));
        QCOMPARE(title->textStyle().font.pixelSize(), AppTokens::overline(&card).font.pixelSize());
        QVERIFY(title->textStyle().font.weight() >= QFont::Bold);
        QCOMPARE(title->mapTo(&card, QPoint(0, 0)).x(), 16);
        QCOMPARE(chevron->mapTo(&card, QPoint(chevron->width(), 0)).x(), card.width() - 16);
        QTest::mouseClick(header, Qt::LeftButton, {}, title->mapTo(header, title->rect().center()));
        QVERIFY(!card.expanded());
        // Midway, neither the box nor the chevron has jumped to its end.
        QVERIFY(body->folding() && chevron->turning());
        QCOMPARE(header->accessibleName(), QStringLiteral("Expand the question"));
        QTRY_VERIFY_WITH_TIMEOUT(!body->folding() && !body->content()->isVisible(), 2000);
        QCOMPARE(chevron->angle(), 0.0);
    }

    // The thread's label is a pill of its emoji and short text, as the picker showed it; a key
    // the table does not know gives no pill.
    void labelPillShowsTheEmojiAndText_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("mnemonic") << QStringLiteral("mnemonic") << QStringLiteral("💡 Mnemonic");
        QTest::newRow("case") << QStringLiteral("case_discussion") << QStringLiteral("🩺 Case");
        QTest::newRow("unknown") << QStringLiteral("gossip") << QString();
    }
    void labelPillShowsTheEmojiAndText() {
        QFETCH(QString, label);
        QFETCH(QString, shown);
        testing_support::TempStorage storage;
        DiscussionQuestionCard card(Model::from(Json{{"mcq_display_id", "CARD-1"}, {"label", label.toStdString()}}, Json(), Json{{"stem", "Which?"}}));
        auto* pill = card.findChild<QWidget*>(QStringLiteral("DiscussionLabelPill"));
        QCOMPARE(bool(pill), !shown.isEmpty());
        if (!pill) return;
        auto* text = pill->findChild<KitText*>();
        QVERIFY(text);
        QCOMPARE(text->text(), shown);
    }

    void conceptDoubtRules() {
        QCOMPARE(cc::refusal(QStringLiteral("  Shock  "), QStringLiteral("0123456789")).value_or(QString()),
                 QStringLiteral("Please give your doubt a short title (6+ chars)."));
        QCOMPARE(cc::refusal(QStringLiteral("Shocks"), QStringLiteral(" 012345678 ")).value_or(QString()),
                 QStringLiteral("Please write at least 10 characters in the body."));
        QVERIFY(!cc::refusal(QStringLiteral("Shocks"), QStringLiteral("0123456789")));
        const Json body = cc::requestBody(QStringLiteral(" Class III shock "), QStringLiteral("  "), QStringLiteral(" why? because… "), QString());
        QCOMPARE(body.dump(), std::string(R"({"title":"Class III shock","topic":"","content":"why? because…"})"));
        QVERIFY(cc::requestBody(QStringLiteral("t"), {}, {}, QStringLiteral("mnemonic")).contains("label"));
        const auto read = [](int status, const char* body) { return cc::read(DiscussionReply{status, json_kit::parse(QByteArray(body))}); };
        QCOMPARE(read(200, R"({"success":true,"data":{"thread":{"_id":"concept-7"}}})").threadId, QStringLiteral("concept-7"));
        QVERIFY(read(200, R"({"success":true,"data":{}})").ok);
        QCOMPARE(read(200, R"({"success":false,"message":"Slow down"})").error, QStringLiteral("Slow down"));
        QCOMPARE(read(400, R"({"error":"bad"})").error, QStringLiteral("bad"));
        QCOMPARE(read(500, R"({})").error, QStringLiteral("Could not create concept thread"));
    }

    void pollAPostSends() {
        // Blank options are dropped and the correct mark follows its option.
        const Json poll = DiscussionPollComposeDialog::build(QStringLiteral(" Which? "), {QStringLiteral(" AF "), QString(), QStringLiteral("Flutter")}, 2);
        QCOMPARE(poll.dump(), std::string(R"({"question":"Which?","options":[{"text":"AF"},{"text":"Flutter"}],"correct_index":1})"));
        QVERIFY(DiscussionPollComposeDialog::build(QStringLiteral("Q"), {QStringLiteral("only"), QStringLiteral("  ")}, -1).is_null());
        QVERIFY(!DiscussionPollComposeDialog::build(QString(), {QStringLiteral("a"), QStringLiteral("b")}, -1).contains("correct_index"));
        QCOMPARE(DiscussionPollComposeDialog::summary(poll), QStringLiteral("Poll · Which? · 2 options"));
    }

    void voiceNoteClock() {
        QCOMPARE(DiscussionVoiceNotePlayer::clock(75), QStringLiteral("01:15"));
        QCOMPARE(DiscussionVoiceNotePlayer::clock(3605), QStringLiteral("00:05"));
        QCOMPARE(DiscussionVoiceNotePlayer::progress(5'900, 0), 0.0);        // no length: empty bar
        QCOMPARE(DiscussionVoiceNotePlayer::progress(90'000, 60), 1.0);      // past the length: full
        QCOMPARE(DiscussionVoiceNotePlayer::progress(15'999, 60), 0.25);     // whole seconds only
        DiscussionVoiceNotePlayer player(QStringLiteral("https://cdn/v.m4a"), QStringLiteral("   "), 0);
        QCOMPARE(player.timeText(), QStringLiteral("00:00 / 00:00"));
        QVERIFY(player.findChild<QWidget*>(QStringLiteral("DiscussionVoiceTranscriptText")));  // only an empty one is hidden
    }

    // The play button is a 36-pixel disc in the accent tone: its corners show the box behind it.
    void voiceNoteButtonIsRound() {
        DiscussionVoiceNotePlayer player(QStringLiteral("https://cdn/v.m4a"), QString(), 12);
        player.resize(320, 60);
        player.show();
        QVERIFY(QTest::qWaitForWindowExposed(&player));
        auto* button = player.findChild<sheet_parts::CtaButton*>();
        QVERIFY(button);
        QCOMPARE(button->width(), 36);
        const QImage face = button->grab().toImage();
        const QRgb accent = AppTokens::accent(button).rgb();
        QCOMPARE(face.pixelColor(face.width() / 2, 3).rgb(), accent);  // the top of the disc
        // Inside a rounded square's corner, outside a disc.
        for (const QPoint corner : {QPoint(4, 4), QPoint(face.width() - 5, 4), QPoint(4, face.height() - 5), QPoint(face.width() - 5, face.height() - 5)})
            QVERIFY2(face.pixelColor(corner).rgb() != accent, "a corner of the play button is filled");
    }
};

REGISTER_TEST(DiscussionQuestionCardTest);
#include "discussion_question_card_test.moc"
