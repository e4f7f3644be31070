#pragma once
#include "app/core/app_export.h"
// The key runs that the watch-history rows share (the video, notes, test and mock rows of the
// library, and the home strip's row, which carries all kinds at once). Each row lists its keys in
// the server's order; where that order holds one of these runs, the row hands it its model and
// field (JsonFieldReader or JsonFieldWriter), so a run is spelled once for every row and for both
// reading and writing. A run names the members it visits; every row using it has them.
class APP_EXPORT WatchHistoryKeys {
public:
    // "_id", "id", "__v": the record's own ids.
    template <typename Row, typename Field>
    static void record(Row& row, const Field& field) {
        field("_id", row.sId);
        field("id", row.id);
        field("__v", row.v);
    }

    // Where the content sits in the catalogue, and its title.
    template <typename Row, typename Field>
    static void placement(Row& row, const Field& field) {
        field("category_id", row.categoryId);
        field("subcategory_id", row.subcategoryId);
        field("title", row.title);
        field("topic_id", row.topicId);
    }

    // The content record: its times, ids, type and addresses.
    template <typename Row, typename Field>
    static void source(Row& row, const Field& field) {
        field("created_at", row.createdAt);
        field("updated_at", row.updatedAt);
        field("sid", row.sid);
        field("content_id", row.contentId);
        field("pdf_id", row.pdfId);
        field("content_type", row.contentType);
        field("video_url", row.videoUrl);
        field("content_url", row.contentUrl);
    }

    // The catalogue names of the content.
    template <typename Row, typename Field>
    static void names(Row& row, const Field& field) {
        field("topic_name", row.topicName);
        field("subcategory_name", row.subcategoryName);
        field("category_name", row.categoryName);
    }

    // What a video row plays and downloads, and the student's marks on it.
    template <typename Row, typename Field>
    static void media(Row& row, const Field& field) {
        field("videoFiles", row.videoFiles);
        field("downloadVideo", row.downloadVideo);
        field("isBookmark", row.isBookmark);
        field("annotation", row.annotation);
        field("hlsLink", row.hlsLink);
    }

    // Whether wrong answers cost marks, and how many.
    template <typename Row, typename Field>
    static void marking(Row& row, const Field& field) {
        field("negative_marking", row.negativeMarking);
        field("marks_deducted", row.marksDeducted);
    }

    // The server's attempt flags of a test or mock.
    template <typename Row, typename Field>
    static void attemptFlags(Row& row, const Field& field) {
        field("isDeclaration", row.isDeclaration);
        field("isAttempt", row.isAttempt);
        field("isSection", row.isSection);
    }

    // The test's name, duration and marks per right answer.
    template <typename Row, typename Field>
    static void examTerms(Row& row, const Field& field) {
        field("exam_name", row.examName);
        field("time_duration", row.timeDuration);
        field("marks_awarded", row.marksAwarded);
    }

    // The attempts made, the instruction, practice mode and the start time.
    template <typename Row, typename Field>
    static void attemptDetails(Row& row, const Field& field) {
        field("attempt", row.attempt);
        field("instruction", row.instruction);
        field("is_practice_mode", row.isPracticeMode);
        field("fromtime", row.fromtime);
    }
};
