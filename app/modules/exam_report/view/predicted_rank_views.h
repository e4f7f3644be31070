#pragma once
#include <QWidget>

#include "app/modules/exam_report/store/overview_content.h"

// The overview's predicted-rank block for the NEET SS family: the extrapolation banner and the
// best / worst summary, then the grid of each year's predicted range with its zone.
namespace predicted_rank_views {

// The banner (when the score was scaled) above the best / worst summary box.
QWidget* summaryHeader(const OverviewContent& content, QWidget* parent);
// The card of year rows under a blue header band, with the disclaimer below.
QWidget* yearGrid(const QList<OverviewContent::YearRow>& years, const QString& pillLabel, QWidget* parent);

}  // namespace predicted_rank_views
