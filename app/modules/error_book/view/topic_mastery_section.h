#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/modules/error_book/store/error_book_models.h"

class ErrorBookService;
class QVBoxLayout;

// For each topic, how many of its errors the student has fixed, with a drill per topic that
// still has active errors. Five rows show in the section; "All N topics" opens every row in a
// sheet whose drills behave the same. Loads once, when first shown; shows nothing without rows.
class TopicMasterySection : public QWidget {
    Q_OBJECT
public:
    using DrillCallback = std::function<void(QList<CustomSetEntry>)>;
    static constexpr int kShownRows = 5;
    TopicMasterySection(ErrorBookService* service, DrillCallback onDrill, QWidget* parent = nullptr);

    const QList<TopicMasteryRow>& rows() const { return rows_; }
    bool loading() const { return loading_; }
    // The position of the row whose drill is being built; one at a time, the newest start wins.
    std::optional<int> building() const { return building_; }
    // What a tap on the row's "Drill" chip does (in the section or the sheet).
    void drill(int index);
    // The sheet of every row.
    void openFullList();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> runDrill(int index, TopicMasteryRow row);
    void render();
    void renderRowsInto(QVBoxLayout* column, QWidget* parent, int count);

    QPointer<ErrorBookService> service_;
    DrillCallback onDrill_;
    QVBoxLayout* column_;
    QPointer<QWidget> sheet_;
    QVBoxLayout* sheetColumn_ = nullptr;
    QList<TopicMasteryRow> rows_;
    bool loading_ = true;
    bool started_ = false;
    std::optional<int> building_;
};
