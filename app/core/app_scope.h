#pragma once
#include "app/core/app_export.h"
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <typeindex>




// The app-wide stores every screen can reach, created lazily on first lookup and kept for the
// scope's life. The root builds one scope; a route with its own store builds a child scope that
// shadows the parent's store of that type; tests build their own with fakes.
//
// Stores register by type: `AppScope::registerDefault<HomeStore>("HomeStore", factory)` once at
// start (the features do it for the stores they build), then `scope->get<HomeStore>()`.
class APP_EXPORT AppScope : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QObject*(AppScope&)>;

    // A scope that starts with the default registrations; `parent` is searched for types this
    // scope lacks.
    explicit AppScope(AppScope* parentScope = nullptr, QObject* owner = nullptr);
    ~AppScope() override;

    // The scope that `context` lives under (nearest marked widget or object up the tree).
    static AppScope* of(const QObject* context);
    // Marks `widget` (and everything below it) as living under `scope`.
    static void attach(QObject* widget, AppScope* scope);

    // The names of the eighteen app-wide stores, in the order the root provides them.
    static QStringList appWideStoreNames();

    // Registers a store type for every scope created afterwards (by its feature, at start).
    template <typename T>
    static void registerDefault(const QString& name, std::function<T*(AppScope&)> factory) {
        insertDefault(std::type_index(typeid(T)), name, [factory](AppScope& s) -> QObject* { return factory(s); });
    }
    // The first lookup of a store registered under `name` runs `load` first (once): a module
    // loaded on first use replaces a default another module registered (the new default holds
    // for root scopes that have not created that store yet).
    static void registerDefaultLoader(const QString& name, std::function<void()> load);
    // Registers (or replaces) a store type in this scope only (own stores, tests).
    template <typename T>
    void provide(const QString& name, std::function<T*(AppScope&)> factory) {
        insertOwn(std::type_index(typeid(T)), name, [factory](AppScope& s) -> QObject* { return factory(s); });
    }
    // The store of type T, created on first lookup; null when no scope up the chain has it.
    template <typename T>
    T* get() {
        return static_cast<T*>(lookup(std::type_index(typeid(T))));
    }
    // The store of type T in the scope `context` lives under; null when there is none.
    template <typename T>
    static T* find(const QObject* context) {
        AppScope* scope = of(context);
        return scope ? scope->get<T>() : nullptr;
    }
    // Whether a store of the given name is registered here or above.
    bool isRegistered(const QString& name) const;

    // Puts an existing object (owned elsewhere, or by this scope when it has no parent) in this
    // scope as the instance of T.
    template <typename T>
    void provideInstance(const QString& name, T* instance) {
        insertInstance(std::type_index(typeid(T)), name, instance);
    }

    static void clearDefaultsForTests();

signals:
    // Theme, skin or text scale changed: widgets that read tokens refresh.
    void appearanceChanged();

private:
    struct Registration {
        QString name;
        Factory factory;
        bool fromDefaults = false;  // copied from the defaults (not provided to this scope)
    };
    static QHash<std::type_index, Registration>& defaults();
    // The templates above only name the type: the tables are worked on here, out of line, so a
    // unit that registers or provides a store does not compile the tables' code again.
    static void insertDefault(std::type_index type, const QString& name, Factory factory);
    void insertOwn(std::type_index type, const QString& name, Factory factory);
    void insertInstance(std::type_index type, const QString& name, QObject* instance);
    static QHash<QString, std::function<void()>>& defaultLoaders();
    // This root scope's registration of `type`, brought up to date with the defaults: a module
    // loaded after the scope was made registers its stores there.
    const Registration* rootRegistration(std::type_index type);
    QObject* lookup(std::type_index type);

    QPointer<AppScope> parentScope_;
    QHash<std::type_index, Registration> own_;
    QHash<std::type_index, QPointer<QObject>> instances_;
};
