#pragma once
#include <QObject>

#include "app/services/report_services/annotation_service.h"
#include "app/services/report_services/series_analytics_service.h"

// The report's per-attempt services of one app, reached as an app-wide store
// (`AppScope::of(widget)->get<ReportServices>()`), so that every card shares one memo.
// Everything remembered is dropped when the student signs out.
class ReportServices : public QObject {
    Q_OBJECT
public:
    explicit ReportServices(QObject* parent = nullptr) : QObject(parent) {}

    exam_notes::AnnotationService& notes() { return notes_; }
    series_analytics::SeriesAnalyticsService& series() { return series_; }

    // Forgets every remembered answer.
    void clearAll() {
        notes_.clearAll();
        series_.clearAll();
    }

private:
    exam_notes::AnnotationService notes_;
    series_analytics::SeriesAnalyticsService series_;
};
