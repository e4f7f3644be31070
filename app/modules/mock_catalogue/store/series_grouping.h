#pragma once
#include <QHash>
#include <QList>
#include <QString>

#include "app/models/test_exam_paper_list_model.h"
#include "app/services/mock/series_list_bundle.h"

// How the series list splits a series' papers into collapsible groups. Pure: called again on
// every rebuild of the list, one pass over the papers plus one sort.
enum class SeriesGroupMode { smart, book, sequence, flat };

struct SeriesGroup {
    QString key;    // the group's collapsed-state key within one result
    QString label;
    QString blurb;
    QString icon;   // one emoji
    QList<TestExamPaperListModel> papers;  // never empty
};

// `seriesById`: the series bundle's per-test records keyed by exam id (later records win).
QList<SeriesGroup> groupSeriesPapers(const QHash<QString, series_list::SeriesTest>& seriesById, SeriesGroupMode mode,
                                     const QList<TestExamPaperListModel>& papers);
