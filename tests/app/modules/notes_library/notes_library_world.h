#pragma once
#include <QList>
#include <QPair>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/helpers/clock.h"
#include "engine/messenger.h"
#include "tests/support/temp_storage.h"

namespace testing_support {
class SandboxApiRoot;
}
class AppScope;
class Navigator;
class NotesCategoryStore;
class SrsService;

namespace notes_library_testing {

// A window for the notes screens against the sandbox: a navigator that builds the notes screens
// for their route names and a blank page for any other (every push is recorded with its
// arguments), an app scope with the notes store and a spaced-review client, a connectivity
// report the test sets, drawn light or dark. Signed in as the demo student on the real clock.
class NotesWorld {
public:
    NotesWorld(testing_support::SandboxApiRoot& sandbox, bool dark = false);
    ~NotesWorld();

    NotesCategoryStore& store() { return *store_; }
    SrsService& srs() { return *srs_; }
    QWidget* window() const { return window_.get(); }
    Navigator* navigator() const { return navigator_; }
    bool signedIn() const { return !token_.isEmpty(); }
    QString token() const { return token_; }
    // Shows `page` as the first page of the window.
    void showPage(QWidget* page);
    // The visible widget of type T with this object name, or null.
    template <typename T = QWidget>
    T* find(const QString& name) const {
        for (T* w : window_->findChildren<T*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    // The top page of the navigator when it is a T.
    template <typename T>
    T* top() const {
        for (T* w : window_->findChildren<T*>())
            if (w->isVisible()) return w;
        return nullptr;
    }
    QList<QPair<QString, QVariantMap>> opened;
    QVariant connectivity = QStringList{QStringLiteral("wifi")};
    // Saves the window as build/screenshots/notes_library/<name>.png.
    bool shot(const QString& name);

private:
    testing_support::TempStorage dirs_;
    std::unique_ptr<engine::Messenger> messenger_;
    std::unique_ptr<QWidget> window_;
    AppScope* scope_ = nullptr;
    Navigator* navigator_ = nullptr;
    NotesCategoryStore* store_ = nullptr;
    SrsService* srs_ = nullptr;
    QString token_;
};

}  // namespace notes_library_testing
