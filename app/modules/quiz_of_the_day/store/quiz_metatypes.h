#pragma once
#include <QList>
#include <QMetaType>

#include "app/models/quiz_model.h"
#include "app/models/quiz_report_by_category_model.h"
#include "app/models/quiz_solution_reports_model.h"

// The quiz records that travel in route arguments.
Q_DECLARE_METATYPE(QuizModel)
Q_DECLARE_METATYPE(QuizReportByCategoryModel)
Q_DECLARE_METATYPE(QList<QuizSolutionReportsModel>)
