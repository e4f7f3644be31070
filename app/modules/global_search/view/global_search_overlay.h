#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "app/services/handoff/handoff_state.h"
#include "app/services/search/search_records.h"

class GlobalSearchStore;
class DictationEvents;
class HandoffRegistry;
class KitTextField;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The search page ("globalSearch", Ctrl+K, the home's search field): one field over every
// bucket, a strip of bucket chips, autocomplete while typing, then a "Did you mean" banner, the
// topic card and one section of result cards per bucket; with nothing searched, the saved,
// recent and trending searches and four quick searches. A recognised MCQ id jumps to its
// passport. Escape closes it.
class GlobalSearchOverlay : public QWidget, public HandoffCapable {
    Q_OBJECT
public:
    GlobalSearchOverlay(std::optional<SearchBucket> preselected, QString initialQuery, QWidget* parent = nullptr);
    ~GlobalSearchOverlay() override;
    // Opens with `text` in the field as though typed there (suggestions, no search yet).
    void startTyped(const QString& text) { typed_ = text; }

    GlobalSearchStore* store() const { return store_; }
    KitTextField* field() const { return field_; }
    // The section headers and card titles shown, in order (tests).
    QStringList shownTexts() const;
    std::optional<HandoffState> buildHandoffState() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void rebuildChips();
    QWidget* coldState();
    QWidget* resultsView();
    QWidget* headedBy(QScrollArea* area);
    QWidget* failedView();
    QWidget* emptyView();
    QWidget* resultCard(const SearchHit& hit, SearchBucket section, QWidget* parent);
    void openHit(const SearchHit& hit);
    void setBucket(std::optional<SearchBucket> bucket);
    void takeSuggestion(const QString& value);
    static QCoro::Task<void> stopListening();
    void listenForSpeechEvents();
public:
    // The speech facility's stream of status changes and partial results.
    static QString speechEventsChannel();
private:
    void openDirect(const SearchDirect& direct);
    void putQuery(const QString& text, bool search);
    void publishTutorContext();
    QCoro::Task<void> saveSearch();
    QCoro::Task<void> toggleVoice();
    void setListening(bool on);
    void snack(const QString& text, int ms);
    void close();

    GlobalSearchStore* store_ = nullptr;
    KitTextField* field_ = nullptr;
    QWidget* saveButton_ = nullptr;
    QWidget* clearButton_ = nullptr;
    QWidget* header_ = nullptr;  // the field, the chips and the suggestions
    QHBoxLayout* headerRow_ = nullptr;  // centres the header over the page's column
    QWidget* chips_ = nullptr;
    QHBoxLayout* chipRow_ = nullptr;
    QWidget* suggestions_ = nullptr;
    QWidget* suggestionRow_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* page_ = nullptr;
    QStringList shown_;
    HandoffRegistry* handoff_ = nullptr;
    QString initialQuery_;
    QString typed_;
    bool started_ = false;
    bool speechAvailable_ = false;
    bool listening_ = false;
    QPointer<QWidget> mic_;
    DictationEvents* speechEvents_ = nullptr;
};
