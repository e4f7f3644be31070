#pragma once
// The replies of the catalogue, home and printed-notes calls that the data layer still holds
// whole (see HeldReplyModel): the feature screens read their members.
#include "app/models/held_reply_model.h"

// The history, quiz, query and order replies have their own models now; they are included here
// so that a file which includes this header for them still gets their definitions.
#include "app/models/book_offer_model.h"
#include "app/models/continue_watching_model.h"
#include "app/models/create_address_model.h"
#include "app/models/create_book_order_model.h"
#include "app/models/create_custom_test_query_model.h"
#include "app/models/create_quiz_query_model.h"
#include "app/models/create_video_note_history_model.h"
#include "app/models/get_address_model.h"
#include "app/models/get_all_user_order_model.h"
#include "app/models/home_page_watching_model.h"
#include "app/models/pincode_address_model.h"
#include "app/models/quiz_model.h"

// Video catalogue: a topic's chapter outline and the renditions of one hosted video.
PELSKORA_HELD_REPLY_MODEL(GetAllVideoTopicDetailModel);
PELSKORA_HELD_REPLY_MODEL(GetVideoQualityDataModel);
// Sectioned tests: one section with its duration, lock rules and counts.
PELSKORA_HELD_REPLY_MODEL(GetSectionListModel);
// Blogs and the global search.
PELSKORA_HELD_REPLY_MODEL(GetBlogsListModel);
PELSKORA_HELD_REPLY_MODEL(GetBlogDetailsModel);
PELSKORA_HELD_REPLY_MODEL(GlobalSearchDataModel);
// Printed notes: the two book catalogues.
PELSKORA_HELD_REPLY_MODEL(BookModel);
PELSKORA_HELD_REPLY_MODEL(GetAllBookModel);
