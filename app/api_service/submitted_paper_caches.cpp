#include "app/api_service/submitted_paper_caches.h"

#include "app/api_service/error_book_api.h"
#include "app/api_service/mcq_review_api.h"

void SubmittedPaperCaches::drop() {
    ErrorBookApi::dropCachedReplies();
    McqReviewApi::dropCachedQueue();
    ++papersTaken_;
}

int SubmittedPaperCaches::papersTaken() { return papersTaken_; }
