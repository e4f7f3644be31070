/*
 * Checks the lecture card by building it from small hand-made models and reading its child widgets
 * by object name. One test runs a table of lecture states and compares the texts shown; the other
 * lays the card out at 240 pixels and checks label weight and pill positions. The lookup helpers
 * skip hidden widgets, so a hidden part and an absent one count as the same.
 */
#include <QFont>
#include <QTest>
#include <QWidget>

#include "app/models/video_topic_model.h"
#include "app/modules/video_catalogue/view/video_topic_card.h"
#include "app/modules/video_catalogue/view/video_view_parts.h"
#include "app/widgets/kit_text.h"
#include "tests/support/test_registry.h"

namespace {

// An empty optional leaves the field unset, which is a different input from false. Duration is in
// seconds, while the paused position is text.
VideoTopicModel topicCardLecture(std::optional<bool> completed, std::optional<bool> notStart, std::optional<QString> paused,
                                 std::optional<qint64> duration) {
    VideoTopicModel v;
    v.title = QStringLiteral("Acute coronary syndromes: from the first ECG to the cath lab");
    v.isCompleted = completed;
    v.notStart = notStart;
    v.pausedTime = paused;
    v.duration = duration;
    return v;
}

QString topicCardText(QWidget* card, const QString& name) {
    for (QWidget* w : card->findChildren<QWidget*>(name))
        if (w->isVisibleTo(card)) {
            if (auto* t = qobject_cast<KitText*>(w)) return t->text();
            // A widget that is not a KitText is read through its accessible name, so the card must
            // keep that name equal to the label.
            return w->accessibleName();
        }
    // Nothing visible gives an empty string, which is what the table's "" entries expect.
    return {};
}

bool topicCardHas(QWidget* card, const QString& name) {
    for (QWidget* w : card->findChildren<QWidget*>(name))
        if (w->isVisibleTo(card)) return true;
    return false;
}

}  // namespace

// Lets the model travel through the test table; it has to stand at global scope, ahead of
// addColumn and QFETCH.
Q_DECLARE_METATYPE(VideoTopicModel)

class VideoTopicCardTest : public QObject {
    Q_OBJECT

private slots:
    // A lecture's state picks the status pill, then either the time left (started, not done,
    // with a length) or its plain length, and the resume line only for a paused position.
    void cardReadsTheLecturesState_data() {
        QTest::addColumn<VideoTopicModel>("lecture");
        QTest::addColumn<QString>("status");
        // Only the presence of this pill is checked, not its text.
        QTest::addColumn<bool>("timeLeft");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("resume");
        // 425 seconds is 7 × 60 + 5, hence "7:05". With no flags set the lecture counts as not
        // started.
        QTest::newRow("not started, 7:05 long") << topicCardLecture(std::nullopt, std::nullopt, std::nullopt, 425) << "Not started" << false
                                                << "7:05" << "";
        // The position wins over notStart being true. 65 seconds reads "1:05", and 3725 is 1 hour,
        // 2 minutes and 5 seconds, with the seconds dropped from "1h 02m".
        QTest::newRow("paused at 1:05 of 1h 02m") << topicCardLecture(false, true, QStringLiteral("65"), 3725) << "In progress" << true << ""
                                                  << "Resume from 1:05 · 1h 02m total";
        QTest::newRow("begun, no position") << topicCardLecture(false, false, std::nullopt, 600) << "In progress" << true << "" << "";
        // Completion wins over the position: 300 seconds in, there is still no resume line, and
        // the plain length returns.
        QTest::newRow("completed with a position") << topicCardLecture(true, false, QStringLiteral("300"), 600) << "Completed" << false
                                                   << "10:00" << "";
        // A length of zero removes both the time left and the length pill, and the resume line
        // loses its total.
        QTest::newRow("paused, no length") << topicCardLecture(false, true, QStringLiteral("90"), 0) << "In progress" << false << ""
                                           << "Resume from 1:30";
        // "12.5" does not count as a position, so notStart decides the status and no resume line
        // appears.
        QTest::newRow("position not a number") << topicCardLecture(false, true, QStringLiteral("12.5"), 600) << "Not started" << false
                                               << "10:00" << "";
    }
    void cardReadsTheLecturesState() {
        QFETCH(VideoTopicModel, lecture);
        QFETCH(QString, status);
        QFETCH(bool, timeLeft);
        QFETCH(QString, duration);
        QFETCH(QString, resume);
        QWidget host;
        // The card is a child of the host on the stack and is freed with it at the end of each
        // row.
        QWidget* card = video_topic_views::card({lecture}, {}, {}, &host);
        QCOMPARE(topicCardText(card, QStringLiteral("statusPill")), status);
        QCOMPARE(topicCardHas(card, QStringLiteral("timeLeftPill")), timeLeft);
        QCOMPARE(topicCardText(card, QStringLiteral("durationPill")), duration);
        QCOMPARE(topicCardText(card, QStringLiteral("resumeFrom")), resume);
    }

    // The status and length pills carry bold labels, and on a narrow card they wrap onto a
    // second line instead of running past its edge.
    void cardPillsAreBoldAndWrap() {
        QWidget host;
        host.resize(240, 400);
        // A paused lecture with a length is used because it shows both the status and the time
        // left pill.
        QWidget* card = video_topic_views::card({topicCardLecture(false, true, QStringLiteral("65"), 3725)}, {}, {}, &host);
        // heightForWidth() is not positive for a widget whose height does not depend on its width,
        // so the size hint is the fallback.
        card->setGeometry(0, 0, 240, card->heightForWidth(240) > 0 ? card->heightForWidth(240) : card->sizeHint().height());
        host.show();
        // Positions are read only after the window is up, when the layout has placed the pills.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QWidget* row = card->findChild<QWidget*>(QStringLiteral("lecturePills"));
        QVERIFY(row);
        QWidget* status = card->findChild<QWidget*>(QStringLiteral("statusPill"));
        QWidget* left = card->findChild<QWidget*>(QStringLiteral("timeLeftPill"));
        QVERIFY(status && left);
        auto* label = status->findChild<KitText*>(QStringLiteral("pillText"));
        QVERIFY(label);
        QCOMPARE(label->textStyle().font.weight(), QFont::Bold);
        // The card keeps its width: the time left goes under the status, both inside the card.
        QCOMPARE(card->width(), 240);
        QVERIFY2(left->y() > status->y(), qPrintable(QStringLiteral("status at %1, time left at %2").arg(status->y()).arg(left->y())));
        for (QWidget* pill : {status, left}) {
            // A pill's own position is relative to its parent, so it is mapped into the card
            // before the bounds are compared.
            const QRect inCard(pill->mapTo(card, QPoint(0, 0)), pill->size());
            QVERIFY2(card->rect().contains(inCard), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(inCard.x()).arg(inCard.y()).arg(inCard.width()).arg(inCard.height())));
        }
    }
};

REGISTER_TEST(VideoTopicCardTest);
#include "video_topic_card_test.moc"
