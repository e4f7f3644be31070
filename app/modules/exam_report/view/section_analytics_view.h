#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/services/report_services/section_analytics_service.h"

class ReportServices;
class QVBoxLayout;

// The "Sections" tab of a section-based mock: every section at a glance, a chip per section
// choosing the one to look into (its topics and time), and the sections compared by accuracy
// and by time per question. Loads once it is shown; a failed load offers a retry.
class SectionAnalyticsView : public QWidget {
    Q_OBJECT
public:
    // `services` is not owned.
    SectionAnalyticsView(QString userExamId, ReportServices* services, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    QString selectedId() const { return selectedId_; }
    void load();
    // Looks into another section (as its chip does); nothing is fetched.
    void select(const QString& sectionId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> run();
    void render();

    QString userExamId_;
    QPointer<ReportServices> services_;
    QVBoxLayout* column_;
    QWidget* body_ = nullptr;
    std::optional<section_analytics::SectionAnalyticsPayload> payload_;
    QString selectedId_;
    bool loading_ = false;
    bool started_ = false;
};
