#pragma once
#include <QCoroTask>
#include <QVariant>
#include <QWidget>
#include <functional>

class BookmarkPracticeFilterStore;
class BookmarkProgressDashboard;
class CustomButton;
class KitText;
class KitTextField;
class QVBoxLayout;
class UnifiedBookmarksService;

// Turns the bookmarked MCQs into a session: the progress of earlier sessions, source, answer
// status, topic and book source filters, the count that matches, a mode (practice, test, read or
// a new custom module) and the start button. A practice or a read opens over this screen, which
// reads its progress again once it closes; a test or a created module replaces it. Pulling the
// list (or F5) loads the counts, the questions and the progress again.
class BookmarkPracticeFilterScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTopicsShown = 6;

    explicit BookmarkPracticeFilterScreen(const QVariant& arguments, UnifiedBookmarksService* service = nullptr,
                                          QWidget* parent = nullptr);
    BookmarkPracticeFilterStore* store() const { return store_; }
    BookmarkProgressDashboard* dashboard() const { return dashboard_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void addSourceSection();
    void addStatusSection();
    void addTopicSection();
    void addBookSection();
    void addModeSection();
    void addModuleNameSection();
    void updateBottomPanel();
    QWidget* chipFlow(const QStringList& keys, const std::function<QString(const QString&)>& label,
                      const std::function<bool(const QString&)>& chosen, const std::function<void(const QString&)>& pick,
                      bool filled, const QString& name);
    void showToast(const QString& text, bool danger);
    // Opens what the store started: a session over this screen, the module list in its place.
    void openFromHere(const QString& route, const QVariantMap& arguments);
    // Opens a session over this screen and reads the progress again once it is closed.
    QCoro::Task<void> openSessionOver(QString route, QVariantMap arguments);
    void replaceWith(const QString& route, const QVariantMap& arguments);

    QVariant arguments_;
    UnifiedBookmarksService* service_;
    BookmarkPracticeFilterStore* store_ = nullptr;
    BookmarkProgressDashboard* dashboard_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* sections_ = nullptr;
    QVBoxLayout* sectionsColumn_ = nullptr;
    QWidget* panel_ = nullptr;
    KitText* matching_ = nullptr;
    KitText* breakdown_ = nullptr;
    CustomButton* start_ = nullptr;
    KitTextField* titleField_ = nullptr;
    bool showAllTopics_ = false;
    bool started_ = false;
};
