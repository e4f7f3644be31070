#pragma once
#include <QWidget>
#include <functional>

#include "app/models/json_kit.h"

class QVBoxLayout;
class KitSpinner;

// "Faculty Picks": the modules the faculty curated for every student, loaded once when the
// section is first shown. A tapped pick goes back to the host; with nothing to show the section
// takes no room.
class FacultyPicksSection : public QWidget {
    Q_OBJECT
public:
    explicit FacultyPicksSection(std::function<void(const Json&)> onOpen, QWidget* parent = nullptr);
    int pickCount() const { return int(items_.size()); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply(std::optional<QList<Json>> items);
    std::function<void(const Json&)> onOpen_;
    QList<Json> items_;
    bool started_ = false;
    QVBoxLayout* column_ = nullptr;
    KitSpinner* spinner_ = nullptr;
};
