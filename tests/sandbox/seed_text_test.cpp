#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"

namespace {

// The fields the question renderer draws: their text is escaped once, as the platform sends it.
// Every other seeded text (names, titles, labels) is shown as written and holds no entity.
bool isQuestionText(const QString& key) {
    static const QStringList keys{QStringLiteral("question_text"), QStringLiteral("answer_title"),
                                  QStringLiteral("explanation"), QStringLiteral("concise_explanation")};
    return keys.contains(key);
}

void collect(const QJsonValue& value, const QString& key, const QString& where, QStringList& faults) {
    static const QRegularExpression doubled(QStringLiteral("&amp;(?:[a-zA-Z]{2,6}|#[0-9]+|#x[0-9a-fA-F]+);"));
    static const QRegularExpression entity(QStringLiteral("&(?:[a-zA-Z]{2,6}|#[0-9]+|#x[0-9a-fA-F]+);"));
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) collect(it.value(), it.key(), where + QLatin1Char('.') + it.key(), faults);
    } else if (value.isArray()) {
        const QJsonArray a = value.toArray();
        for (qsizetype i = 0; i < a.size(); ++i) collect(a.at(i), key, where + QStringLiteral("[%1]").arg(i), faults);
    } else if (value.isString()) {
        const QString text = value.toString();
        // A colon, semicolon or comma straight before another mark ("indicates:.") is a slip.
        static const QRegularExpression stray(QStringLiteral("[:;,][.,;:]"));
        if (text.contains(stray)) faults << where + QStringLiteral(" stray punctuation: ") + text;
        if (text.contains(doubled)) faults << where + QStringLiteral(" escaped twice: ") + text;
        else if (!isQuestionText(key) && text.contains(entity)) faults << where + QStringLiteral(" shown as written: ") + text;
    }
}

}  // namespace

// The sandbox's seeded text reads as the platform's: question text escaped exactly once, so
// that the client's one decoding shows "<1.0 cm²", no entity in a text shown as written, and
// no stray punctuation.
class SeedTextTest : public QObject {
    Q_OBJECT
private slots:
    void seedTextIsEscapedOnceAndOnlyWhereRendered() {
        const QDir data(build_paths::source(QStringLiteral("sandbox/data")));
        const QStringList files = data.entryList({QStringLiteral("*.json")}, QDir::Files);
        QVERIFY(files.contains(QStringLiteral("questions.json")));
        QStringList faults;
        int escaped = 0;
        for (const QString& name : files) {
            QFile f(data.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray bytes = f.readAll();
            // A seed file may open with comment lines, which the sandbox skips as it loads it.
            while (bytes.startsWith("//")) bytes = bytes.mid(bytes.indexOf('\n') + 1);
            escaped += bytes.count("&lt;") + bytes.count("&gt;");
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
            QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(name + QLatin1Char(' ') + error.errorString()));
            collect(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), {}, name, faults);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The seed keeps escaped comparisons ("Valve area &lt;1.0 cm²"), which the client must decode.
        QVERIFY(escaped > 0);
    }

    // Every player and report draws a question's "question_image" beneath its stem, so a picture
    // the stem embeds as well would show twice: a seeded question holds each picture in one place.
    // A seeded student's date of birth is stored as the profile form writes it ("14/03/1994"),
    // so the profile shows one form before an edit and after it.
    void seededDatesOfBirthReadAsTheFormWritesThem() {
        QFile f(build_paths::source(QStringLiteral("sandbox/data/users.json")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        while (bytes.startsWith("//")) bytes = bytes.mid(bytes.indexOf('\n') + 1);
        const QJsonArray users = QJsonDocument::fromJson(bytes).object().value(QStringLiteral("users")).toArray();
        QVERIFY(!users.isEmpty());
        int dated = 0;
        for (const QJsonValue& user : users) {
            const QString born = user.toObject().value(QStringLiteral("date_of_birth")).toString();
            if (born.isEmpty()) continue;
            ++dated;
            QVERIFY2(QDate::fromString(born, QStringLiteral("dd/MM/yyyy")).isValid(), qPrintable(born));
        }
        QVERIFY(dated > 0);
    }

    void aQuestionsPictureIsSeededOnce() {
        QFile f(build_paths::source(QStringLiteral("sandbox/data/questions.json")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        while (bytes.startsWith("//")) bytes = bytes.mid(bytes.indexOf('\n') + 1);
        const QJsonArray questions = QJsonDocument::fromJson(bytes).object().value(QStringLiteral("questions")).toArray();
        QVERIFY(!questions.isEmpty());
        static const QRegularExpression img(QStringLiteral("<img[^>]*src=\"([^\"]*)\""));
        QStringList faults;
        int pictured = 0;
        for (const QJsonValue& v : questions) {
            const QJsonObject q = v.toObject();
            const QJsonArray images = q.value(QStringLiteral("question_image")).toArray();
            pictured += images.isEmpty() ? 0 : 1;
            for (auto m = img.globalMatch(q.value(QStringLiteral("question_text")).toString()); m.hasNext();)
                if (const QString src = m.next().captured(1); images.contains(QJsonValue(src)))
                    faults << q.value(QStringLiteral("_id")).toString() + QStringLiteral(": ") + src;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(pictured > 0);
    }
};

REGISTER_TEST(SeedTextTest);
#include "seed_text_test.moc"
