// Usage: bench_storage [rows per run]
// Sealed box writes against plain SQLite inserts of the same rows.
//
// Both sides write the same N JSON rows (key -> value) one statement per row in autocommit,
// into a WAL file with synchronous=NORMAL, through one prepared statement; the box side also
// serialises and seals each value (AES-256-GCM, fresh nonce). Goal: the sealed box keeps at
// least 50 % of the plain throughput. The last line is the ratio sealed / plain.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/services/storage/box.h"
#include "app/services/storage/box_cipher.h"
#include "app/services/storage/box_store.h"

namespace {
int gRows = 5000;  // rows per run (the first argument)
constexpr int kRounds = 3;

Json rowValue(int i) {
    return Json{{"id", "entry-" + std::to_string(i)},
                {"endpoint", "/practice-session/s" + std::to_string(i % 40) + "/save"},
                {"method", "POST"},
                {"payload_json", R"({"answers":[{"question_index":3,"selected_option":2,"is_correct":true}],"current_question_index":4})"},
                {"created_at_ms", 1700000000000LL + i},
                {"retry_count", 0},
                {"is_synced", false}};
}

double plainRun(const QString& path) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=NORMAL");
    db.exec("CREATE TABLE entries (key TEXT PRIMARY KEY, value BLOB NOT NULL)");
    SQLite::Statement insert(db, "INSERT OR REPLACE INTO entries(key, value) VALUES(?, ?)");
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < gRows; ++i) {
        const std::string value = rowValue(i).dump();
        insert.reset();
        insert.bind(1, "k" + std::to_string(i));
        insert.bind(2, value.data(), int(value.size()));
        insert.exec();
    }
    return gRows / (timer.nsecsElapsed() / 1e9);
}

double sealedRun(const QString& name, const QByteArray& key) {
    Box& box = BoxStore::instance().openBox(name, key);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < gRows; ++i) box.put(QString::fromLatin1("k%1").arg(i), rowValue(i));
    const double rate = gRows / (timer.nsecsElapsed() / 1e9);
    BoxStore::instance().closeBox(name);
    return rate;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1) gRows = std::max(1, std::atoi(argv[1]));
    QTemporaryDir dir;
    BoxStore::instance().setFolder(dir.path());
    const QByteArray key = BoxCipher::randomBytes(BoxCipher::kKeySize);
    double plainBest = 0;
    double sealedBest = 0;
    for (int round = 0; round < kRounds; ++round) {
        plainBest = std::max(plainBest, plainRun(dir.filePath(QStringLiteral("plain%1.db").arg(round))));
        sealedBest = std::max(sealedBest, sealedRun(QStringLiteral("sealed%1").arg(round), key));
    }
    const double ratio = sealedBest / plainBest;
    std::printf("rows per run:            %d (best of %d)\n", gRows, kRounds);
    std::printf("plain SQLite inserts:    %.0f rows/s\n", plainBest);
    std::printf("sealed box writes:       %.0f rows/s\n", sealedBest);
    std::printf("ratio sealed / plain:    %.2f (goal >= 0.50) %s\n", ratio, ratio >= 0.5 ? "OK" : "BELOW GOAL");
    return 0;
}
