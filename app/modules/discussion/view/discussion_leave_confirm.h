#pragma once
#include <QWidget>

// "Cancel upload?" while pictures still upload: answers true on Discard, nothing on Stay.
class DiscussionLeaveConfirm : public QWidget {
    Q_OBJECT
public:
    explicit DiscussionLeaveConfirm(QWidget* parent = nullptr);
};
