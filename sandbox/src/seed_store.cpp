/*
 * Reads a folder of JSON files into documents kept by file name and fills in the markers in their
 * texts. load() starts from nothing each time, so the setters have to be called again after it.
 * Once a marker is replaced it is gone, so a later call with another value finds nothing to
 * change.
 */
#include "sandbox/src/seed_store.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace sandbox {

QStringList SeedStore::load(const QString& dir) {
    QStringList failed;
    docs_.clear();
    const QFileInfoList files = QDir(dir).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly)) {
            failed << info.fileName();
            continue;
        }
        const QByteArray text = file.readAll();
        // The flags make a syntax error return a discarded value instead of throwing, and let
        // comments in the file pass.
        Json doc = Json::parse(text.constData(), text.constData() + text.size(), nullptr, false, true);
        if (doc.is_discarded()) {
            std::fprintf(stderr, "[seed] %s is not valid JSON; skipped\n", qPrintable(info.fileName()));
            failed << info.fileName();
            continue;
        }
        docs_[info.completeBaseName().toStdString()] = std::move(doc);
    }
    return failed;
}

void SeedStore::setOrigin(const QString& origin) {
    const std::string o = origin.toStdString();
    for (auto& [name, doc] : docs_) substitute(doc, "{{origin}}", o);
}

void SeedStore::setExamYear(int year) {
    const std::string y = std::to_string(year);
    for (auto& [name, doc] : docs_) substitute(doc, "{{exam_year}}", y);
}

void SeedStore::substitute(Json& value, const std::string& marker, const std::string& replacement) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        bool changed = false;
        // The search goes on after the inserted text, so a replacement that holds the marker
        // cannot loop for ever.
        for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + replacement.size())) {
            text.replace(at, marker.size(), replacement);
            changed = true;
        }
        if (changed) value = text;
        return;
    }
    // Only values are visited; object keys keep their text.
    if (value.is_structured())
        for (auto& item : value) substitute(item, marker, replacement);
}

const Json& SeedStore::get(const std::string& name) const {
    static const Json null;
    const auto it = docs_.find(name);
    return it == docs_.end() ? null : it->second;
}

QStringList SeedStore::names() const {
    QStringList out;
    for (const auto& [name, doc] : docs_) out << QString::fromStdString(name);
    return out;
}

}  // namespace sandbox
