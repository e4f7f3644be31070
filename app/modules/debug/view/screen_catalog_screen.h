#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/helpers/screen_registry.h"
#include "app/core/route_types.h"

class QVBoxLayout;
class QHBoxLayout;
class KitTextField;
class ScreenCatalogService;
enum class CatalogSyncState;

// The QA screen catalogue: every route of the screen registry with its names, deep link, class
// and file; search, category filter, copying, and the admin's edits. The content shows only to
// an admin account; the server refuses the writes of any other account on its own.
class APP_EXPORT ScreenCatalogScreen : public QWidget {
    Q_OBJECT
public:
    explicit ScreenCatalogScreen(ScreenCatalogService* service = nullptr, QWidget* parent = nullptr);
    static PageRoutePtr route(const RouteSettings& settings);

    enum class View { checking, denied, allowed };
    View view() const { return view_; }
    QList<EnrichedScreenEntry> entries() const { return entries_; }
    QList<EnrichedScreenEntry> filtered() const;
    QStringList categories() const;
    void setQuery(const QString& query);
    void selectCategory(const std::optional<QString>& category);
    std::optional<QString> selectedCategory() const { return category_; }
    KitTextField* searchField() const { return search_; }
    // Opens the editor for the entry and saves what it returns.
    QCoro::Task<void> openEditor(EnrichedScreenEntry entry);
    // Copies a value and says so ("Route copied").
    void copyValue(const QString& label, const QString& value);

    // The entries shown by the list (route names), for tests.
    QStringList shownRoutes() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> checkAccess();
    QCoro::Task<void> load();
    QCoro::Task<void> resync();
    void buildDenied();
    void buildAllowed();
    void rebuildStrip();
    void rebuildList();
    void refreshBanner();

    ScreenCatalogService* service_;
    View view_ = View::checking;
    bool started_ = false;
    bool loading_ = true;
    QList<EnrichedScreenEntry> entries_;
    QString query_;
    std::optional<QString> category_;
    QVBoxLayout* root_;
    QWidget* body_ = nullptr;
    KitTextField* search_ = nullptr;
    QWidget* strip_ = nullptr;
    QHBoxLayout* stripRow_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QWidget* banner_ = nullptr;
    QStringList shown_;
};
