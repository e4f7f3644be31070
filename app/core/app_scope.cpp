#include "app/core/app_scope.h"

#include <QVariant>


namespace {
constexpr const char* kScopeProperty = "appScope";
}

QHash<std::type_index, AppScope::Registration>& AppScope::defaults() {
    static QHash<std::type_index, Registration> registry;
    return registry;
}

QHash<QString, std::function<void()>>& AppScope::defaultLoaders() {
    static QHash<QString, std::function<void()>> loaders;
    return loaders;
}

void AppScope::insertDefault(std::type_index type, const QString& name, Factory factory) {
    defaults().insert(type, Registration{name, std::move(factory), true});
}

void AppScope::insertOwn(std::type_index type, const QString& name, Factory factory) {
    own_.insert(type, Registration{name, std::move(factory)});
    instances_.remove(type);
}

void AppScope::insertInstance(std::type_index type, const QString& name, QObject* instance) {
    own_.insert(type, Registration{name, [](AppScope&) -> QObject* { return nullptr; }});
    if (instance && !instance->parent()) instance->setParent(this);
    instances_.insert(type, instance);
}

void AppScope::registerDefaultLoader(const QString& name, std::function<void()> load) {
    defaultLoaders().insert(name, std::move(load));
}

void AppScope::clearDefaultsForTests() {
    defaults().clear();
    defaultLoaders().clear();
}

AppScope::AppScope(AppScope* parentScope, QObject* owner) : QObject(owner), parentScope_(parentScope) {
    if (!parentScope) own_ = defaults();
}

AppScope::~AppScope() {
    // Stores are children of the scope; they go with it.
}

AppScope* AppScope::of(const QObject* context) {
    for (const QObject* o = context; o; o = o->parent()) {
        const QVariant v = o->property(kScopeProperty);
        if (v.isValid()) return qobject_cast<AppScope*>(v.value<QObject*>());
    }
    return nullptr;
}

void AppScope::attach(QObject* widget, AppScope* scope) {
    if (!widget) return;
    widget->setProperty(kScopeProperty, QVariant::fromValue<QObject*>(scope));
    if (!scope) return;
    // A scope that goes before its widget (a window tearing down its children) leaves no
    // dangling entry: a page closing after it finds no scope instead of a deleted one.
    QObject::connect(scope, &QObject::destroyed, widget, [widget, scope] {
        if (widget->property(kScopeProperty).value<QObject*>() == scope) widget->setProperty(kScopeProperty, QVariant());
    });
}

QStringList AppScope::appWideStoreNames() {
    return {QStringLiteral("MeetingStore"),        QStringLiteral("InternetStore"),
            QStringLiteral("SignupStore"),         QStringLiteral("LoginStore"),
            QStringLiteral("SubscriptionStore"),   QStringLiteral("VideoCategoryStore"),
            QStringLiteral("TestCategoryStore"),   QStringLiteral("CustomTestCategoryStore"),
            QStringLiteral("NotesCategoryStore"),  QStringLiteral("ReportsCategoryStore"),
            QStringLiteral("BookMarkStore"),       QStringLiteral("HomeStore"),
            QStringLiteral("ExamStore"),           QStringLiteral("NewSubscriptionStore"),
            QStringLiteral("OrderedBookStore"),    QStringLiteral("SectionExamStore"),
            QStringLiteral("BookmarkNewStore"),    QStringLiteral("DuzeriStore")};
}

bool AppScope::isRegistered(const QString& name) const {
    for (const Registration& r : own_) {
        if (r.name == name) return true;
    }
    return parentScope_ && parentScope_->isRegistered(name);
}

const AppScope::Registration* AppScope::rootRegistration(std::type_index type) {
    const auto it = own_.constFind(type);
    if (it != own_.constEnd() && !it->fromDefaults) return &*it;
    const QString name = it != own_.constEnd() ? it->name : defaults().value(type).name;
    if (!name.isEmpty()) {
        // Taken out before it runs: a load that fails is not retried at every lookup.
        if (const std::function<void()> load = defaultLoaders().take(name)) load();
    }
    const auto def = defaults().constFind(type);
    if (def != defaults().constEnd()) return &*own_.insert(type, *def);
    const auto kept = own_.constFind(type);
    return kept != own_.constEnd() ? &*kept : nullptr;
}

QObject* AppScope::lookup(std::type_index type) {
    if (QObject* existing = instances_.value(type).data()) return existing;
    const Registration* registration = nullptr;
    if (parentScope_) {
        const auto it = own_.constFind(type);
        if (it == own_.constEnd()) return parentScope_->lookup(type);
        registration = &*it;
    } else {
        registration = rootRegistration(type);
        if (!registration) return nullptr;
    }
    // A copy: the factory may look up other stores, which can grow this scope's table.
    const Factory factory = registration->factory;
    QObject* store = factory(*this);
    if (store) {
        if (!store->parent()) store->setParent(this);
        instances_.insert(type, store);
    }
    return store;
}
