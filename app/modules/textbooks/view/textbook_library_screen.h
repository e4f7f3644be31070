#pragma once
#include <QCoroTask>
#include <QVariantMap>
#include <QWidget>
#include <optional>

#include "app/models/json_kit.h"

class QVBoxLayout;

// The textbook library: one card per book the platform offers the student; a card opens the
// book's chapter list. Route arguments {"textbookCode", "chapter", "bookPage" or "page"} open
// that book (and chapter, at that page) once the list has loaded, at most once per screen.
class TextbookLibraryScreen : public QWidget {
    Q_OBJECT
public:
    explicit TextbookLibraryScreen(QVariantMap arguments = {}, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    const std::optional<QString>& error() const { return error_; }
    const QList<Json>& textbooks() const { return textbooks_; }
    // The header line ("4 textbooks in your library"), empty outside the list state.
    QString headerText() const;
    // (Re)loads the list: on open, pull to refresh and "Try again".
    QCoro::Task<void> load();

signals:
    // The view changed (loading, error, empty or list).
    void stateChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void addCard(const Json& textbook, int index);
    // Opens the book's chapter list over this page.
    void open(const Json& textbook, std::optional<int> chapter, std::optional<int> bookPage);
    void maybeHandleDeepLink();
    void offerTour();

    QVariantMap arguments_;
    bool loading_ = true;
    std::optional<QString> error_;
    QList<Json> textbooks_;
    std::optional<int> total_;
    bool deepLinkHandled_ = false;
    bool started_ = false;
    QVBoxLayout* column_ = nullptr;
};
