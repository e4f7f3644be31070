#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>

#include "app/modules/error_book/store/custom_drill_scope.h"

class ErrorBookService;
class KitText;
class QSlider;
class QVBoxLayout;
namespace sheet_parts { class CtaButton; }

// "Custom drill": the scopes tree of the student's active errors (categories, subcategories,
// topics, papers) with a tick box and an unfold arrow on each row, a question count from 5 to 100
// and "Start custom drill", which asks the server for a shuffled set over the ticked scopes (the
// whole book when nothing is ticked). An empty answer keeps the sheet open and says so; a set
// goes to `onBuilt` and the sheet closes.
class CustomDrillSheet : public QWidget {
    Q_OBJECT
public:
    using Built = std::function<void(QList<CustomSetEntry>)>;
    CustomDrillSheet(ErrorBookService* service, Built onBuilt, QWidget* parent = nullptr);

    const CustomDrillSelection& selection() const { return selection_; }
    int count() const { return count_; }
    bool building() const { return building_; }
    // What a tick box does (tests tick without finding the row).
    void toggleSelected(CustomDrillSelection::Level level, const QString& id);
    void toggleExpanded(CustomDrillSelection::Level level, const QString& id);
    void setCount(int sliderValue);
    QCoro::Task<void> build();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void rebuildList();
    void refreshFooter();
    void addRows(const ErrorScopeTreeNode& node, CustomDrillSelection::Level level);

    QPointer<ErrorBookService> service_;
    Built onBuilt_;
    bool started_ = false;
    bool loading_ = true;
    bool building_ = false;
    int count_ = 20;
    ScopesTreeResult tree_;
    CustomDrillSelection selection_;
    std::array<QSet<QString>, 3> expanded_;
    QVBoxLayout* list_ = nullptr;
    KitText* countLine_ = nullptr;
    KitText* scopeLine_ = nullptr;
    QSlider* slider_ = nullptr;
    sheet_parts::CtaButton* start_ = nullptr;
};
