/*
 * Owns one instance of each report service and hands out references to them, so callers that reach
 * the same store work on the same memos. The registration code ties clearAll() to the sign-in,
 * which makes it the one place where remembered answers are dropped together.
 */
#pragma once
#include "app/core/app_export.h"
#include <QObject>

#include "app/services/report_services/ai_flashcards_service.h"
#include "app/services/report_services/ai_revision_sheet_service.h"
#include "app/services/report_services/annotation_service.h"
#include "app/services/report_services/cohort_insights_service.h"
#include "app/services/report_services/mock_comparison_service.h"
#include "app/services/report_services/question_flag_service.h"
#include "app/services/report_services/section_analytics_service.h"
#include "app/services/report_services/series_analytics_service.h"

// The report's per-attempt services of one app, reached as an app-wide store
// (`AppScope::of(widget)->get<ReportServices>()`), so that every card shares one memo.
// Everything remembered is dropped when the student signs out.
class APP_EXPORT ReportServices : public QObject {
    Q_OBJECT
public:
    explicit ReportServices(QObject* parent = nullptr) : QObject(parent) {}

    // The references point at members and are valid only while this object lives.
    exam_notes::AnnotationService& notes() { return notes_; }
    series_analytics::SeriesAnalyticsService& series() { return series_; }
    cohort_insights::CohortInsightsService& cohort() { return cohort_; }
    // Const is enough here, as sending a flag changes nothing in the service.
    const question_flags::QuestionFlagService& flags() const { return flags_; }
    mock_comparison::MockComparisonService& comparisons() { return comparisons_; }
    section_analytics::SectionAnalyticsService& sections() { return sections_; }
    ai_revision::AiRevisionSheetService& revisionSheets() { return revisionSheets_; }
    ai_flashcards::AiFlashcardsService& flashcards() { return flashcards_; }

    // Forgets every remembered answer.
    void clearAll() {
        // Each service drops its own memo; the flag service has none and is left out. A service
        // added to this class that remembers answers needs its own line here, or its answers would
        // outlast the sign-out.
        notes_.clearAll();
        series_.clearAll();
        cohort_.clearAll();
        comparisons_.clearAll();
        sections_.clearAll();
        revisionSheets_.clearAll();
        flashcards_.clearAll();
    }

private:
    exam_notes::AnnotationService notes_;
    series_analytics::SeriesAnalyticsService series_;
    cohort_insights::CohortInsightsService cohort_;
    question_flags::QuestionFlagService flags_;
    mock_comparison::MockComparisonService comparisons_;
    section_analytics::SectionAnalyticsService sections_;
    ai_revision::AiRevisionSheetService revisionSheets_;
    ai_flashcards::AiFlashcardsService flashcards_;
};
