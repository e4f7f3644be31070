#pragma once
#include <QWidget>

#include "app/services/solution_review/related_content.h"

class RelatedContentService;

// "Learn first": the concepts a question builds on, as small chips (true prerequisites with a back
// arrow in the accent colour, concepts that merely occur with the topic with a link). It takes
// no space while loading, when signed out, when there are none or when anything failed.
class PrerequisiteStrip : public QWidget {
    Q_OBJECT
public:
    PrerequisiteStrip(QString collection, QString questionId, QWidget* parent = nullptr);
    // Loads from `service` (the app's when none is given); once.
    void load(RelatedContentService* service = nullptr);
    // Shows the concepts (none hides the strip).
    void showConcepts(const QList<PrerequisiteConcept>& concepts);
    QStringList chipNames() const { return names_; }

private:
    QString collection_, questionId_;
    QStringList names_;
    bool started_ = false;
};
