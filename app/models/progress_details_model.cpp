/*
 * Reads the progress reply into a flat record of totals and writes it back under the same fourteen
 * keys. fromJson checks for an object before it reads a key. Nothing is compared or added up, so a
 * completed count may exceed its total, and a screen that divides them must handle that and a zero
 * total itself.
 */
#include "app/models/progress_details_model.h"

using namespace json_kit;

ProgressDetailsModel ProgressDetailsModel::fromJson(const Json& j) {
    expectObject(j, "ProgressDetailsModel");
    ProgressDetailsModel m;
    m.mcqExamCount = integer(j, "McqExamCount");
    m.mcqAttemptExamCount = integer(j, "McqAttemptExamCount");
    m.mcqQuestion = integer(j, "mcqQuestion");
    // The key is spelled without the second p on both sides; correcting it in one place would
    // break the round trip.
    m.mcqAttemtQuestion = integer(j, "mcqAttemtQuestion");
    m.neetSsExamCount = integer(j, "Neet_SSExamCount");
    m.neetSsUserExamCount = integer(j, "Neet_SSUserExamCount");
    m.inissEtExamCount = integer(j, "INISS_ETExamCount");
    m.inissEtUserExamCount = integer(j, "INISS_ETUserExamCount");
    m.videoCount = integer(j, "videoCount");
    m.completedVideoCount = integer(j, "completedVideoCount");
    // Durations go through number rather than integer and stay Json, so a fraction such as 12.5
    // need not be cut to 12.
    m.totalVideoDuration = number(j, "totalVideoDuration");
    m.completedVideoDuration = number(j, "completedVideoDuration");
    m.pdfCount = integer(j, "pdfCount");
    m.completedPdfCount = integer(j, "completedPdfCount");
    return m;
}

Json ProgressDetailsModel::toJson() const {
    Json o = Json::object();
    o["McqExamCount"] = write(mcqExamCount);
    o["McqAttemptExamCount"] = write(mcqAttemptExamCount);
    o["mcqQuestion"] = write(mcqQuestion);
    o["mcqAttemtQuestion"] = write(mcqAttemtQuestion);
    o["Neet_SSExamCount"] = write(neetSsExamCount);
    o["Neet_SSUserExamCount"] = write(neetSsUserExamCount);
    o["INISS_ETExamCount"] = write(inissEtExamCount);
    o["INISS_ETUserExamCount"] = write(inissEtUserExamCount);
    o["videoCount"] = write(videoCount);
    o["completedVideoCount"] = write(completedVideoCount);
    o["totalVideoDuration"] = write(totalVideoDuration);
    o["completedVideoDuration"] = write(completedVideoDuration);
    o["pdfCount"] = write(pdfCount);
    o["completedPdfCount"] = write(completedPdfCount);
    return o;
}
