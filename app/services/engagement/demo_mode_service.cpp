/*
 * Loads the demo's sample questions and decides, from two stamps in the preferences, whether the
 * demo is offered. The first load reads and checks the JSON file and keeps the result; later loads
 * copy that result until the path changes. Once the launch stamp is stored it is no longer a first
 * launch, so shouldShowDemo has to be asked before stampFirstLaunchIfNeeded is called.
 */
#include "app/services/engagement/demo_mode_service.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

#include "app/helpers/clock.h"
#include "app/services/engagement/engagement_log.h"
#include "app/services/storage/preferences.h"

DemoModeService& DemoModeService::instance() {
    static DemoModeService service;
    return service;
}

void DemoModeService::setSamplePath(const QString& path) {
    path_ = path;
    set_.reset();
}

QCoro::Task<DemoSampleSet> DemoModeService::loadSampleSet() {
    if (set_) {
        // A copy, so the kept set is never handed out (and moved from) itself.
        DemoSampleSet kept = *set_;
        co_return kept;
    }
    DemoSampleSet set;
    QFile file(path_);
    try {
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
        // Assigned only when the whole text was accepted; a throw here or on opening leaves the
        // default, empty set.
        set = readSampleSet(file.readAll());
    } catch (const std::exception& e) {
        qCDebug(lcEngagement).noquote() << QStringLiteral("DemoMode.loadSampleSet failed: ") + QString::fromUtf8(e.what());
    }
    // Kept after a failure too: a filled optional means the file was tried, so a bad file is not
    // read again until setSamplePath resets it.
    set_ = set;
    co_return set;
}

// Only plain text, numbers and lists are read here, so Qt's JSON reader is enough. A file whose
// parts have the wrong shape is refused whole: the landing screen then shows no samples rather
// than half a set.
DemoSampleSet DemoModeService::readSampleSet(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) throw std::runtime_error(error.errorString().toStdString());
    DemoSampleSet set;
    if (!doc.isObject()) return set;
    const QVariantMap map = doc.object().toVariantMap();
    // A missing key gives an invalid QVariant and passes as empty, while a JSON null is a valid
    // QVariant of another type and is refused below.
    const QVariant mcqs = map.value(QStringLiteral("mcqs"));
    const QVariant miniMock = map.value(QStringLiteral("mini_mock"));
    if (mcqs.isValid() && mcqs.typeId() != QMetaType::QVariantList) throw std::runtime_error("\"mcqs\" is not a list");
    if (miniMock.isValid() && miniMock.typeId() != QMetaType::QVariantMap) throw std::runtime_error("\"mini_mock\" is not an object");
    // Items that are not objects are skipped one by one: a list of two objects and a number yields
    // two questions.
    for (const QVariant& item : mcqs.toList())
        if (item.typeId() == QMetaType::QVariantMap) set.mcqs.append(item);
    set.miniMock = miniMock.toMap();
    return set;
}

QCoro::Task<void> DemoModeService::markDemoCompleted() {
    // The exception is held in the task and reaches the caller when it awaits the result.
    if (!Preferences::instance().setString(QStringLiteral("demo.completed_at"), Clock::now().toString(Qt::ISODateWithMs)))
        throw std::runtime_error("demo stamp not written");
    co_return;
}

bool DemoModeService::isFirstLaunch() const { return !Preferences::instance().contains(QStringLiteral("demo.first_launch_at")); }

bool DemoModeService::hasCompletedDemo() const { return Preferences::instance().contains(QStringLiteral("demo.completed_at")); }

bool DemoModeService::shouldShowDemo(bool isOffline) const { return isOffline && isFirstLaunch() && !hasCompletedDemo(); }

void DemoModeService::stampFirstLaunchIfNeeded() {
    Preferences& p = Preferences::instance();
    if (!p.contains(QStringLiteral("demo.first_launch_at")))
        p.setString(QStringLiteral("demo.first_launch_at"), Clock::now().toString(Qt::ISODateWithMs));
}
