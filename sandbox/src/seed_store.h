#pragma once
#include <QString>
#include <QStringList>
#include <map>
#include <string>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {

// The seed files of sandbox/data: one ordered JSON document per "<name>.json" (comments allowed).
// Text values may hold "{{origin}}", replaced by the server's own origin
// ("http://127.0.0.1:<port>") so seeded media and CDN links point back at this sandbox, and
// "{{exam_year}}", replaced by the year of the track's exam day, so an exam the catalogue and the
// profiles name ("NEET SS 2027") is the one the countdown and the coach count to.
class SeedStore {
public:
    // Loads every *.json of the folder; a file that does not parse is reported and skipped.
    // Returns the names of the files that failed.
    QStringList load(const QString& dir);
    void setOrigin(const QString& origin);
    void setExamYear(int year);

    bool has(const std::string& name) const { return docs_.count(name) != 0; }
    // The document, or null when there is no such file.
    const Json& get(const std::string& name) const;
    QStringList names() const;

private:
    static void substitute(Json& value, const std::string& marker, const std::string& replacement);
    std::map<std::string, Json> docs_;
};

}  // namespace sandbox
