#pragma once
#include <QWidget>

#include "app/models/test_topic_model.h"
#include "app/modules/mcq_bank/store/chapter_rules.h"

// A topic's badge in the chapter page, 36 by 36: the progress ring always, over the topic's
// cover illustration at 35 % once the illustration service knows one (nothing under the ring
// until then). The illustration is looked up by the topic id, else by its sid.
class ChapterTopicBadge : public QWidget {
    Q_OBJECT
public:
    ChapterTopicBadge(const TestTopicModel& topic, const chapter_rules::TopicFigures& figures, QWidget* parent = nullptr);
};
