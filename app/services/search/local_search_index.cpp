/*
 * Finds cached MCQs and downloads by word, without a connection, through two maps: token to item
 * ids, and item id to the hit shown. Starting up loads both maps from the saved text or, when that
 * is unusable, fills them from the two source boxes; after that, a change in a source box leads to
 * one delayed full rebuild, which saves the maps again. A search splits the query with the
 * tokeniser used for indexing and reads the maps alone, so until initialize has run it finds
 * nothing. Storage errors caught on the way are logged, and the index carries on with what it has
 * in memory.
 */
#include "app/services/search/local_search_index.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <algorithm>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "app/services/storage/account_data_registry.h"
#include "app/services/storage/box_store.h"

Q_LOGGING_CATEGORY(lcLocalSearch, "pelskora.search.local")

namespace {
// Dropped from indexed texts and queries alike, since both pass through tokenise. A word added
// here stops matching in new queries at once, but stays in a restored index until the next
// rebuild.
const QSet<QString>& localSearchStopWords() {
    static const QSet<QString> words{
        "a", "an", "the", "and", "or", "but", "if", "then", "else", "for", "of", "to", "in", "on", "at", "by",
        "from", "with", "is", "are", "was", "were", "be", "been", "being", "do", "does", "did", "has", "have", "had", "not",
        "no", "yes", "this", "that", "these", "those", "it", "its", "as", "so", "we", "you", "he", "she", "they", "i",
        "me", "my", "our", "us", "them", "his", "her", "their", "which", "what", "when", "where", "why", "how", "who", "whom",
        "whose", "about", "into", "over", "under", "up", "down", "out", "off", "than", "also", "can", "will", "would", "could",
        "should"};
    return words;
}

// Breaks ties between equal scores, lower first: "mcq" is 0, "notes" 1, "mock" 2, "flashcard" 3. A
// type outside the list gets 100 and so sorts after these.
int localSearchTypeRank(const QString& type) {
    static const QStringList order{"mcq", "notes", "mock", "flashcard"};
    const qsizetype i = order.indexOf(type);
    return i < 0 ? 100 : int(i);
}

// Null becomes an empty string, which the callers treat as missing; a number or other non-text
// value is turned into text, so an id stored as 42 still works as a key.
QString localSearchText(const Json& j, const char* key) {
    const Json& v = json_kit::valueAt(j, key);
    if (v.is_null()) return {};
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : json_kit::textForm(v);
}

// A stored number that is neither null nor a number makes the entry unreadable, as a reader
// error would.
void localSearchExpectNumber(const Json& j, const char* key) {
    const Json& v = json_kit::valueAt(j, key);
    if (!v.is_null() && !v.is_number()) throw json_kit::ModelReadError(key, "number", json_kit::kindName(v));
}

// The saved form of a hit, read back by restore; the key names must stay the same in both. Extras
// are written as text, and left out altogether when there are none.
Json localSearchHitJson(const local_search::Hit& h) {
    Json out{{"type", h.type.toStdString()}, {"id", h.id.toStdString()}, {"title", h.title.toStdString()}, {"excerpt", h.excerpt.toStdString()}};
    if (!h.extras.isEmpty()) {
        Json extras = Json::object();
        for (auto it = h.extras.begin(); it != h.extras.end(); ++it) extras[it.key().toStdString()] = it.value().toString().toStdString();
        out["extras"] = extras;
    }
    return out;
}
}  // namespace

// "The ECG of STEMI, type 2" gives "ecg", "stemi", "type": "the" and "of" are stop words and "2"
// is too short. Letters outside a-z separate words, so "café" gives "caf".
QStringList local_search::tokenise(const QString& text) {
    static const QRegularExpression split(QStringLiteral("[^a-z0-9]+"));
    QStringList out;
    if (text.isEmpty()) return out;
    // Lower-casing has to come before the split, because the pattern counts capitals as
    // separators.
    for (const QString& piece : text.toLower().split(split, Qt::SkipEmptyParts))
        if (piece.size() >= 2 && !localSearchStopWords().contains(piece)) out.append(piece);
    return out;
}

LocalSearchIndex::LocalSearchIndex(BoxStore* boxes, QObject* parent) : QObject(parent), boxes_(boxes) {
    // The index copies the student's MCQs and downloads: gone at sign-out.
    AccountData data;
    data.store = QStringLiteral("local search index");
    data.clearedBoxes = {QString::fromLatin1(kBoxName)};
    AccountDataRegistry::declare(data);
}

BoxStore& LocalSearchIndex::boxes() const { return boxes_ ? *boxes_ : BoxStore::instance(); }

// The flag is set before the work, so a second call never attaches the watchers twice. If the box
// can't be opened, the index still works in memory, as restore and persist both accept a box that
// isn't there.
void LocalSearchIndex::initialize() {
    if (started_) return;
    started_ = true;
    try {
        boxes().openBox(QString::fromLatin1(kBoxName));
    } catch (const std::exception& e) {
        qCWarning(lcLocalSearch).noquote() << QStringLiteral("[LocalSearchIndex] openBox failed: ") + QString::fromUtf8(e.what());
    }
    // A restored index is taken as saved, without comparing it with the source boxes; the next
    // change in either of them brings it up to date.
    if (!restore()) rebuildNow();
    attachWatcher(QStringLiteral("mcq_cache"));
    attachWatcher(QStringLiteral("downloads"));
}

