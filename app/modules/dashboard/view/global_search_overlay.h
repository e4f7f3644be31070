#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class HomeStore;
class KitText;
class KitTextField;
class QTimer;
class QVBoxLayout;

// The global search page (Ctrl+K, the home's search bar, "globalSearch"): a top bar with Back
// and the title "Search", a query field that has the focus as soon as the page shows, and the
// catalogue's matching tests, mocks, videos and notes below it, searched a moment after the
// student stops typing (or at once on Enter). `preFilter` narrows it to one kind ("mcq", "mock",
// "video", "notes"); `initialQuery` starts it with a query.
class GlobalSearchOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 300;

    explicit GlobalSearchOverlay(QString preFilter = {}, QString initialQuery = {}, QWidget* parent = nullptr);

    KitTextField* field() const { return field_; }
    // The titles of the results shown, in order.
    QStringList resultTitles() const;
    // The line above the results ("Type to search …", "Searching…", "No results for …", "3 results").
    QString statusText() const;
    // The catalogue type the search asks for ("" for everything) for a pre-filter.
    static QString typeFor(const QString& preFilter);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    HomeStore* store() const;
    void search();
    QCoro::Task<void> runSearch(QString query);
    void showResults();
    void setStatus(const QString& text);

    QString type_;
    KitTextField* field_ = nullptr;
    KitText* status_ = nullptr;
    QVBoxLayout* results_ = nullptr;
    QTimer* debounce_ = nullptr;
    QString asked_;
    int generation_ = 0;
    bool focused_ = false;
};
