/*
 * Data-driven Qt Test checks for a discussion post card, run against JSON records written out in
 * the rows. A slot ending in _data fills a table, and the slot of the same name then runs once per
 * row, reading its columns with QFETCH. Some checks call plain functions that turn a record into
 * wording, tones or menu entries; others build a DiscussionPostCard and look inside it by widget
 * type or object name. Where a card gets its handlers after construction it builds its contents
 * again, so several tests flush deferred deletions before searching. Layout and animation checks
 * wait with the QTRY macros, which keep the event loop running while they poll.
 */
#include <QGraphicsOpacityEffect>
#include <QCoreApplication>
#include <cmath>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "app/helpers/clock.h"
#include "app/modules/discussion/store/discussion_post_look.h"
#include "app/modules/discussion/view/discussion_post_card.h"
#include "app/modules/discussion/view/discussion_entrance_effect.h"
#include <QPointer>
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/sheet_parts.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/discussion/view/discussion_reaction_chip.h"
#include <QScrollArea>
#include <QScrollBar>
#include "app/modules/discussion/view/discussion_post_body.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/text_document_builder.h"
#include "tests/support/test_registry.h"

namespace {

namespace look = discussion_post_look;

// The text is taken as UTF-8, so the emoji in the rows survive. Callers that hold a QString pass
// toUtf8().constData(): that temporary lives until the end of the full expression, which is long
// enough because the bytes are copied into the QByteArray here.
Json postFrom(const char* text) { return json_kit::parse(QByteArray(text)); }

// Collects the text of KitText widgets at any depth below w, hidden ones and those of nested cards
// included. Widgets waiting for deleteLater() are still children and would be listed too, which is
// why callers flush deferred deletions first when a card has been rebuilt.
QStringList textsOf(const QWidget* w) {
    QStringList out;
    for (const KitText* t : w->findChildren<KitText*>()) out << t->text();
    return out;
}

}  // namespace