// Follows the source boxes, never the index's own box: persist writes there at the end of each
// rebuild, and watching it would make every rebuild start another.
void LocalSearchIndex::attachWatcher(const QString& boxName) {
    // A box that is not open now gets no watcher; the index follows the boxes the app opened.
    if (Box* box = boxes().box(boxName)) connect(box, &Box::changed, this, &LocalSearchIndex::scheduleRebuild);
}

// Each change takes a new number and starts its own timer, and a timer acts only if its number is
// still the latest. Changes at 0, 200 and 400 ms start three timers; those ending at 500 and 700
// ms find a newer number and leave, and the one at 900 ms rebuilds.
void LocalSearchIndex::scheduleRebuild() {
    const quint64 generation = ++debounce_;
    Clock::singleShot(kRebuildDebounceMs, this, [this, generation] {
        if (generation != debounce_ || rebuilding_) return;
        rebuilding_ = true;
        rebuildNow();
        rebuilding_ = false;
    });
}

// Hits are keyed by id alone, without the type, so a later hit with the same id replaces the
// earlier one. The ids of a token form a set, so a word repeated in a text counts once.
void LocalSearchIndex::addHit(const local_search::Hit& hit, const QStringList& texts) {
    hits_.insert(hit.id, hit);
    for (const QString& text : texts)
        for (const QString& token : local_search::tokenise(text)) index_[token].insert(hit.id);
}

// Starts from empty maps instead of patching them, so that items removed from a box disappear from
// the index too. MCQs go in before downloads, which decides who wins when both use the same id.
void LocalSearchIndex::rebuildNow() {
    ++rebuilds_;
    index_.clear();
    hits_.clear();
    if (Box* mcqs = boxes().box(QStringLiteral("mcq_cache"))) {
        // Each box has its own try: an entry that throws ends the pass over this box, the hits
        // added before it stay, and the downloads are still read.
        try {
            for (const auto& [key, value] : mcqs->entries()) {
                if (!value.is_object()) continue;
                // The number itself isn't used; the check just rejects a value of the wrong kind.
                localSearchExpectNumber(value, "cached_at_ms");
                const QString id = localSearchText(value, "question_id");
                const QString stem = localSearchText(value, "stem");
                if (id.isEmpty() || stem.isEmpty()) continue;
                local_search::Hit hit;
                hit.type = QStringLiteral("mcq");
                hit.id = id;
                // The ellipsis is one character: a stem of 130 characters gives a title of 81 and
                // an excerpt of 118, while one of exactly 80 is kept whole in both.
                hit.title = stem.size() <= 80 ? stem : stem.left(80) + QChar(0x2026);
                const QString trimmed = stem.trimmed();
                hit.excerpt = trimmed.size() > 120 ? trimmed.left(117) + QChar(0x2026) : trimmed;
                // The full stem is indexed, not the shortened title, and the subcategory and topic
                // with it, so an MCQ is found by words its title doesn't show.
                QStringList texts{stem};
                for (const char* extra : {"subcategory", "topic"})
                    if (!json_kit::valueAt(value, extra).is_null()) {
                        hit.extras.insert(QString::fromLatin1(extra), localSearchText(value, extra));
                        texts << localSearchText(value, extra);
                    }
                addHit(hit, texts);
            }
        } catch (const std::exception& e) {
            qCWarning(lcLocalSearch).noquote() << QStringLiteral("[LocalSearchIndex] index mcqCache failed: ") + QString::fromUtf8(e.what());
        }
    }
    if (Box* downloads = boxes().box(QStringLiteral("downloads"))) {
        try {
            for (const auto& [key, value] : downloads->entries()) {
                if (!value.is_object()) continue;
                localSearchExpectNumber(value, "file_size_bytes");
                localSearchExpectNumber(value, "downloaded_at_ms");
                const QString id = localSearchText(value, "content_id");
                const QString title = localSearchText(value, "title").trimmed();
                if (id.isEmpty() || title.isEmpty()) continue;
                const QString contentType = localSearchText(value, "content_type");
                local_search::Hit hit;
                // Topic downloads count as "mcq" for the type filter and the ranking; the stored
                // content type stays readable in the extras.
                hit.type = contentType == QLatin1String("mcq_topic") ? QStringLiteral("mcq") : contentType;
                hit.id = id;
                hit.title = title;
                hit.excerpt = title;
                hit.extras.insert(QStringLiteral("content_type"), contentType);
                addHit(hit, {title});
            }
        } catch (const std::exception& e) {
            qCWarning(lcLocalSearch).noquote() << QStringLiteral("[LocalSearchIndex] index downloads failed: ") + QString::fromUtf8(e.what());
        }
    }
    persist();
}

