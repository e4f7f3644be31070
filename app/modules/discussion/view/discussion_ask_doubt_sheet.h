#pragma once
#include <QCoroTask>
#include <QWidget>

// The "Ask a doubt" sheet of the community home: a doubt about a specific MCQ (opens the
// search) or a general concept doubt (opens the concept compose screen).
class DiscussionAskDoubtSheet : public QWidget {
    Q_OBJECT
public:
    explicit DiscussionAskDoubtSheet(QWidget* parent = nullptr);
    // Opens the sheet over `context`; when an option was chosen, opens its route after the
    // sheet has closed. Completes when the sheet closes.
    static QCoro::Task<void> show(QWidget* context);
};
