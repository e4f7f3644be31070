#pragma once
#include <QWidget>
#include <optional>

#include "app/services/solution_review/related_content.h"

class RelatedContentService;
class SimilarMCQsService;
class QVBoxLayout;

// "Related": from a solved question to more practice on its concept in the question bank, the
// notes that teach it and the lectures that cover it (two of each at most), marking the items
// that match the exact concept. A row opens its target: the practice set of the similar
// questions, the notes reader or the video player at the moment the concept is taught. It loads
// once when first shown (both answers together), shows a placeholder meanwhile, and takes no
// space when there is nothing to show or anything failed.
class RelatedSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownPerKind = 2;

    RelatedSection(QString collection, QString questionId, QString topicName, QWidget* parent = nullptr);
    // Loads from the given services (the app's when none are given); once.
    void load(RelatedContentService* related = nullptr, SimilarMCQsService* similar = nullptr);
    // Shows the answers (none: that service had nothing).
    void showResults(const std::optional<SimilarMCQsResult>& similar, const std::optional<RelatedContentResult>& related);
    bool loading() const { return loading_; }
    // The rows on show, in order (their accessible names).
    QStringList rowNames() const;
    QList<QWidget*> rows() const { return rows_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void addRow(QWidget* row);

    QString collection_, questionId_, topicName_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    QList<QWidget*> rows_;
    bool loading_ = false;
    bool started_ = false;
};
