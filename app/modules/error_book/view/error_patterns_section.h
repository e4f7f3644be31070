#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/modules/error_book/store/error_book_models.h"

class ErrorBookService;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
}

// The recurring mistakes the server found in the student's recent errors, one card per pattern
// with a drill over the pattern's topics. It loads when first shown, reloads (with the server
// asked to recompute) from its refresh button, and shows nothing when there is no pattern. A
// drill hands the set it built to `onDrill`; the section itself never opens the player.
class ErrorPatternsSection : public QWidget {
    Q_OBJECT
public:
    using DrillCallback = std::function<void(QList<CustomSetEntry>)>;
    ErrorPatternsSection(ErrorBookService* service, DrillCallback onDrill, QWidget* parent = nullptr);

    // The last payload; nothing until the first load ends.
    const std::optional<PatternsPayload>& payload() const { return payload_; }
    bool loading() const { return loading_; }
    bool refreshing() const { return refreshing_; }
    // The positions of the cards whose drill is being built.
    const QSet<int>& building() const { return building_; }
    // What the refresh button does: reload with the server asked to recompute.
    void refresh();
    // What a tap on the card at `index` does.
    void drillPattern(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load(bool force);
    QCoro::Task<void> runDrill(int index, ErrorPatternCard card);
    void render();
    QWidget* patternCard(const ErrorPatternCard& card, int index, QWidget* parent);

    QPointer<ErrorBookService> service_;
    DrillCallback onDrill_;
    QVBoxLayout* column_;
    std::optional<PatternsPayload> payload_;
    bool loading_ = true;
    bool refreshing_ = false;
    bool started_ = false;
    int generation_ = 0;
    QSet<int> building_;
};
