#pragma once
#include <QWidget>

#include "app/models/trend_analysis_model.h"

// How the student's marks and rank moved across the mocks of one series: the overall change, a
// line chart of the marks, one of the rank (a better rank drawn higher) and a summary with the
// average improvement, the ranks gained and a projected next score. Takes no space for fewer
// than two rows.
class SeriesTrajectoryCard : public QWidget {
    Q_OBJECT
public:
    explicit SeriesTrajectoryCard(const QList<TrendAnalysisModel>& rows, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
