// Fuzz target of the annotation files: the input is the outbox file of unsaved annotation edits
// as found on disk, and, read as JSON, one stored bundle. Reading and editing must never throw,
// an edit must always land, and a file that could not be read must be kept aside whole.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "app/models/json_kit.h"
#include "app/services/annotations/annotation_outbox.h"
#include "app/services/annotations/solution_annotation_bundle.h"
#include "bench/fuzz/fuzz_check.h"

using namespace solution_annotation;

namespace {

const QTemporaryDir& fuzzFolder() {
    static const QTemporaryDir dir;
    return dir;
}

void readBundle(const QByteArray& bytes) {
    const Json json = json_kit::parse(bytes);
    if (json.is_discarded()) return;
    try {
        const AnnotationBundle bundle = AnnotationBundle::fromJson(json);
        // What was read writes back and reads again as the same marks.
        const AnnotationBundle again = AnnotationBundle::fromJson(bundle.toJson());
        fuzzCheck(again.highlights == bundle.highlights && again.stickyNotes == bundle.stickyNotes, "a bundle changes on its way back");
    } catch (const json_kit::ModelReadError&) {
        // A refused bundle is an answer, not a failure.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    readBundle(bytes);

    const QDir dir(fuzzFolder().path());
    for (const QString& name : dir.entryList(QDir::Files)) QFile::remove(dir.filePath(name));
    const QString path = dir.filePath(QString::fromLatin1(AnnotationOutbox::kFileName));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(bytes);
    }
    AnnotationOutbox outbox(path);
    outbox.pending(QStringLiteral("u1"));
    outbox.legacyMigrated(QStringLiteral("u1"), QStringLiteral("b|q|s"));
    AnnotationBundle edit;
    edit.highlights = {HighlightAnnotation{std::nullopt, 1, 5, QStringLiteral("yellow"), std::nullopt}};
    edit.highlightsDirty = true;
    outbox.put(QStringLiteral("u1"), QStringLiteral("b|q|s"), edit);
    const auto pending = outbox.pending(QStringLiteral("u1"));
    fuzzCheck(pending.contains(QStringLiteral("b|q|s")) && pending.value(QStringLiteral("b|q|s")).highlights == edit.highlights,
              "an edit did not land");
    const QStringList aside = dir.entryList({QStringLiteral("*.unreadable-*")}, QDir::Files);
    if (!aside.isEmpty()) {
        QFile kept(dir.filePath(aside.first()));
        fuzzCheck(kept.open(QIODevice::ReadOnly) && kept.readAll() == bytes, "an unreadable file was not kept whole");
    }
    outbox.markLegacyMigrated(QStringLiteral("u1"), QStringLiteral("b|q|s"));
    fuzzCheck(outbox.legacyMigrated(QStringLiteral("u1"), QStringLiteral("b|q|s")), "a migration mark did not land");
    outbox.remove(QStringLiteral("u1"), QStringLiteral("b|q|s"));
    fuzzCheck(!outbox.pending(QStringLiteral("u1")).contains(QStringLiteral("b|q|s")), "a removed edit stayed");
    return 0;
}
