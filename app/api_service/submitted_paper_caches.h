#pragma once
#include "app/core/app_export.h"

// The stored replies a paper the server accepted makes out of date: the server judges its
// answers into the error book and puts its wrong answers in the review queue, and both keep
// their lists and counts for half an hour. Every path that hands a paper in calls `drop` once
// the server has taken it, so the next look at either reads the server again.
class APP_EXPORT SubmittedPaperCaches {
public:
    static void drop();
    // How many times `drop` ran in this process: a view built from those replies compares it
    // with the count it was built at to learn whether a paper has come in since.
    static int papersTaken();

private:
    static inline int papersTaken_ = 0;
};
