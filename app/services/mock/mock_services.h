#pragma once
#include "app/core/app_export.h"
#include <QObject>

#include "app/services/mock/exam_series_list_service.h"
#include "app/services/mock/mock_context_service.h"
#include "app/services/mock/mock_exam_smart_service.h"
#include "app/services/mock/mock_schedule_service.h"
#include "app/services/mock/rank_prediction_service.h"

// The mock services of one app, reached as an app-wide store
// (`AppScope::of(widget)->get<MockServices>()`): the home bundle's 90-second cache, the series
// bundles and the rank answers are shared by every screen instead of one copy per screen.
class APP_EXPORT MockServices : public QObject {
    Q_OBJECT
public:
    explicit MockServices(QObject* parent = nullptr) : QObject(parent) {}

    MockScheduleService& schedule() { return schedule_; }
    MockExamSmartService& homeBundles() { return smart_; }
    MockExamAnalysisService& examAnalysis() { return examAnalysis_; }
    ExamSeriesListService& seriesList() { return seriesList_; }
    RankPredictionService& rankPrediction() { return rankPrediction_; }
    MockContextService& context() { return context_; }
    MockAnalysisService& analysis() { return analysis_; }

private:
    MockScheduleService schedule_;
    MockExamSmartService smart_;
    MockExamAnalysisService examAnalysis_;
    ExamSeriesListService seriesList_;
    RankPredictionService rankPrediction_;
    MockContextService context_;
    MockAnalysisService analysis_;
};