// A post card's reading of its record: the "… ago" wording at each boundary, the tint's order,
// the role marks and tiers, the tombstone, the review and best-answer badges and the fade.
class DiscussionPostCardTest : public QObject {
    Q_OBJECT
private slots:
    // The rows sit in pairs on either side of a change of wording, with ages in seconds. A unit
    // counts only once it is complete: 59 min 59 s is 3599 s and still reads "59 min ago", while
    // 3600 s reads "an hour ago".
    void relativeAgo_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        // These are qint64 so that products such as 2 * min have the column's type. Qt Test checks
        // the type of each value put into a row, and a plain int would not be accepted for a
        // qint64 column.
        const qint64 min = 60, hour = 3600, day = 86400;
        // A negative age is a time ahead of now, as when the server's clock runs ahead of this
        // one. It reads as "just now" and never as a negative count.
        QTest::newRow("future") << qint64(-600) << "just now";
        QTest::newRow("44 s") << qint64(44) << "just now";
        QTest::newRow("45 s") << qint64(45) << "a minute ago";
        QTest::newRow("119 s") << qint64(119) << "a minute ago";
        QTest::newRow("2 min") << 2 * min << "2 min ago";
        QTest::newRow("59 min") << 59 * min + 59 << "59 min ago";
        QTest::newRow("60 min") << hour << "an hour ago";
        QTest::newRow("2 h") << 2 * hour << "2 h ago";
        // One second short of a day: 86399 s holds 23 whole hours, so this is the last age before
        // "yesterday".
        QTest::newRow("23 h") << 24 * hour - 1 << "23 h ago";
        QTest::newRow("24 h") << day << "yesterday";
        QTest::newRow("2 d") << 2 * day << "2 d ago";
        QTest::newRow("29 d") << 29 * day << "29 d ago";
        QTest::newRow("30 d") << 30 * day << "1 mo ago";
        // Months are counted as 30 days each: 359 / 30 gives 11 whole months.
        QTest::newRow("359 d") << 359 * day << "11 mo ago";
        QTest::newRow("360 d") << 360 * day << "0 yr ago";
        // 800 days hold two full years of 365 days (730), and the 70 left over are dropped.
        QTest::newRow("800 d") << 800 * day << "2 yr ago";
    }
    void relativeAgo() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // Now is a constant passed in, so the result depends on neither the day the test runs nor
        // the machine's clock.
        const QDateTime now(QDate(2026, 6, 1), QTime(12, 0));
        // Subtracting the age turns the row's number into a timestamp: 45 gives 11:59:15, and the
        // "future" row's -600 gives 12:10:00.
        QCOMPARE(look::relativeAgo(now.addSecs(-secondsAgo), now), text);
    }

    // A post has one tint even when several reasons for one apply, so the first rows set reasons
    // against each other. The order they pin down is pending review, then accepted answer, then
    // author type.
    void tint_data() {
        QTest::addColumn<QString>("post");
        QTest::addColumn<int>("tone");
        using T = look::Tone;
        // All three reasons are present at once; warning has to win over success and accent.
        QTest::newRow("review beats best") << R"({"hidden_pending_review":true,"is_accepted_answer":true,"author_type":"faculty"})" << int(T::warning);
        QTest::newRow("best beats faculty") << R"({"is_accepted_answer":true,"author_type":"faculty"})" << int(T::success);
        QTest::newRow("pinned student") << R"({"is_pinned":true})" << int(T::accent);
        QTest::newRow("ai") << R"({"author_type":"ai"})" << int(T::accent);
        QTest::newRow("faculty") << R"({"author_type":"faculty"})" << int(T::accent);
        // An admin's post stays untinted although faculty and AI posts get the accent, so the tint
        // can't be reduced to "anyone but a student".
        QTest::newRow("admin") << R"({"author_type":"admin"})" << int(T::none);
        QTest::newRow("student") << R"({})" << int(T::none);
    }
    void tint() {
        QFETCH(QString, post);
        QFETCH(int, tone);
        // The tones are compared as int because the column holds an int; a failure then prints two
        // numbers.
        QCOMPARE(int(look::tint(postFrom(post.toUtf8().constData()))), tone);
    }

    // Only faculty gets the solid pill, and its label is in capitals; the other author types keep
    // ordinary wording and no pill.
    void marksAndTiers_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("pill");
        QTest::newRow("faculty pill") << "faculty" << "FACULTY" << true;
        QTest::newRow("ai") << "ai" << "AI" << false;
        QTest::newRow("admin") << "admin" << "Admin" << false;
        QTest::newRow("student") << "student" << "Student" << false;
        // An author type the client does not know falls back to the student's mark, so a new type
        // from the server still draws.
        QTest::newRow("unknown") << "moderator" << "Student" << false;
    }
    void marksAndTiers() {
        QFETCH(QString, type);
        QFETCH(QString, label);
        QFETCH(bool, pill);
        const auto m = look::roleMark(type);
        QCOMPARE(m.label, label);
        QCOMPARE(m.solidPill, pill);
    }

    // Known tiers use the same word for label and tooltip, and neighbouring ranks can share a
    // tone: sage and mentor are both warning, helper and contributor both success.
    void tiers_data() {
        QTest::addColumn<QString>("tier");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<int>("tone");
        using T = look::Tone;
        QTest::newRow("sage") << "sage" << "Sage" << "Sage" << int(T::warning);
        QTest::newRow("mentor") << "mentor" << "Mentor" << "Mentor" << int(T::warning);
        QTest::newRow("scholar") << "scholar" << "Scholar" << "Scholar" << int(T::accent);
        QTest::newRow("helper") << "helper" << "Helper" << "Helper" << int(T::success);
        QTest::newRow("contributor") << "contributor" << "Contributor" << "Contributor" << int(T::success);
        // A tier outside the known list takes Contributor as its tooltip but the muted tone, which
        // keeps it apart from a real contributor, drawn in success.
        QTest::newRow("legend") << "legend" << "" << "Contributor" << int(T::muted);
    }
    void tiers() {
        QFETCH(QString, tier);
        QFETCH(QString, label);
        QFETCH(QString, tooltip);
        QFETCH(int, tone);
        const auto t = look::tier(tier);
        QCOMPARE(t.label, label);
        QCOMPARE(t.tooltip, tooltip);
        QCOMPARE(int(t.tone), tone);
    }

    // A deleted post is a tombstone and nothing else; a blank "deleted_at" is no deletion.
    void tombstone_data() {
        QTest::addColumn<QString>("post");
        QTest::addColumn<QStringList>("texts");
        // The extra 60 seconds put the post's age at 3 days and one minute. That lies inside the
        // "3 d ago" range instead of on its lower edge, so small timing differences while the test
        // runs can't change the wording.
        const QString threeDaysAgo = Clock::now().toUTC().addDays(-3).addSecs(-60).toString(Qt::ISODate);
        QTest::newRow("with a time") << QStringLiteral(R"({"_id":"p1","deleted_at":"2026-01-01","created_at":"%1","content":"gone","author_name":"Dr. A"})").arg(threeDaysAgo)
                                     << QStringList{"This post was deleted by the author.", "posted 3 d ago · deleted"};
        // A deletion mark need not be a date: "x" already counts. With no creation time there is
        // nothing to date, so the second line is left out.
        QTest::newRow("no time") << R"({"_id":"p1","deleted_at":"x","content":"gone"})" << QStringList{"This post was deleted by the author."};
        // A creation time that can't be read is treated like a missing one: the tombstone keeps
        // its first line and shows no made-up age.
        QTest::newRow("bad time") << R"({"_id":"p1","deleted_at":"x","created_at":"soon"})" << QStringList{"This post was deleted by the author."};
    }
    void tombstone() {
        QFETCH(QString, post);
        QFETCH(QStringList, texts);
        DiscussionPostCard card(postFrom(post.toUtf8().constData()), false, false);
        DiscussionPostCard::Actions a;
        // The tombstone is given handlers that would bring reactions, a reply pill and a menu on a
        // live post. The exact text comparison below then shows that having handlers is not enough
        // to bring them back.
        a.report = [] {};
        a.react = [](const QString&) {};
        a.reply = [] {};
        card.setActions(a);
        // setActions() rebuilds the card, and the old widgets are only queued for deletion. No
        // event loop runs here, so the queue is emptied by hand; otherwise textsOf() would list
        // the first build's texts as well.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the first build's widgets
        QCOMPARE(textsOf(&card), texts);
        // The menu button is looked up by object name because textsOf() sees only KitText widgets
        // and could miss it.
        QVERIFY(!card.findChild<QWidget*>(QStringLiteral("DiscussionPostMore")));
    }

    // A post's body and a reply's are the author's Markdown drawn: the marks give the look (a
    // bold run, a link) and are never shown as written; raw HTML in a post is not run.
    void bodyDrawsItsMarkdown_data() {
        // The columns are the record, whether it is drawn as a reply, the full text expected on
        // screen, and the run that must be bold.
        QTest::addColumn<QString>("post");
        QTest::addColumn<bool>("nested");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("bold");
        const char* faculty = R"({"_id":"p","author_type":"faculty","content":"**Perfusion first.** A low cardiac index means poor renal blood flow."})";
        QTest::newRow("post") << faculty << false << "Perfusion first. A low cardiac index means poor renal blood flow." << "Perfusion first.";
        QTest::newRow("reply") << R"({"_id":"r","parent_post_id":"p","depth":1,"content":"See _ECG_ and **lead II**."})" << true
                               << "See ECG and lead II." << "lead II";
        // Markup typed into a post must not show up as tags in the drawn text, while the Markdown
        // beside it still works: "Note" has to be bold.
        QTest::newRow("raw html stays text") << R"({"_id":"h","content":"**Note** <img src=x onerror=alert(1)><script>x()</script>"})" << false
                                             << "" << "Note";
    }
    void bodyDrawsItsMarkdown() {
        QFETCH(QString, post);
        QFETCH(bool, nested);
        QFETCH(QString, plain);
        QFETCH(QString, bold);
        const Json record = postFrom(post.toUtf8().constData());
        // A reply is drawn inside its parent's card.
        DiscussionPostCard card(nested ? postFrom(R"({"_id":"p","content":"Doubt"})") : record, false, false);
        if (nested) {
            DiscussionPostCard::Actions a;
            a.reply = [] {};
            // The reply is passed in through the actions, not through the parent's record, and the
            // replies are marked as expanded so that its card is there to search.
            a.repliesExpanded = true;
            a.replies = {record};
            card.setActions(a);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<SmartContent*> bodies = card.findChildren<SmartContent*>();
        QVERIFY(!bodies.isEmpty());
        // With a reply there are two bodies, the parent's "Doubt" and the reply's own. The
        // parent's is built first, so the last one found is the body under test; a single post has
        // just the one.
        SmartContent* body = bodies.last();
        const QString shown = body->plainText().trimmed();
        QVERIFY2(!shown.contains(QLatin1String("**")), qPrintable(shown));
        // The whole text is compared only for rows that state it; the checks around this line
        // apply to every row.
        if (!plain.isEmpty()) QCOMPARE(shown, plain);
        QVERIFY2(!shown.contains(QLatin1String("<img")) && !shown.contains(QLatin1String("<script")), qPrintable(shown));
        bool boldFound = false;
        // A fragment is a run of characters with one format, so walking views, blocks and
        // fragments reaches each run's weight. The expected words must lie within a single
        // fragment. The test is "at least Bold" because the card may use a heavier weight.
        for (RichTextView* view : body->textViews())
            for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    if (it.fragment().text().contains(bold) && it.fragment().charFormat().fontWeight() >= QFont::Bold) boldFound = true;
        QVERIFY2(boldFound, qPrintable(bold + " is not bold in " + shown));
    }

    // Names, role marks, badges, the tier chip, the pin and the fade, as the card draws them.
    void authorLineAndBadges_data() {
        // The present and absent columns are matched against whole labels, not parts of them.
        // "FACULTY" may be shown while "Faculty" must not be, and the longer "Only visible to you"
        // line does not count as "Under review".
        QTest::addColumn<QString>("post");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<bool>("faded");
        // Two spaces in deleted_at do not delete the post, and a record without an author type
        // gets the student's mark.
        QTest::newRow("blank deletion, bare student") << R"({"_id":"p","deleted_at":"  ","content":"hi"})" << false
                                                      << QStringList{"Student"} << QStringList{"This post was deleted by the author."} << false;
        // With no author name in the record, an AI post still gets a name of its own beside its
        // mark.
        QTest::newRow("ai without names") << R"({"_id":"p","author_type":"ai","content":"x"})" << false << QStringList{"AI", "AI Assistant"} << QStringList{} << false;
        // The pill replaces the ordinary role chip. Both together would say the same thing twice,
        // so the mixed-case "Faculty" must be missing.
        QTest::newRow("faculty pill, no chip") << R"({"_id":"p","author_type":"faculty","author_name":"Dr. M","content":"x"})" << false
                                               << QStringList{"FACULTY", "Dr. M"} << QStringList{"Faculty", "Student"} << false;
        QTest::newRow("admin chip") << R"({"_id":"p","author_type":"admin","content":"x"})" << false << QStringList{"Admin"} << QStringList{} << false;
        // The author sees the longer wording in place of the short one, never both. The
        // accepted-answer badge still appears beside it, although the tint for the same state lets
        // only one reason win.
        QTest::newRow("own under review and best") << R"({"_id":"p","hidden_pending_review":true,"is_accepted_answer":true,"content":"x"})" << true
                                                   << QStringList{"Only visible to you — under review", "BEST ANSWER"} << QStringList{"Under review"} << true;
        QTest::newRow("someone else's under review") << R"({"_id":"p","hidden_pending_review":true,"content":"x"})" << false
                                                     << QStringList{"Under review"} << QStringList{"Only visible to you — under review"} << true;
        QTest::newRow("tier label") << R"({"_id":"p","author_badge_emoji":"🌟","author_tier":"scholar","content":"x"})" << false
                                    << QStringList{"🌟", "Scholar"} << QStringList{} << false;
        QTest::newRow("edited") << R"({"_id":"p","is_edited":true,"content":"x"})" << false << QStringList{"edited"} << QStringList{} << false;
    }
    void authorLineAndBadges() {
        QFETCH(QString, post);
        QFETCH(bool, own);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(bool, faded);
        DiscussionPostCard card(postFrom(post.toUtf8().constData()), own, false);
        const QStringList texts = textsOf(&card);
        for (const QString& t : present) QVERIFY2(texts.contains(t), qPrintable(t + " missing from " + texts.join('|')));
        for (const QString& t : absent) QVERIFY2(!texts.contains(t), qPrintable(t + " shown"));
        // The fade is the card's own graphics effect. The cast gives null when there is no effect,
        // so one pointer answers both whether the card is faded and by how much.
        auto* fade = qobject_cast<QGraphicsOpacityEffect*>(card.graphicsEffect());
        QCOMPARE(bool(fade), faded);
        if (fade) QCOMPARE(fade->opacity(), 0.62);
        // Under review comes before the best-answer badge.
        if (texts.contains("BEST ANSWER") && texts.contains("Only visible to you — under review"))
            QVERIFY(texts.indexOf("Only visible to you — under review") < texts.indexOf("BEST ANSWER"));
    }

    // The tier chip: the emoji alone and "Contributor" for an unknown tier; only for students.
    void tierChipOnlyForStudentsWithABadge_data() {
        // The chip is found by object name and judged by its tooltip, since for an unknown tier
        // the tooltip carries the word that the chip itself leaves out. The first rows have no
        // author type and so count as students.
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("tooltip");  // empty: no chip
        QTest::newRow("legend") << R"({"author_badge_emoji":"🏅","author_tier":"legend"})" << "Contributor";
        QTest::newRow("sage") << R"({"author_badge_emoji":"🏅","author_tier":"sage"})" << "Sage";
        // The emoji decides whether there is a chip at all: a known tier without one draws
        // nothing.
        QTest::newRow("no emoji") << R"({"author_tier":"sage"})" << "";
        // The same badge that gives a student a chip is ignored on a faculty post, which has its
        // role pill instead.
        QTest::newRow("faculty with emoji") << R"({"author_type":"faculty","author_badge_emoji":"🏅","author_tier":"sage"})" << "";
    }
    void tierChipOnlyForStudentsWithABadge() {
        QFETCH(QString, post);
        QFETCH(QString, tooltip);
        DiscussionPostCard card(postFrom(post.toUtf8().constData()), false, false);
        QWidget* chip = card.findChild<QWidget*>(QStringLiteral("DiscussionTierChip"));
        // A missing chip is turned into an empty tooltip, so one comparison covers both the rows
        // with a chip and those without.
        QCOMPARE(chip ? chip->toolTip() : QString(), tooltip);
    }

    // The AI's metadata chips: trimmed, in their order, none while the answer streams or when
    // all three are blank; a streaming answer shows its badge instead. The chips wrap on a
    // narrow card instead of running past its edge.
    void aiMarks_data() {
        QTest::addColumn<QString>("post");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<bool>("badge");
        QTest::newRow("concept only, trimmed") << R"({"author_type":"ai","ai_metadata":{"key_concept":"  Preload  "}})" << QStringList{"Concept: Preload"} << false;
        // The JSON lists the next step first, yet the chips come out as correct option, concept,
        // next step. The order is the card's and does not follow the record.
        QTest::newRow("all three in order") << R"({"author_type":"ai","ai_metadata":{"next_step":"Read Guyton","correct_option_letter":"B","key_concept":"Preload"}})"
                                            << QStringList{"Correct: B", "Concept: Preload", "Next: Read Guyton"} << false;
        QTest::newRow("all blank") << R"({"author_type":"ai","ai_metadata":{"key_concept":" ","next_step":""}})" << QStringList() << false;
        // Metadata of the wrong type is ignored like missing metadata; it must neither fail nor be
        // read as an option letter.
        QTest::newRow("not a map") << R"({"author_type":"ai","ai_metadata":"B"})" << QStringList() << false;
        QTest::newRow("streaming hides them") << R"({"author_type":"ai","streaming":true,"ai_metadata":{"key_concept":"Preload"}})" << QStringList() << true;
        // The author type decides, not the presence of the field, so metadata on a student's post
        // has no effect.
        QTest::newRow("a student's post carries none") << R"({"author_type":"student","ai_metadata":{"key_concept":"Preload"}})" << QStringList() << false;
    }
    void aiMarks() {
        QFETCH(QString, post);
        QFETCH(QStringList, chips);
        QFETCH(bool, badge);
        const Json record = postFrom(post.toUtf8().constData());
        // The chip texts are checked first as a list worked out from the record alone, then below
        // as labels in a built card. A failure therefore tells whether the reading or the drawing
        // is off.
        QCOMPARE(DiscussionPostCard::aiMetadataChips(record), chips);
        DiscussionPostCard card(record, false, false);
        const QStringList texts = textsOf(&card);
        for (const QString& chip : chips) QVERIFY2(texts.contains(chip), qPrintable(chip));
        QCOMPARE(texts.contains(QStringLiteral("Streaming…")), badge);
        // The holder must exist exactly when there are chips; an empty one could leave a gap in
        // the layout.
        QCOMPARE(card.findChild<QWidget*>(QStringLiteral("DiscussionAiMetadataChips")) != nullptr, !chips.isEmpty());
    }

    // Two long chips and one short one can't fit side by side in a card 420 wide, so the holder
    // has to break the line.
    void aiChipsWrapOnANarrowCard() {
        DiscussionPostCard card(postFrom(R"({"author_type":"ai","ai_metadata":{"correct_option_letter":"B",
            "key_concept":"Frank-Starling law of the heart and preload","next_step":"Revise the pressure-volume loops in Guyton"}})"), false, false);
        card.resize(420, 400);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QWidget* holder = card.findChild<QWidget*>(QStringLiteral("DiscussionAiMetadataChips"));
        QVERIFY(holder);
        // Sizes mean nothing until the layout has run, which happens some time after the window is
        // shown.
        QTRY_VERIFY(holder->width() > 0);
        int lowest = 0;
        // Only direct children are the chips; a deeper search would also return their inner
        // labels, whose geometry is relative to the chip and not to the holder.
        for (QWidget* chip : holder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            QVERIFY(chip->geometry().right() <= holder->width());
            // The long chips are capped at 320 pixels, so a long concept can't take a line of
            // unlimited width. The correct-option chip is left out of this check.
            QVERIFY(chip->width() <= 320 || chip->accessibleName().startsWith(QLatin1String("Correct")));
            lowest = std::max(lowest, chip->geometry().top());
        }
        // Chip positions count from the holder's top, so a top above 0 means that at least one
        // chip was moved below the first line.
        QVERIFY(lowest > 0);  // a second line
    }

    // A reply sits 14 pixels further in per level below its post, two levels at most; a missing
    // depth counts as 1 and a fraction is dropped.
    void repliesIndentByDepth_data() {
        // The indent is 14 × (depth − 1), with the whole depth held between 1 and 3. Depth 2.9
        // becomes 2 and gives 14; depth 7 becomes 3 and gives 28.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("indent");
        QTest::newRow("no depth") << R"({"_id":"r"})" << 0;
        QTest::newRow("depth 1") << R"({"_id":"r","depth":1})" << 0;
        QTest::newRow("depth 2") << R"({"_id":"r","depth":2})" << 14;
        QTest::newRow("depth 2.9") << R"({"_id":"r","depth":2.9})" << 14;
        QTest::newRow("depth 3") << R"({"_id":"r","depth":3})" << 28;
        QTest::newRow("depth 7") << R"({"_id":"r","depth":7})" << 28;
        // A depth sent as text is not converted: "3" counts as missing, so the indent is 0 and not
        // 28.
        QTest::newRow("depth as text") << R"({"_id":"r","depth":"3"})" << 0;
    }
    void repliesIndentByDepth() {
        QFETCH(QString, reply);
        QFETCH(int, indent);
        DiscussionPostCard card(postFrom(R"({"_id":"p","reply_count":1})"), false, false);
        DiscussionPostCard::Actions actions;
        actions.reply = [] {};
        actions.repliesExpanded = true;
        actions.replies = {json_kit::parse(reply.toUtf8())};
        card.setActions(actions);
        card.resize(600, card.sizeHint().height());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        const QList<DiscussionPostCard*> nested = card.findChildren<DiscussionPostCard*>();
        // The search covers descendants only, so the outer card is not counted and exactly one
        // nested card is expected.
        QCOMPARE(nested.size(), 1);
        // The reply's own box moves in (a narrower card), 8 below the rule's top; the rule's
        // column keeps its 12-pixel inset before it.
        QWidget* rule = nested.first()->parentWidget();
        QTRY_VERIFY(rule->width() > 0);
        // At depth 2 the reply starts at 12 + 14 = 26, and the last check makes it 26 narrower
        // than its parent. Its right edge therefore stays at the parent's right edge whatever the
        // depth.
        QCOMPARE(nested.first()->x(), 12 + indent);
        QCOMPARE(nested.first()->y(), 8);
        QCOMPARE(nested.first()->width(), rule->width() - 12 - indent);
    }

    // The "More" menu's entries in order, each with its icon and the tone that says what it
    // does; edit and delete come only with the own post's operations, report only with another's.
    void menuEntries_data() {
        // The three lists run in parallel: position i in values, icons and tones describes the
        // same menu entry, so they must be changed together.
        QTest::addColumn<QString>("post");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("icons");
        QTest::addColumn<QList<int>>("tones");
        using T = DiscussionPostCard::MenuEntry::Tone;
        const int plain = int(T::plain), danger = int(T::danger), accent = int(T::accent), success = int(T::success);
        QTest::newRow("own post") << R"({"_id":"p"})" << true << QStringList{"edit", "delete", "copy_text", "share_post", "bookmark", "mark_best"}
                                  << QStringList{"edit", "delete_outline", "content_copy", "share", "bookmark_border", "check_circle_outline"}
                                  << QList<int>{plain, danger, plain, plain, accent, success};
        // For an accepted answer the last entry turns into its opposite: the value becomes
        // unmark_best and the outlined tick a filled one, while its place and tone stay the same.
        QTest::newRow("another's best answer") << R"({"_id":"p","is_accepted_answer":true})" << false
                                               << QStringList{"report", "copy_text", "share_post", "bookmark", "unmark_best"}
                                               << QStringList{"flag", "content_copy", "share", "bookmark_border", "check_circle"}
                                               << QList<int>{danger, plain, plain, accent, success};
    }
    void menuEntries() {
        QFETCH(QString, post);
        QFETCH(bool, own);
        QFETCH(QStringList, values);
        QFETCH(QStringList, icons);
        QFETCH(QList<int>, tones);
        DiscussionPostCard::Actions a;
        a.menuAction = [](const QString&) {};
        // menuEntries() gets only the record and the handlers. Whose post it is shows here through
        // which handlers are set: edit and remove for one's own, report for another's.
        if (own) {
            a.edit = [] {};
            a.remove = [] {};
        } else {
            a.report = [] {};
        }
        QStringList gotValues, gotIcons;
        QList<int> gotTones;
        for (const auto& e : DiscussionPostCard::menuEntries(postFrom(post.toUtf8().constData()), a)) {
            gotValues << e.value;
            gotIcons << e.icon;
            gotTones << int(e.tone);
            // Wording is not compared, only required to be there, so labels may be reworded
            // without touching the rows.
            QVERIFY(!e.label.isEmpty());
        }
        QCOMPARE(gotValues, values);
        QCOMPARE(gotIcons, icons);
        QCOMPARE(gotTones, tones);
    }

    // The finished answer's chips sit right under its text, before the poll, the voice note and
    // the "edited" mark.
    void aiChipsComeBeforeTheEditedMark() {
        DiscussionPostCard card(postFrom(R"({"_id":"a","author_type":"ai","content":"Preload.","is_edited":true,
            "ai_metadata":{"key_concept":"Preload"}})"), false, false);
        card.resize(500, 600);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QWidget* chips = card.findChild<QWidget*>(QStringLiteral("DiscussionAiMetadataChips"));
        QWidget* edited = card.findChild<QWidget*>(QStringLiteral("DiscussionEdited"));
        QWidget* text = card.findChild<QWidget*>(QStringLiteral("DiscussionPostText"));
        QVERIFY(chips && edited && text);
        // The widgets start at position 0 before the layout runs; waiting for the last of the
        // three to move down means the order below is read from a finished layout.
        QTRY_VERIFY(edited->y() > 0);
        // y() is measured within each widget's parent, so comparing these values relies on the
        // three sharing one parent.
        QVERIFY(text->y() < chips->y());
        QVERIFY(chips->y() < edited->y());
    }

    // The pills under a post are quiet: accent icon and label while on, muted while off, never
    // a filled pill.
    void actionPillsTellOnFromOff_data() {
        QTest::addColumn<bool>("composerOpen");
        QTest::addColumn<bool>("expanded");
        QTest::newRow("both off") << false << false;
        QTest::newRow("composer open") << true << false;
        QTest::newRow("replies shown") << false << true;
    }
    void actionPillsTellOnFromOff() {
        QFETCH(bool, composerOpen);
        QFETCH(bool, expanded);
        DiscussionPostCard card(postFrom(R"({"_id":"p","reply_count":2})"), false, false);
        DiscussionPostCard::Actions a;
        a.reply = [] {};
        // Both states are plain flags in the actions; the card does not work them out. Setting
        // them one at a time shows that each pill follows its own flag.
        a.composerOpen = composerOpen;
        a.repliesExpanded = expanded;
        card.setActions(a);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<sheet_parts::CtaButton*> pills = card.findChildren<sheet_parts::CtaButton*>(QStringLiteral("DiscussionActionPill"));
        QCOMPARE(pills.size(), 2);
        // The order matches the pills found: the reply pill, which follows the composer, then the
        // pill that shows or hides the replies.
        const QList<bool> on{composerOpen, expanded};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(pills[i]->kind(), sheet_parts::CtaButton::Kind::link);
            QCOMPARE(pills[i]->iconSize(), 16.0);
            QCOMPARE(pills[i]->labelColour(), on[i] ? AppTokens::accent(&card) : AppTokens::muted(&card));
            // A bold caption, smaller than a button's body label.
            const QFont caption = AppTokens::caption(&card).font;
            // A QFont sized in pixels reports -1 as its point size, and one sized in points
            // reports -1 in pixels. Comparing both values makes the check hold whichever unit the
            // caption uses.
            QCOMPARE(pills[i]->labelFont().pixelSize(), caption.pixelSize());
            QCOMPARE(pills[i]->labelFont().pointSizeF(), caption.pointSizeF());
            QVERIFY(pills[i]->labelFont().weight() >= QFont::Bold);
        }
        // The second pill names what a press will do while the replies are open, and how many
        // there are while they are closed.
        QCOMPARE(pills[1]->label(), expanded ? QStringLiteral("Hide replies") : QStringLiteral("2 replies"));
    }

    // A reaction chip: the count apart from the emoji, in the accent when it is the student's
    // reaction; a change eases in over 140 ms; the five chips scroll sideways on a narrow card.
    void reactionChips() {
        // The record covers both cases: a reaction that is the student's own with a count of 3,
        // and one counted as 0 that is not theirs.
        DiscussionPostCard card(postFrom(R"({"_id":"p","my_reaction":"🎉","reaction_counts":{"🎉":3,"🚀":0}})"), false, false);
        DiscussionPostCard::Actions a;
        QStringList tapped;
        a.react = [&tapped](const QString& e) { tapped << e; };
        card.setActions(a);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<DiscussionReactionChip*> chips = card.findChildren<DiscussionReactionChip*>();
        // There are five chips although the record mentions two emoji: the set and its order
        // belong to the card, so chips[2] and chips[4] are stable places.
        QCOMPARE(chips.size(), 5);
        QCOMPARE(chips[2]->emoji(), QStringLiteral("🎉"));
        QCOMPARE(chips[2]->countText(), QStringLiteral("3"));
        QCOMPARE(chips[2]->countColour(), AppTokens::accent(&card));
        QCOMPARE(chips[2]->fillColour(), kit_color::at(AppTokens::accent(&card), 0.12));
        QVERIFY(chips[2]->isChecked());
        QCOMPARE(chips[2]->accessibleName(), QStringLiteral("Celebrate reaction, 3 votes"));
        // A count of zero leaves the number out instead of showing "0", which is also why this
        // chip is narrower than the counted one.
        QCOMPARE(chips[4]->countText(), QString());
        QCOMPARE(chips[4]->fillColour(), AppTokens::surface2(&card));
        QVERIFY(!chips[4]->isChecked());
        QVERIFY(chips[2]->width() > chips[4]->width());  // room for the count
        chips[4]->click();
        // A press hands the chip's emoji to the react handler, exactly once.
        QCOMPARE(tapped, QStringList{"🚀"});

        QElapsedTimer clock;
        clock.start();
        // The new state is a count of 1 and chosen by the student. It is set on the chip directly,
        // so the existing widget animates and the card is not rebuilt.
        chips[4]->setState(1, true);
        QVERIFY(chips[4]->fillColour() != kit_color::at(AppTokens::accent(&card), 0.12));  // not at once
        // The animation advances only while events are processed, and the QTRY macro does that as
        // it polls. The limit of 1000 ms is far above the running time, to allow for a slow
        // machine.
        QTRY_COMPARE_WITH_TIMEOUT(chips[4]->fillColour(), kit_color::at(AppTokens::accent(&card), 0.12), 1000);
        // The chip has just gained a number, so its width must have grown to the new size hint;
        // keeping the old one would cut the number off.
        QCOMPARE(chips[4]->width(), chips[4]->sizeHint().width());

        auto* strip = card.findChild<QScrollArea*>(QStringLiteral("DiscussionReactionStrip"));
        QVERIFY(strip);
        card.resize(150, 400);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // A scroll range above 0 means the chips together are wider than the visible strip. The
        // check after it makes sure that this comes from scrolling and not from chips pressed
        // below their own width.
        QTRY_VERIFY(strip->horizontalScrollBar()->maximum() > 0);
        for (auto* chip : chips) QCOMPARE(chip->width(), chip->sizeHint().width());  // never squeezed
    }

    // A post's Markdown reads in the card's own look: italics in the accent, bold heavier,
    // headings above the body size, quotes on the soft accent with a muted text.
    void bodyReadsInThePostsLook() {
        // Inside the raw string \n is a JSON escape, so it becomes a real line break only when the
        // record is parsed. The blank line it makes is what lets the > start a quote.
        DiscussionPostCard card(postFrom(R"({"_id":"p","content":"See *preload* and **afterload**.\n\n> Perfusion first."})"), false, false);
        auto* body = card.findChild<QWidget*>(QStringLiteral("DiscussionPostText"));
        QVERIFY(body);
        auto* view = body->findChild<SmartContent*>();
        QVERIFY(view);
        const ContentTheme::ProseLook& prose = view->props().prose;
        // Heading sizes are set as steps above the theme's body size, so the expected values are
        // worked out from it and hold when that size changes.
        const double f = AppTokens::body(&card).size();
        QCOMPARE(prose.lineHeight, 1.5);
        QCOMPARE(prose.strongWeight, 800);
        QCOMPARE(prose.headingSizes[0], f + 4);
        QCOMPARE(prose.headingSizes[1], f + 3);
        QCOMPARE(prose.headingSizes[2], f + 1);
        QCOMPARE(prose.quoteBarWidth, 3.0);
        QTextDocument* doc = nullptr;
        // Keeps the first view's document; later views leave the pointer as it is.
        for (RichTextView* v : view->textViews()) doc = doc ? doc : v->document();
        QVERIFY(doc);
        const bool dark = AppTokens::isDark(&card);
        QColor italic, quoteInk;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                // "preload" occurs only in the emphasised run, so the colour found here is the
                // italics' ink. If no fragment matched, the colour would stay invalid and the
                // comparisons below would fail.
                if (frag.text().contains(QLatin1String("preload"))) italic = frag.charFormat().foreground().color();
                if (frag.text().contains(QLatin1String("Perfusion"))) quoteInk = frag.charFormat().foreground().color();
            }
        }
        // The emphasis colours come as a pair, light theme at 0 and dark theme at 1. The drawn
        // text is checked against the entry for the theme in use, and then against the accent
        // itself.
        QCOMPARE(italic.rgba(), prose.emphasis[dark ? 1 : 0]);
        QCOMPARE(italic, AppTokens::accent(&card));
        QCOMPARE(quoteInk, AppTokens::muted(&card));
    }

    // The rest of a post's Markdown, a heading first: the post still reads as Markdown; level 4
    // at line height 1.3 against 1.35 above it; list items stepped in by 18; a rule as a
    // border-tone line.
    void bodyDrawsHeadingsListsAndRules() {
        DiscussionPostCard card(postFrom(R"({"_id":"p","content":"## Plan\n\nFirst steps:\n\n- fluids\n- oxygen\n\n---\n\n#### Doses\n\nAdrenaline 0.5 mg."})"), false, false);
        auto* body = card.findChild<QWidget*>(QStringLiteral("DiscussionPostText"));
        QVERIFY(body);
        auto* view = body->findChild<SmartContent*>();
        QVERIFY2(view, "a post with a heading is drawn as Markdown, not as a question stem");
        const double f = AppTokens::body(&card).size();
        namespace tdb = text_document_builder;
        // The starting values can't match the expected ones, so a heading or list item that is
        // never found fails the test instead of passing unnoticed.
        double planLine = 0, dosesLine = 0, listIndent = -1;
        bool rule = false;
        for (RichTextView* v : view->textViews()) {
            for (QTextBlock b = v->document()->begin(); b.isValid(); b = b.next()) {
                const QTextBlockFormat format = b.blockFormat();
                // The whole block's text is compared, so this also requires the hashes to be gone:
                // a block still reading "## Plan" would not match.
                if (b.text() == QLatin1String("Plan")) planLine = format.lineHeight();
                if (b.text() == QLatin1String("Doses")) dosesLine = format.lineHeight();
                if (b.text().contains(QLatin1String("fluids"))) listIndent = format.leftMargin();
                // A rule has no text to look for; it is recognised by a property that the document
                // builder sets on the block's format.
                rule = rule || format.hasProperty(tdb::kRuleProperty);
            }
        }
        // A level-2 heading is 3 above the body size. With a body size of 14 this gives 1.35 × 17
        // = 22.95, rounded to 23; the level-4 heading below stays at body size and gives 1.3 × 14
        // = 18.2, rounded to 18.
        QCOMPARE(planLine, std::round(1.35 * (f + 3)));
        QCOMPARE(dosesLine, std::round(1.3 * f));
        QCOMPARE(listIndent, 18.0);
        QVERIFY(rule);
    }

    // Which posts read as a question stem: the stem's own marks do, Markdown heading marks
    // (whose hashes look like the investigation mark) never.
    void stemPathTakesStemMarksOnly_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("stem");
        QTest::newRow("a level-2 heading") << QString::fromUtf8("## Findings\nA plain post.") << false;
        // The closing hashes make this the hardest case: the text between two runs of hashes
        // resembles a marked investigation such as ##ECG##, yet it is a heading.
        QTest::newRow("a closed level-3 heading") << QString::fromUtf8("### Plan ###\nRest.") << false;
        // Markdown allows up to three spaces before a heading's hashes, so the heading test can't
        // look at the first character alone.
        QTest::newRow("an indented level-4 heading") << QString::fromUtf8("   #### Small print") << false;
        // The markers put round a mention are added by the post body itself. The text goes through
        // that step first, to show that these markers are not taken for a stem's.
        QTest::newRow("bold and a mention") << DiscussionPostBody::withMentionMarkers(QStringLiteral("**Bold** for @someone")) << false;
        QTest::newRow("an investigation mark") << QString::fromUtf8("Then ##ECG## shows ST elevation.") << true;
        QTest::newRow("a trap word") << QString::fromUtf8("Which is ⊘NOT a cause?") << true;
        // A heading does not rule the stem out: the @@ marks on the next line still decide, so
        // headings have to be discounted without giving up on the rest of the text.
        QTest::newRow("a heading over a marked stem") << QString::fromUtf8("## Case\n@@55-year-old man@@ with chest pain") << true;
    }
    void stemPathTakesStemMarksOnly() {
        QFETCH(QString, content);
        QFETCH(bool, stem);
        QCOMPARE(DiscussionPostBody::readsAsStem(content), stem);
    }

    // A second card without the flag guards against a pin that is drawn on every post.
    void pinnedPostShowsThePin() {
        DiscussionPostCard pinned(postFrom(R"({"is_pinned":true})"), false, false);
        DiscussionPostCard plain(postFrom(R"({})"), false, false);
        QVERIFY(pinned.findChild<QWidget*>(QStringLiteral("DiscussionPin")));
        QVERIFY(!plain.findChild<QWidget*>(QStringLiteral("DiscussionPin")));
    }

    // The anchored post's box comes in over about 280 ms, not at once, and goes the same way when
    // the anchor is cleared; a card that is not anchored never shows it.
    void highlightBoxComesInAndGoes() {
        DiscussionPostCard plain(postFrom(R"({"_id":"a"})"), false, false);
        QCOMPARE(plain.highlightLevel(), 0.0);
        QElapsedTimer clock;
        // The clock starts before the anchored card is built, so the time measured covers the
        // whole animation, which starts with the card.
        clock.start();
        DiscussionPostCard anchored(postFrom(R"({"_id":"b"})"), false, true);
        QCOMPARE(anchored.highlightLevel(), 0.0);
        // Catching a value strictly between 0 and 1 shows that the level passes through steps.
        // Only then does the test wait for 1.
        QTRY_VERIFY_WITH_TIMEOUT(anchored.highlightLevel() > 0 && anchored.highlightLevel() < 1, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(anchored.highlightLevel(), 1.0, 3000);
        // The lower limit is a little under the running time of about 280 ms, to leave room for
        // timer steps.
        QVERIFY(clock.elapsed() >= 250);
        // The same post is set again with only the last argument, the anchor, turned off, so the
        // change in level can come from nothing else.
        anchored.setPost(postFrom(R"({"_id":"b"})"), false, false);
        QVERIFY(anchored.highlightLevel() > 0);  // it fades rather than vanishing
        QTRY_COMPARE_WITH_TIMEOUT(anchored.highlightLevel(), 0.0, 3000);
        QCOMPARE(plain.highlightLevel(), 0.0);
    }

    // The highlight box has tighter corners (12) than the card (16): a pixel just inside the
    // box's corner curve but outside the card's takes the accent only while the post is anchored.
    void highlightBoxHasItsOwnCorners() {
        DiscussionPostCard plain(postFrom(R"({"_id":"a","content":"x"})"), false, false);
        DiscussionPostCard anchored(postFrom(R"({"_id":"b","content":"x"})"), false, true);
        for (DiscussionPostCard* card : {&plain, &anchored}) card->resize(400, 160);
        // Neither card is shown; the wait itself runs the event loop that carries the animation to
        // its end before the picture is taken.
        QTRY_COMPARE_WITH_TIMEOUT(anchored.highlightLevel(), 1.0, 3000);
        const auto cornerAlpha = [](DiscussionPostCard& card) {
            QImage image(card.size(), QImage::Format_ARGB32_Premultiplied);
            // The image starts fully transparent, so an alpha above 0 can come only from something
            // the card painted.
            image.fill(Qt::transparent);
            // The default flags would also paint the window's background, which would fill the
            // corner on both cards. Asking for the children alone leaves it out.
            card.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            // For curves that start at the widget's corner, the centre of this pixel is 7.5 × √2 ≈
            // 10.6 from the centre of a 12-pixel curve, so inside it. From the centre of a
            // 16-pixel curve it is 11.5 × √2 ≈ 16.3 away, so outside.
            return qAlpha(image.pixel(4, 4));
        };
        QCOMPARE(cornerAlpha(plain), 0);
        QVERIFY(cornerAlpha(anchored) > 0);
    }

    // The entrance runs from unseen and kRise below to the card's own look, easing out; a card
    // faded for review gets its fade back, any other card no effect at all.
    void entranceEndsInTheCardsOwnLook_data() {
        QTest::addColumn<double>("ownOpacity");  // 1: no effect of its own
        QTest::newRow("plain card") << 1.0;
        QTest::newRow("under review") << 0.62;
    }
    void entranceEndsInTheCardsOwnLook() {
        QFETCH(double, ownOpacity);
        QWidget page;
        // A plain QWidget stands for the card, since the effect is installed on any widget. The
        // page owns it and deletes it.
        auto* card = new QWidget(&page);
        card->resize(200, 80);
        if (ownOpacity < 1) {
            auto* fade = new QGraphicsOpacityEffect(card);
            fade->setOpacity(ownOpacity);
            card->setGraphicsEffect(fade);
        }
        page.show();
        // A widget holds one graphics effect, and setting another deletes the one before. The
        // card's own opacity therefore has to be remembered when the run starts, and the fade
        // pointer above must not be used after this line.
        DiscussionEntranceEffect* e = DiscussionEntranceEffect::run(card);
        QCOMPARE(card->graphicsEffect(), e);
        QCOMPARE(e->shownOpacity(), 0.0);
        QCOMPARE(e->shownOffset(), 12.0);
        // The effect is gone once the run ends, and a QPointer then turns null. That is how the
        // loop below notices the end without touching a deleted object.
        QPointer<DiscussionEntranceEffect> running(e);
        double lastProgress = 0, midOpacity = -1;
        // The lambda is polled until it returns true. On each pass it also records the progress
        // and, in the middle of the run, the opacity divided by that progress.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
            if (!running) return true;
            if (running->progress() < lastProgress) return true;  // would fail below
            lastProgress = running->progress();
            // The opacity shown is the progress times the card's own, so the division gives back
            // the target: at 0.5 a card of 0.62 shows 0.31, and 0.31 / 0.5 is 0.62. Keeping to the
            // middle of the run avoids dividing by a value near 0.
            if (lastProgress > 0.3 && lastProgress < 0.9) midOpacity = running->shownOpacity() / lastProgress;
            return false;
        }()), 3000);
        QVERIFY(lastProgress > 0);
        // On a slow machine no poll may fall into the middle of the run; the value is then still
        // -1 and this check is passed over.
        if (midOpacity >= 0) QVERIFY(std::abs(midOpacity - ownOpacity) < 1e-9);  // the fade heads for the card's own
        if (ownOpacity < 1) {
            // This is fetched afresh because it is a new object with the old opacity; the effect
            // installed before the run no longer exists.
            auto* fade = qobject_cast<QGraphicsOpacityEffect*>(card->graphicsEffect());
            QVERIFY(fade);
            QCOMPARE(fade->opacity(), ownOpacity);
        } else {
            QVERIFY(!card->graphicsEffect());
        }
    }
};

// The class is declared with Q_OBJECT in a source file, so the code that moc generates is included
// below, after the full class definition it needs.
REGISTER_TEST(DiscussionPostCardTest);
#include "discussion_post_card_test.moc"
