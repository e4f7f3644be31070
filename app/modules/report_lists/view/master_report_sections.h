#pragma once
// The folding analysis sections of one mock attempt's analysis page: the merit table, the topic
// chooser, the answer breakdown ("ZorOzezava"), guesses, answer changes and the two spotlights.
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/merit_list_model.h"
#include "app/models/report_by_category_model.h"
#include "app/models/report_by_topic_name_model.h"
#include "app/models/report_srength_model.h"

class HoverTapArea;

namespace master_report_sections {

// What the sections read of the page.
struct SectionsInput {
    std::optional<ReportByCategoryModel> report;
    QList<MeritListModel> merit;
    QList<ReportByTopicNameModel> topics;
    QString chosenTopic;
    QList<ReportSrengthModel> strength;
    // The "Correct" and "Incorrect" counts hand the attempt to its solutions with this filter.
    std::function<void(const QString& filter)> openSolutions;
    std::function<void(const QString& topic)> chooseTopic;
};

QWidget* meritTable(const SectionsInput& in, QWidget* parent);
QWidget* topicInsights(const SectionsInput& in, QWidget* parent);
QWidget* zorOzezava(const SectionsInput& in, QWidget* parent);
QWidget* guessAnalytics(const SectionsInput& in, QWidget* parent);
QWidget* answerEvolve(const SectionsInput& in, QWidget* parent);
// "Strength Spotlight" (strong) or "Weakness Watch": the topic names as a bulleted list.
QWidget* topicList(const SectionsInput& in, bool strong, QWidget* parent);

// The text an empty spotlight shows.
QString noContentText();

}  // namespace master_report_sections

// One folding section: a rounded, bordered card whose header row (the bold title and an accent
// chevron) opens and closes the content. Built closed.
class MasterSectionCard : public QWidget {
    Q_OBJECT
public:
    MasterSectionCard(const QString& title, QWidget* content, QWidget* parent = nullptr);
    bool expanded() const { return expanded_; }
    QString title() const { return title_; }
    void toggle();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void apply();

    QString title_;
    QWidget* content_;
    HoverTapArea* header_;
    bool expanded_ = false;
};
