#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <exception>

#include "app/models/model_readers.h"
#include "tests/app/models/json_mutator.h"
#include "tests/app/models/model_fixtures.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"

namespace {

// Every fixture of this folder, decoded: the real shapes the mutations start from.
QList<Json> allFixtures() {
    QList<Json> out;
    const QDir dir(build_paths::source(QStringLiteral("tests/app/models/fixtures")));
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        const Json j = model_fixtures::load(name);
        out.append(j);
        if (j.is_array())
            for (const Json& element : j) out.append(element);
    }
    return out;
}

// Feeds one value to every reader; returns a description of the first reader that failed in any
// way other than ModelReadError, or an empty text.
QString readEverywhere(const Json& value) {
    for (const ModelReader& reader : modelReaders()) {
        try {
            reader.read(value);
        } catch (const json_kit::ModelReadError&) {
        } catch (const std::exception& e) {
            return QStringLiteral("%1 threw %2").arg(reader.name, e.what());
        }
    }
    return {};
}

}  // namespace

// Mutated replies never crash, hang or throw anything but ModelReadError out of a reader.
class ModelReadersRobustnessTest : public QObject {
    Q_OBJECT
private slots:
    void everyFixtureReadsOrFailsCleanly() {
        for (const Json& fixture : allFixtures()) {
            const QString failure = readEverywhere(fixture);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
        QVERIFY(modelReaders().size() > 10);
    }

    void mutatedFixturesReadOrFailCleanly() {
        const QList<Json> fixtures = allFixtures();
        QVERIFY(!fixtures.isEmpty());
        JsonMutator mutator(20240305);
        QElapsedTimer clock;
        clock.start();
        // At least kMinimum mutations per fixture, more until kSoftMs; never past kHardMs, so a
        // loaded CI machine still finishes in bounded time.
        constexpr int kMinimum = 40;
        constexpr qint64 kSoftMs = 3000;
        constexpr qint64 kHardMs = 20000;
        int rounds = 0;
        for (; rounds < kMinimum || clock.elapsed() < kSoftMs; ++rounds) {
            if (clock.elapsed() > kHardMs) break;
            for (const Json& fixture : fixtures) {
                const Json mutated = mutator.mutate(fixture);
                const QString failure = readEverywhere(mutated);
                QVERIFY2(failure.isEmpty(), qPrintable(failure + " on " + QString::fromStdString(
                                                           mutated.dump(-1, ' ', false, Json::error_handler_t::replace).substr(0, 400))));
            }
        }
        qInfo("%d mutated values through %zu readers in %lld ms", rounds * static_cast<int>(fixtures.size()),
              modelReaders().size(), clock.elapsed());
        QVERIFY(rounds * fixtures.size() >= 1000);
    }

    // Copying a value recurses per level, so decoding stops short of depths that would crash.
    void deepNestingIsDropped_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("inner");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("at the limit") << json_kit::kMaxNestingDepth << "1" << true;
        QTest::newRow("over the limit") << json_kit::kMaxNestingDepth + 1 << "1" << false;
        QTest::newRow("far over") << 200000 << "1" << false;
        QTest::newRow("brackets in a string") << 3 << "\"[[[[{{{{\\\"[[[\"" << true;
    }
    void deepNestingIsDropped() {
        QFETCH(int, depth);
        QFETCH(QString, inner);
        QFETCH(bool, decodes);
        std::string text = "{\"solution_enrichment\":";
        for (int i = 1; i < depth; ++i) text += i % 2 ? "{\"k\":" : "[";
        text += inner.toStdString();
        for (int i = depth - 1; i >= 1; --i) text += i % 2 ? "}" : "]";
        text += "}";
        QCOMPARE(!json_kit::parse(text).is_discarded(), decodes);
        fuzzModelReaders(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }

    void mutatedBytesDecodeOrAreDropped() {
        JsonMutator mutator(7);
        int decoded = 0;
        int total = 0;
        for (const Json& fixture : allFixtures()) {
            for (int i = 0; i < 30; ++i, ++total) {
                const std::string bytes = mutator.mutateBytes(fixture);
                try {
                    fuzzModelReaders(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
                } catch (const std::exception& e) {
                    QFAIL(e.what());
                }
                decoded += json_kit::parse(bytes).is_discarded() ? 0 : 1;
            }
        }
        QVERIFY(total >= 1000);
        QVERIFY(decoded > 0);
    }
};
REGISTER_TEST(ModelReadersRobustnessTest);

#include "model_readers_robustness_test.moc"
