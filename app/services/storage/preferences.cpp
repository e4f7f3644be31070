#include "app/services/storage/preferences.h"

#include <QFile>
#include <QSaveFile>

#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/storage/storage_log.h"

namespace {
constexpr auto kFileName = "preferences.json";
constexpr auto kTokenKey = "token";
constexpr auto kRefreshTokenKey = "refresh_token";

bool isTextList(const Json& v) {
    if (!v.is_array()) return false;
    for (const Json& item : v)
        if (!item.is_string()) return false;
    return true;
}
}  // namespace

Preferences& Preferences::instance() {
    static Preferences* prefs = new Preferences();
    return *prefs;
}

Preferences::Preferences() = default;

bool Preferences::isSecretKey(const QString& key) {
    return key == QLatin1String(kTokenKey) || key == QLatin1String(kRefreshTokenKey);
}

void Preferences::open(const QString& path) {
    path_ = path;
    load();
}

void Preferences::ensureLoaded() const {
    if (loaded_) return;
    auto* self = const_cast<Preferences*>(this);
    if (self->path_.isEmpty()) self->path_ = AppSupportFolder::filePath(QString::fromLatin1(kFileName));
    self->load();
}

void Preferences::load() {
    loaded_ = true;
    values_ = Json::object();
    QFile file(path_);
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcStorage).noquote() << "[Preferences] cannot read" << path_ << ":" << file.errorString();
        return;
    }
    const Json parsed = json_kit::parse(file.readAll());
    file.close();
    if (parsed.is_discarded() || !parsed.is_object()) {
        // Keep the damaged file for a later look instead of overwriting it with the next save.
        const QString copy = path_ + QStringLiteral(".corrupt");
        QFile::remove(copy);
        QFile::copy(path_, copy);
        qCDebug(lcStorage).noquote() << "[Preferences] unreadable file set aside as" << copy << "; starting empty";
        return;
    }
    values_ = parsed;
}

const Json* Preferences::find(const QString& key) const {
    ensureLoaded();
    const auto it = values_.find(json_kit::toStd(key));
    return it == values_.end() ? nullptr : &*it;
}

std::optional<bool> Preferences::getBool(const QString& key) const {
    const Json* v = find(key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::optional<qint64> Preferences::getInt(const QString& key) const {
    const Json* v = find(key);
    if (!v || !v->is_number_integer()) return std::nullopt;
    return v->get<qint64>();
}

std::optional<double> Preferences::getDouble(const QString& key) const {
    const Json* v = find(key);
    if (!v || !v->is_number_float()) return std::nullopt;
    return v->get<double>();
}

std::optional<QString> Preferences::getString(const QString& key) const {
    if (isSecretKey(key)) return SecureTokenStore::instance().cachedSecret(key);
    const Json* v = find(key);
    if (!v || !v->is_string()) return std::nullopt;
    return json_kit::toQString(v->get<std::string>());
}

std::optional<QStringList> Preferences::getStringList(const QString& key) const {
    if (isSecretKey(key)) return std::nullopt;
    const Json* v = find(key);
    if (!v || !isTextList(*v)) return std::nullopt;
    QStringList list;
    for (const Json& item : *v) list.append(json_kit::toQString(item.get<std::string>()));
    return list;
}

bool Preferences::setBool(const QString& key, bool value) { return put(key, Json(value)); }
bool Preferences::setInt(const QString& key, qint64 value) { return put(key, Json(static_cast<std::int64_t>(value))); }
bool Preferences::setDouble(const QString& key, double value) { return put(key, Json(value)); }

bool Preferences::setString(const QString& key, const QString& value) {
    if (isSecretKey(key)) {
        SecureTokenStore::instance().setSecretPreference(key, value);
        return true;
    }
    return put(key, Json(json_kit::toStd(value)));
}

bool Preferences::setStringList(const QString& key, const QStringList& value) {
    Json list = Json::array();
    for (const QString& item : value) list.push_back(json_kit::toStd(item));
    return put(key, std::move(list));
}

std::optional<Json> Preferences::value(const QString& key) const {
    if (isSecretKey(key)) return std::nullopt;
    const Json* v = find(key);
    return v ? std::optional<Json>(*v) : std::nullopt;
}

bool Preferences::setValue(const QString& key, Json value) { return put(key, std::move(value)); }

bool Preferences::put(const QString& key, Json value) {
    if (isSecretKey(key)) {
        // Only a text secret is meaningful; anything else would put a secret in the file.
        qCDebug(lcStorage).noquote() << "[Preferences] refusing a non-text value for a secret key";
        return false;
    }
    ensureLoaded();
    const std::string k = json_kit::toStd(key);
    const auto it = values_.find(k);
    if (it != values_.end() && *it == value && it->type() == value.type()) return true;
    values_[k] = std::move(value);
    const bool saved = save();
    emit changed(key);
    return saved;
}

bool Preferences::contains(const QString& key) const {
    if (isSecretKey(key)) return SecureTokenStore::instance().cachedSecret(key).has_value();
    return find(key) != nullptr;
}

bool Preferences::remove(const QString& key) {
    if (isSecretKey(key)) {
        SecureTokenStore::instance().removeSecretPreference(key);
        return dropLegacySecret(key);
    }
    ensureLoaded();
    if (values_.erase(json_kit::toStd(key)) == 0) return true;
    const bool saved = save();
    emit changed(key);
    return saved;
}

bool Preferences::clear() {
    ensureLoaded();
    const QStringList before = keys();
    for (const char* secret : {kTokenKey, kRefreshTokenKey})
        SecureTokenStore::instance().removeSecretPreference(QString::fromLatin1(secret));
    values_ = Json::object();
    const bool saved = save();
    for (const QString& key : before) emit changed(key);
    return saved;
}

QStringList Preferences::keys() const {
    ensureLoaded();
    QStringList list;
    for (auto it = values_.begin(); it != values_.end(); ++it) {
        const QString key = json_kit::toQString(it.key());
        if (!isSecretKey(key)) list.append(key);
    }
    for (const char* secret : {kTokenKey, kRefreshTokenKey}) {
        const QString key = QString::fromLatin1(secret);
        if (contains(key)) list.append(key);
    }
    return list;
}

std::optional<QString> Preferences::legacySecret(const QString& key) const {
    if (!isSecretKey(key)) return std::nullopt;
    const Json* v = find(key);
    if (!v || !v->is_string()) return std::nullopt;
    return json_kit::toQString(v->get<std::string>());
}

bool Preferences::dropLegacySecret(const QString& key) {
    if (!isSecretKey(key)) return false;
    ensureLoaded();
    if (values_.erase(json_kit::toStd(key)) == 0) return true;
    return save();
}

bool Preferences::save() {
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        qCDebug(lcStorage).noquote() << "[Preferences] cannot write" << path_ << ":" << file.errorString();
        return false;
    }
    const std::string text = values_.dump(2);
    file.write(text.data(), static_cast<qint64>(text.size()));
    if (!file.commit()) {
        qCDebug(lcStorage).noquote() << "[Preferences] write failed for" << path_ << ":" << file.errorString();
        return false;
    }
    return true;
}
