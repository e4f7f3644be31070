/*
 * Checks the pure rules behind the home's cards by feeding them literal texts, numbers and parsed
 * replies, with no window or server involved. Most rules come as a pair of slots: Qt Test runs the
 * one ending in _data first to fill a table, then runs its partner once for each row, where QFETCH
 * picks cells by column name and type. Rows sit on both sides of a limit, so a changed threshold
 * fails under a named row. The replies go through json_kit::parse before they reach HomeCardsApi,
 * and a card or pearl that may be missing comes back as an optional.
 */
#include <QTest>

#include "app/modules/home_cards/store/exam_countdown_plan.h"
#include "app/modules/home_cards/store/hero_card_data.h"
#include "app/modules/home_cards/store/home_card_rules.h"
#include "app/modules/home_cards/store/home_cards_api.h"
#include "tests/support/test_registry.h"

using home_card_rules::CardAction;

// QTest stores table cells by their meta-type, and the call-to-action table has a column of this
// enum. The macro specialises a template of Qt's global namespace, so it stays outside any
// namespace and ahead of the class that uses the type.
Q_DECLARE_METATYPE(CardAction::Kind)

// The rules the home's cards decide by, each as a table.
class HomeCardRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Six digits gain an opaque alpha, eight keep their own, and other lengths or non-hex text
    // give back the caller's fallback. In the refused rows argb therefore equals fallback; in the
    // accepted rows the two differ, which proves that the value came from the text.
    void heroColours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("fallback");
        QTest::addColumn<quint32>("argb");
        QTest::newRow("hash, lower case") << "#1b2a4a" << 0xFF000000u << 0xFF1B2A4Au;
        QTest::newRow("keeps its alpha") << "80FF0000" << 0xFF1B2A4Au << 0x80FF0000u;
        QTest::newRow("three digits") << "ABC" << 0xFF1B2A4Au << 0xFF1B2A4Au;
        QTest::newRow("not hex") << "GG0000" << 0xFF1B2A4Au << 0xFF1B2A4Au;
        QTest::newRow("end colour's fallback") << "zz" << 0xFF0048D0u << 0xFF0048D0u;
        // Surrounding spaces and repeated hashes are stripped before the digits are counted. The
        // fallback needs its u suffix: a plain 0 is an int, and QTest refuses a cell whose type
        // differs from its column's.
        QTest::newRow("padded, two hashes") << " ##0048D0 " << 0u << 0xFF0048D0u;
    }
    void heroColours() {
        QFETCH(QString, text);
        QFETCH(quint32, fallback);
        QFETCH(quint32, argb);
        QCOMPARE(heroHex(text, fallback), argb);
    }

    // The card id: headline and both colours, the same for both spellings of one colour.
    void heroCardId() {
        // With no colours given, the id shows the defaults as decimal ARGB: 0xFF1B2A4A is
        // 4279970378 and 0xFF0048D0 is 4278208720. A change to either default or to the separator
        // changes the id of the same card.
        HeroCardData defaults = HeroCardData::fromJson(Json{{"headline", "Mock week"}});
        QCOMPARE(defaults.cardId(), QStringLiteral("Mock week|4279970378|4278208720"));
        const HeroCardData plain = HeroCardData::fromJson(Json{{"headline", "A"}, {"gradient_start", "1B2A4A"}});
        // The subtitle and theme differ from the plain card on purpose: neither may enter the id,
        // while the end colour below must.
        const HeroCardData hashed = HeroCardData::fromJson(Json{{"headline", "A"}, {"gradient_start", "#1b2a4a"}, {"subtitle", "x"}, {"theme", "light"}});
        QCOMPARE(plain.cardId(), hashed.cardId());
        const HeroCardData otherEnd = HeroCardData::fromJson(Json{{"headline", "A"}, {"gradient_end", "112233"}});
        QVERIFY(otherEnd.cardId() != plain.cardId());
    }

    void heroReplies_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("headline");
        // The body is wrapped in QByteArray because QTest turns a bare string literal into a
        // QString cell, which would not match this column. The headline column is a QString, so
        // its literals can stand alone.
        QTest::newRow("inside data") << QByteArray(R"({"data":{"card":{"headline":"Mock week"}}})") << true << "Mock week";
        QTest::newRow("top level") << QByteArray(R"({"card":{"headline":"Top"}})") << true << "Top";
        QTest::newRow("null card in data") << QByteArray(R"({"data":{"card":null}})") << false << "";
        // A headline of the wrong type refuses the whole card, whereas the null one in the next
        // row counts as absent and still gives a card, with an empty headline and the default dark
        // theme.
        QTest::newRow("numeric headline") << QByteArray(R"({"card":{"headline":5}})") << false << "";
        QTest::newRow("null values are missing") << QByteArray(R"({"card":{"headline":null,"theme":null}})") << true << "";
    }
    void heroReplies() {
        QFETCH(QByteArray, body);
        QFETCH(bool, shown);
        QFETCH(QString, headline);
        const std::optional<HeroCardData> card = HomeCardsApi::heroFromReply(json_kit::parse(body));
        QCOMPARE(card.has_value(), shown);
        // Rows without a card end here: the comparison above has already left the slot if presence
        // was not as expected, so the card is read only where one is due.
        if (card) {
            QCOMPARE(card->headline, headline);
            QCOMPARE(card->theme, QStringLiteral("dark"));
        }
    }

    void heroFields() {
        // The label is put in capitals, an address of spaces counts as no picture even though the
        // background type asks for one, and a payload that is a list gives no link arguments,
        // since only an object has names to look up.
        const HeroCardData d = HeroCardData::fromJson(Json{{"category_label", "new"}, {"background_type", "image"}, {"image_url", "   "},
                                                           {"link_route", "testcategory"}, {"link_payload", Json::array({1, 2})}});
        QCOMPARE(d.categoryLabel, QStringLiteral("NEW"));
        QVERIFY(!d.hasPicture());
        QVERIFY(!d.linkArguments());
        const HeroCardData o = HeroCardData::fromJson(Json{{"link_payload", {{"id", "7"}}}});
        QCOMPARE(o.linkArguments()->value(QStringLiteral("id")).toString(), QStringLiteral("7"));
    }

    // In each row but the first the width is the available width less 32, as in 1100 − 32 = 1068;
    // in the first, 1568 is held to the cap of 1400. The height starts from the aspect ratio and
    // is then limited, so the expected value is whichever bound wins.
    void heroSize_data() {
        QTest::addColumn<double>("available");
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // 1400 cap, 21:9 → 600, limited by 320 (w ≥ 1100)
        QTest::newRow("wide desktop") << 1600.0 << QSizeF(1920, 1080) << false << 1400.0 << 320.0;
        // w 1068 (cap 1100), 21:9 → 457.7, limit c 380
        QTest::newRow("900 to 1200") << 1100.0 << QSizeF(1280, 800) << false << 1068.0 << 380.0;
        // w 688 (cap 720 at W < 900), 16:9 → 387, 0.62 × 500 = 310
        QTest::newRow("short window") << 720.0 << QSizeF(1000, 500) << false << 688.0 << 310.0;
        // compact, tall screen: 0.36 × 900 = 324; 16:9 of 468 = 263.25
        QTest::newRow("compact, tall") << 500.0 << QSizeF(500, 900) << true << 468.0 << 263.25;
        // tiny: 0.7 × 68 = 47.6 wins over the 120 floor
        QTest::newRow("tiny") << 100.0 << QSizeF(100, 900) << true << 68.0 << 47.6;
    }
    void heroSize() {
        QFETCH(double, available);
        QFETCH(QSizeF, screen);
        QFETCH(bool, compact);
        QFETCH(double, width);
        QFETCH(double, height);
        const HeroCardSize s = HeroCardSize::forWidth(available, screen);
        QCOMPARE(s.compact, compact);
        QCOMPARE(s.width, width);
        // The heights are products of fractions such as 0.7 × 68, so they are compared within a
        // hundredth of a pixel, and the message prints the height that was computed.
        QVERIFY2(qAbs(s.height - height) < 0.01, qPrintable(QString::number(s.height)));
    }

    // The band's share of the height left beside the footer, for every kind of top band, layout
    // and footer: media : text.
    void mediaShares_data() {
        // Media and text are weights, not percentages of the card. A footer takes its part from
        // the text alone, 14 in the wide layout and 26 in the compact one, so the band's share of
        // what remains rises: 58 / (58 + 42) = 0.58 without a footer, 58 / (58 + 28) ≈ 0.67 with
        // one.
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("footer");
        QTest::addColumn<double>("media");
        QTest::addColumn<double>("text");
        QTest::newRow("picture, wide") << true << false << false << 58.0 << 42.0;
        QTest::newRow("picture, wide, with footer") << true << false << true << 58.0 << 28.0;
        QTest::newRow("picture, compact") << true << true << false << 38.0 << 62.0;
        QTest::newRow("picture, compact, with footer") << true << true << true << 38.0 << 36.0;
        QTest::newRow("no picture, wide") << false << false << false << 24.0 << 76.0;
        QTest::newRow("no picture, wide, with footer") << false << false << true << 24.0 << 62.0;
        QTest::newRow("no picture, compact") << false << true << false << 18.0 << 82.0;
        QTest::newRow("no picture, compact, with footer") << false << true << true << 18.0 << 56.0;
    }
    void mediaShares() {
        QFETCH(bool, picture);
        QFETCH(bool, compact);
        QFETCH(bool, footer);
        QFETCH(double, media);
        QFETCH(double, text);
        QCOMPARE(HeroCardSize::mediaShareOf(picture, compact, footer), media / (media + text));
    }

    // A signature is the trimmed pearl cut to its first 64 UTF-16 units. Trimming comes first, so
    // stray spaces neither use up units nor make the same pearl look new.
    void pearlSignature_data() {
        QTest::addColumn<QString>("pearl");
        QTest::addColumn<QString>("signature");
        const QString sixtyFour(64, QLatin1Char('a'));
        QTest::newRow("trimmed") << "  Pearl of the day \n" << "Pearl of the day";
        QTest::newRow("exactly 64") << sixtyFour << sixtyFour;
        // The last row fills the limit exactly: 62 letters and one two-unit character make 64, so
        // the pair stays whole and both trailing letters go. Counting characters instead would let
        // one of them through.
        QTest::newRow("65 loses one") << sixtyFour + QStringLiteral("b") << sixtyFour;
        // A character outside the basic plane counts as two units.
        QTest::newRow("surrogates") << QString(62, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9F\x92\xA1") + QStringLiteral("zz")
                                    << QString(62, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9F\x92\xA1");
    }
    void pearlSignature() {
        QFETCH(QString, pearl);
        QFETCH(QString, signature);
        QCOMPARE(home_card_rules::pearlSignature(pearl), signature);
    }

    void pearlReplies() {
        QCOMPARE(HomeCardsApi::pearlFromReply(json_kit::parse(QByteArray(R"({"data":{"pearl":" A "}})"))).value_or(QString()), QStringLiteral("A"));
        // Here data is a number, not an object, so the reader falls back to the top-level pearl
        // instead of giving up on the reply.
        QCOMPARE(HomeCardsApi::pearlFromReply(json_kit::parse(QByteArray(R"({"pearl":"B","data":3})"))).value_or(QString()), QStringLiteral("B"));
        // Blank text and a number both mean no pearl, so a caller never gets an empty one to show.
        QVERIFY(!HomeCardsApi::pearlFromReply(json_kit::parse(QByteArray(R"({"pearl":"   "})"))));
        QVERIFY(!HomeCardsApi::pearlFromReply(json_kit::parse(QByteArray(R"({"pearl":7})"))));
    }

    // Hours and minutes come from dividing by 60: 125 gives 2 and 5. A zero part is left out, so
    // 120 is "2h", except that zero or less reads "0m".
    void studyTime_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0m";
        QTest::newRow("negative") << -3 << "0m";
        QTest::newRow("59") << 59 << "59m";
        QTest::newRow("60") << 60 << "1h";
        QTest::newRow("61") << 61 << "1h 1m";
        QTest::newRow("120") << 120 << "2h";
        QTest::newRow("125") << 125 << "2h 5m";
    }
    void studyTime() {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(home_card_rules::formatStudyTime(minutes), text);
    }

    // Both columns are QVariant so that an invalid one can stand for "absent", which differs from
    // a valid empty string on the way in. Unlike the hero's colours there is no fallback here: a
    // refused text gives no colour at all.
    void serverCardColours_data() {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<QVariant>("argb");
        QTest::newRow("hash") << QVariant(QStringLiteral("#1E88E5")) << QVariant(0xFF1E88E5u);
        QTest::newRow("bare") << QVariant(QStringLiteral(" 1E88E5 ")) << QVariant(0xFF1E88E5u);
        QTest::newRow("alpha") << QVariant(QStringLiteral("801E88E5")) << QVariant(0x801E88E5u);
        // QColor itself would read both "#FFF" and "red", so these two rows keep the rule stricter
        // than Qt's own parser.
        QTest::newRow("short") << QVariant(QStringLiteral("#FFF")) << QVariant();
        QTest::newRow("word") << QVariant(QStringLiteral("red")) << QVariant();
        QTest::newRow("empty") << QVariant(QStringLiteral("")) << QVariant();
        QTest::newRow("absent") << QVariant() << QVariant();
    }
    void serverCardColours() {
        QFETCH(QVariant, text);
        QFETCH(QVariant, argb);
        const std::optional<QString> in = text.isValid() ? std::optional<QString>(text.toString()) : std::nullopt;
        const std::optional<QColor> c = home_card_rules::serverCardColor(in);
        QCOMPARE(c.has_value(), argb.isValid());
        if (c) QCOMPARE(c->rgba(), argb.toUInt());
    }

    // Kind and target show what was parsed, allowed shows whether it may run. Parsing does not
    // judge: a refused route or link keeps its kind and target, and only the checks afterwards
    // turn it down. Prefixes and route names are case-sensitive.
    void callToAction_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<CardAction::Kind>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("dismiss") << "dismiss" << CardAction::Kind::dismiss << "" << true;
        QTest::newRow("padded dismiss") << "  dismiss " << CardAction::Kind::dismiss << "" << true;
        QTest::newRow("navigate, padded") << "  navigate: testcategory  " << CardAction::Kind::navigate << "testcategory" << true;
        QTest::newRow("navigate in capitals") << "NAVIGATE:testcategory" << CardAction::Kind::none << "" << false;
        QTest::newRow("navigate alone") << "navigate:" << CardAction::Kind::navigate << "" << false;
        QTest::newRow("unknown route") << "navigate:quizscreen" << CardAction::Kind::navigate << "quizscreen" << false;
        QTest::newRow("known: home") << "navigate:home" << CardAction::Kind::navigate << "home" << true;
        QTest::newRow("known: dashboard") << "navigate:dashboard" << CardAction::Kind::navigate << "dashboard" << true;
        QTest::newRow("known: notescategory") << "navigate:notescategory" << CardAction::Kind::navigate << "notescategory" << true;
        QTest::newRow("known: videolectures") << "navigate:videolectures" << CardAction::Kind::navigate << "videolectures" << true;
        QTest::newRow("known: notificationcenter") << "navigate:notificationcenter" << CardAction::Kind::navigate << "notificationcenter" << true;
        QTest::newRow("route name in capitals") << "navigate:Home" << CardAction::Kind::navigate << "Home" << false;
        QTest::newRow("web link") << "url: https://example.org/a " << CardAction::Kind::url << "https://example.org/a" << true;
        // Only the first prefix is taken off, so the link keeps its own scheme and colon:
        // "url:mailto:…" leaves "mailto:…".
        QTest::newRow("mail") << "url:mailto:help@example.org" << CardAction::Kind::url << "mailto:help@example.org" << true;
        QTest::newRow("phone") << "url:tel:+911234" << CardAction::Kind::url << "tel:+911234" << true;
        QTest::newRow("blank link") << "url:   " << CardAction::Kind::url << "" << false;
        QTest::newRow("file link") << "url:file:///etc/passwd" << CardAction::Kind::url << "file:///etc/passwd" << false;
        QTest::newRow("script link") << "url:javascript:alert(1)" << CardAction::Kind::url << "javascript:alert(1)" << false;
        QTest::newRow("own scheme") << "url:smb://host/share" << CardAction::Kind::url << "smb://host/share" << false;
        QTest::newRow("prefix not at start") << "go navigate:home" << CardAction::Kind::none << "" << false;
        QTest::newRow("empty") << "" << CardAction::Kind::none << "" << false;
    }
    void callToAction() {
        QFETCH(QString, action);
        QFETCH(CardAction::Kind, kind);
        QFETCH(QString, target);
        QFETCH(bool, allowed);
        const CardAction a = CardAction::parse(action);
        QCOMPARE(a.kind, kind);
        QCOMPARE(a.target, target);
        // Dismiss needs no target check. Navigate and url are each decided by their own rule, and
        // none matches no branch, so it stays refused.
        bool ok = a.kind == CardAction::Kind::dismiss;
        if (a.kind == CardAction::Kind::navigate) ok = home_card_rules::isKnownCardRoute(a.target);
        if (a.kind == CardAction::Kind::url) ok = home_card_rules::isSafeCardLink(a.target);
        QCOMPARE(ok, allowed);
    }
};

// The class is declared in a source file, so the .moc include has to follow it here for the code
// that Q_OBJECT needs to be built in.
REGISTER_TEST(HomeCardRulesTest);
#include "home_card_rules_test.moc"
