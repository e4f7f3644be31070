#pragma once
#include <QMap>
#include <QSet>
#include <QString>
#include <memory>

#include "engine/messenger.h"
#include "tests/support/temp_app_dirs.h"

namespace storage_testing {

// An in-memory credential store answering the secure-storage channel. `failing` makes every
// call answer an error; `failingDeletes` only the deletes of those keys.
struct FakeSecureStorage {
    QMap<QString, QString> entries;
    bool failing = false;
    QSet<QString> failingDeletes;
    int reads = 0;
    int writes = 0;
    void install(engine::Messenger& messenger);
};

// A clean world for one test: temporary app-support folder, fresh preferences, box store,
// hive key, token memory and app database, and a messenger with the fake credential store.
class StorageWorld {
public:
    StorageWorld();
    ~StorageWorld();
    QString appSupport() const { return dirs_.appSupport(); }
    FakeSecureStorage& secure() { return secure_; }
    engine::Messenger& messenger() { return *messenger_; }
    // Forgets everything held in memory, as a new process start would (files stay).
    void restartProcess();

private:
    testing_support::TempAppDirs dirs_;
    std::unique_ptr<engine::Messenger> messenger_;
    FakeSecureStorage secure_;
};

}  // namespace storage_testing
