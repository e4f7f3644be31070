#include "app/core/app_scope.h"

#include <QVariant>


namespace {
constexpr const char* kScopeProperty = "appScope";
}

QHash<std::type_index, AppScope::Registration>& AppScope::defaults() {
    static QHash<std::type_index, Registration> registry;
    return registry;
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
    if (widget) widget->setProperty(kScopeProperty, QVariant::fromValue<QObject*>(scope));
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

QObject* AppScope::lookup(std::type_index type) {
    if (QObject* existing = instances_.value(type).data()) return existing;
    const auto it = own_.constFind(type);
    if (it == own_.constEnd()) return parentScope_ ? parentScope_->lookup(type) : nullptr;
    QObject* store = it->factory(*this);
    if (store) {
        if (!store->parent()) store->setParent(this);
        instances_.insert(type, store);
    }
    return store;
}