// Saves both maps as one text, so a reader never meets hits of one rebuild with tokens of another.
// A failure is logged and leaves the maps in memory as they are.
void LocalSearchIndex::persist() {
    Box* box = boxes().box(QString::fromLatin1(kBoxName));
    if (!box) return;
    try {
        Json hits = Json::object();
        for (auto it = hits_.begin(); it != hits_.end(); ++it) hits[it.key().toStdString()] = localSearchHitJson(it.value());
        Json index = Json::object();
        for (auto it = index_.begin(); it != index_.end(); ++it) {
            Json ids = Json::array();
            for (const QString& id : it.value()) ids.push_back(id.toStdString());
            index[it.key().toStdString()] = ids;
        }
        // restore accepts version 1 alone, so a change to this layout needs a new number in both
        // places; older saved texts then lead to a rebuild.
        box->put(QStringLiteral("blob"), Json(Json{{"version", 1}, {"hits", hits}, {"index", index}}.dump()));
    } catch (const std::exception& e) {
        qCWarning(lcLocalSearch).noquote() << QStringLiteral("[LocalSearchIndex] persist failed: ") + QString::fromUtf8(e.what());
    }
}

// False tells initialize to rebuild. The maps may be half filled when an exception ends the
// reading, which does no harm because rebuildNow clears them first.
bool LocalSearchIndex::restore() {
    Box* box = boxes().box(QString::fromLatin1(kBoxName));
    if (!box) return false;
    try {
        const std::optional<Json> blob = box->get(QStringLiteral("blob"));
        if (!blob || !blob->is_string() || blob->get<std::string>().empty()) return false;
        const Json saved = json_kit::parse(blob->get<std::string>());
        if (!saved.is_object() || json_kit::valueAt(saved, "version") != Json(1)) return false;
        const Json& hits = json_kit::valueAt(saved, "hits");
        const Json& index = json_kit::valueAt(saved, "index");
        if (!hits.is_object() || !index.is_object()) return false;
        hits_.clear();
        index_.clear();
        for (auto it = hits.begin(); it != hits.end(); ++it) {
            if (!it.value().is_object()) continue;
            local_search::Hit h;
            h.type = localSearchText(it.value(), "type");
            h.id = localSearchText(it.value(), "id");
            h.title = localSearchText(it.value(), "title");
            h.excerpt = localSearchText(it.value(), "excerpt");
            const Json& extras = json_kit::valueAt(it.value(), "extras");
            if (extras.is_object())
                for (auto e = extras.begin(); e != extras.end(); ++e) h.extras.insert(QString::fromStdString(e.key()), json_kit::textForm(e.value()));
            hits_.insert(QString::fromStdString(it.key()), h);
        }
        for (auto it = index.begin(); it != index.end(); ++it) {
            if (!it.value().is_array()) continue;
            QSet<QString>& ids = index_[QString::fromStdString(it.key())];
            for (const Json& id : it.value()) ids.insert(id.is_string() ? QString::fromStdString(id.get<std::string>()) : json_kit::textForm(id));
        }
        // An index saved while the boxes were empty counts as not restored, so the next start
        // looks at the boxes again.
        return !hits_.isEmpty();
    } catch (const std::exception& e) {
        qCWarning(lcLocalSearch).noquote() << QStringLiteral("[LocalSearchIndex] restore failed: ") + QString::fromUtf8(e.what());
        return false;
    }
}

// An item scores one point for each query token it matches. For "heart failure", an item with
// "heart" and "failures" scores 2 and one with just "hearts" scores 1. A token typed twice counts
// twice, as tokenise keeps repeats.
QList<local_search::Hit> LocalSearchIndex::search(const QString& query, const std::optional<QStringList>& types) const {
    const QStringList tokens = local_search::tokenise(query);
    if (tokens.isEmpty()) return {};
    QHash<QString, int> score;
    for (const QString& token : tokens) {
        // A copy, so uniting the prefix matches into it leaves the index unchanged; being a set,
        // it gives an item one point even if several of its words start with the token.
        QSet<QString> matched = index_.value(token);
        // Two-letter tokens match whole words only: "mi" doesn't find "mitral", but "mit" does.
        // The prefix pass walks every token of the index.
        if (token.size() >= 3)
            for (auto it = index_.begin(); it != index_.end(); ++it)
                if (it.key().startsWith(token)) matched.unite(it.value());
        for (const QString& id : matched) score[id] += 1;
    }
    struct Ranked {
        local_search::Hit hit;
        int score;
    };
    QList<Ranked> ranked;
    for (auto it = score.begin(); it != score.end(); ++it) {
        const auto hit = hits_.find(it.key());
        // A restored token list can name an id that has no hit; it is passed over.
        if (hit == hits_.end()) continue;
        // Filtering before the cut to kMaxHits keeps better-scored items of other types from using
        // up the places. A list that is given but empty lets nothing through.
        if (types && !types->contains(hit->type)) continue;
        ranked.append({*hit, it.value()});
    }
    // Items equal in both score and type rank come in no fixed order.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.score != b.score) return a.score > b.score;
        return localSearchTypeRank(a.hit.type) < localSearchTypeRank(b.hit.type);
    });
    QList<local_search::Hit> out;
    for (const Ranked& r : ranked.mid(0, kMaxHits)) out.append(r.hit);
    return out;
}
