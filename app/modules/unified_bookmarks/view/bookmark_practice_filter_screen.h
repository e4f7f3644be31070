#pragma once
#include <QVariant>
#include <QWidget>

class BookmarkPracticeFilterStore;
class CustomButton;
class KitText;
class KitTextField;
class QVBoxLayout;
class UnifiedBookmarksService;

// Turns the bookmarked MCQs into a session: source, answer status, topic and book source
// filters, the count that matches, a mode (practice, test, read or a new custom module) and the
// start button. A started session or a created module replaces this screen.
class BookmarkPracticeFilterScreen : public QWidget {
    Q_OBJECT
public:
    explicit BookmarkPracticeFilterScreen(const QVariant& arguments, UnifiedBookmarksService* service = nullptr,
                                          QWidget* parent = nullptr);
    BookmarkPracticeFilterStore* store() const { return store_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void addSection(const QString& title, QWidget* content);
    QWidget* chips(const QStringList& keys, const std::function<QString(const QString&)>& label,
                   const std::function<bool(const QString&)>& on, const std::function<void(const QString&)>& pick, const QString& name);
    void replaceWith(const QString& route, const QVariantMap& arguments);

    QVariant arguments_;
    UnifiedBookmarksService* service_;
    BookmarkPracticeFilterStore* store_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    KitText* resolved_ = nullptr;
    KitText* message_ = nullptr;
    CustomButton* start_ = nullptr;
    KitTextField* titleField_ = nullptr;
    bool started_ = false;
};
