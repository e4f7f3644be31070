#pragma once
// The replies of the home, history, catalogue and printed-notes calls that the data layer holds
// whole (see HeldReplyModel): the feature screens read their members.
#include "app/models/held_reply_model.h"

// Video catalogue: a topic's chapter outline and the renditions of one hosted video.
PELSKORA_HELD_REPLY_MODEL(GetAllVideoTopicDetailModel);
PELSKORA_HELD_REPLY_MODEL(GetVideoQualityDataModel);
// Sectioned tests: one section with its duration, lock rules and counts.
PELSKORA_HELD_REPLY_MODEL(GetSectionListModel);
// Home and watch history.
PELSKORA_HELD_REPLY_MODEL(ContinueWatchingModel);
PELSKORA_HELD_REPLY_MODEL(HomePageWatchingModel);
PELSKORA_HELD_REPLY_MODEL(CreateVideoNoteHistoryModel);
PELSKORA_HELD_REPLY_MODEL(GetBlogsListModel);
PELSKORA_HELD_REPLY_MODEL(GetBlogDetailsModel);
PELSKORA_HELD_REPLY_MODEL(GlobalSearchDataModel);
// Today's quiz.
PELSKORA_HELD_REPLY_MODEL(QuizModel);
// Replies to a query raised on a custom-test or quiz question.
PELSKORA_HELD_REPLY_MODEL(CreateCustomTestQueryModel);
PELSKORA_HELD_REPLY_MODEL(CreateQuizQueryModel);
// Printed notes: the two book catalogues, the offer, orders and addresses.
PELSKORA_HELD_REPLY_MODEL(BookModel);
PELSKORA_HELD_REPLY_MODEL(GetAllBookModel);
PELSKORA_HELD_REPLY_MODEL(BookOfferModel);
PELSKORA_HELD_REPLY_MODEL(CreateBookOrderModel);
PELSKORA_HELD_REPLY_MODEL(GetAllUserOrderModel);
PELSKORA_HELD_REPLY_MODEL(GetAddressModel);
PELSKORA_HELD_REPLY_MODEL(CreateAddressModel);
PELSKORA_HELD_REPLY_MODEL(PincodeAddressModel);
