#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/models/test_exam_paper_list_model.h"

// Finds a mock paper by its id in the mock catalogue, as its series list gives it: in the series
// named, else in every category of both exam tracks, the series first. Whoever holds only a
// mock's id (a link, a recommendation, a resume row) reads the paper's row this way.
class MockPaperFinder {
public:
    // The paper's row; nothing when no category holds it or the catalogue could not be read.
    static QCoro::Task<std::optional<TestExamPaperListModel>> find(QString examId, QString seriesId = {});
};
