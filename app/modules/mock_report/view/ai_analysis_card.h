#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/services/mock/mock_context.h"

class QVBoxLayout;

// The server's AI analysis of one finished mock attempt: the performance summary with a tone
// line, the mentor's takeaway, up to four insight tiles, the day-by-day plan and a diagnosis per
// topic. It loads once when created (and again on "Retry"); a progress card while it waits, an
// error card with "Retry" when nothing came back. It starts folded to its header.
class AiAnalysisCard : public QWidget {
    Q_OBJECT
public:
    // Gives the attempt's analysis, or nothing (the default asks the app's mock analysis service).
    using Loader = std::function<QCoro::Task<std::optional<MockExamAnalysis>>(QString userExamId)>;

    explicit AiAnalysisCard(QString userExamId, Loader loader = {}, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    // The error card's text; empty while the analysis shows.
    QString message() const;
    void retry();

private:
    QCoro::Task<void> load();
    void rebuild();
    QWidget* skeleton();
    QWidget* errorCard();
    QWidget* content();
    QWidget* expandedBody();
    QWidget* toggleRow(const QString& icon, const QString& title, bool* open, const char* name, QWidget* parent);

    QString userExamId_;
    Loader loader_;
    std::optional<MockExamAnalysis> analysis_;
    bool loading_ = true;
    std::optional<QString> message_;
    bool expanded_ = false, planOpen_ = false, topicsOpen_ = false;
    QVBoxLayout* column_ = nullptr;
};
