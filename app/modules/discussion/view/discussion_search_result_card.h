#pragma once
#include <QVariantMap>

#include "app/models/json_kit.h"
#include "app/widgets/tappable.h"

// One hit of the discussion search: the display id and topic, the question's first three lines,
// the matching post's snippet, the post and upvote counts and the best answer's badge (Faculty
// before AI). A press opens the thread; a hit that names neither question nor display id opens
// nothing.
class DiscussionSearchResultCard : public Tappable {
    Q_OBJECT
public:
    explicit DiscussionSearchResultCard(Json hit, QWidget* parent = nullptr);
    const Json& hit() const { return hit_; }
    // The route arguments that open the hit's thread; empty when it names no thread.
    static QVariantMap openArguments(const Json& hit);
    // The badge the hit earns: "Faculty", "AI" or none.
    static QString badge(const Json& hit);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* headRow();
    QWidget* snippetBox(const QString& snippet);
    QWidget* statsRow();

    Json hit_;
};
