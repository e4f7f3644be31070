#pragma once
#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <optional>

#include "app/services/bookmarks/unified_bookmarks_page.h"

class UnifiedBookmarksService;

// The practice filter over the bookmarked MCQs: source switches, answer statuses and topics
// (sent to the server, reloaded 400 ms after the last change), book sources (local), the mode,
// and the count of matching questions. Starts a practice, a timed test or read mode on the
// server, or turns the matching questions into a custom module. A newer load always wins.
class BookmarkPracticeFilterStore : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kRefreshDebounceMs = 400;
    static constexpr int kMaxQuestions = 500;
    static constexpr int kModuleWaitTries = 30;
    static constexpr qint64 kModuleWaitStepMs = 200;
    enum class Mode { practice, test, read, customModule };

    struct Inputs {
        QStringList preselectTags;
        QString preselectTopic;
        QStringList statsTopics;
        QStringList statsBooks;
        QStringList preselectIds;
        // The mode chosen at the start: "practice", "test", "read" or "customModule" (the way in
        // that offers module creation opens on it); practice otherwise.
        Mode mode = Mode::practice;
        static Inputs fromRoute(const QVariant& arguments);
    };

    // `service`: not owned.
    BookmarkPracticeFilterStore(UnifiedBookmarksService* service, Inputs inputs, QObject* parent = nullptr);

    const Inputs& inputs() const { return inputs_; }
    bool loaded() const { return loaded_; }
    bool busy() const { return busy_; }
    bool loadingIds() const { return loadingIds_; }
    bool includeMcqBank() const { return includeMcqBank_; }
    bool includeMock() const { return includeMock_; }
    const QSet<QString>& statusTags() const { return statusTags_; }
    const QSet<QString>& topics() const { return topics_; }
    const QSet<QString>& books() const { return books_; }
    Mode mode() const { return mode_; }
    const QString& title() const { return title_; }
    const BookmarkFilterFacets& facets() const { return facets_; }
    const UnifiedBookmarksPage& page() const { return page_; }
    // The matching bookmarks: the loaded page narrowed by the source switches, topics and books.
    QList<UnifiedBookmark> finalBookmarks() const;
    QString ctaLabel() const;
    // The count a status chip shows (facets, else the page's stats, else 0).
    qint64 statusCount(const QString& tag) const;
    qint64 sourceCount(const QString& source) const;
    static QString defaultTitle(const QSet<QString>& tags, const QStringList& topics);
    // The summary over the start button: how many questions match, then their wrong (answered
    // and not correct: one never answered is not wrong), guessed and slow counts and the
    // minutes they take, one a question.
    struct Summary {
        QString matching;
        QString breakdown;
    };
    static Summary summaryOf(const QList<UnifiedBookmark>& bookmarks);

    // Opens: a preselected start, or the facets and matching questions.
    void open();
    // Asks for the facets and the matching questions now.
    void refreshNow();
    // The same 400 ms after the last call (a status, topic or dashboard change).
    void refresh();
    // Asks for both now and returns once both replies are in (pull to refresh).
    QCoro::Task<void> reload();
    void toggleStatus(const QString& tag);
    void toggleTopic(const QString& topic);
    void toggleBook(const QString& book);
    void setIncludeMcqBank(bool on);
    void setIncludeMock(bool on);
    void setMode(Mode mode);
    void setTitle(const QString& title) { title_ = title; }
    // The main button; the outcome arrives as `opened` or `message`.
    void start();

signals:
    void changed();
    // A screen to replace this one with, and its arguments.
    void opened(const QString& route, const QVariantMap& arguments);
    // A bottom message; `danger` for failures.
    void message(const QString& text, bool danger);

private:
    QCoro::Task<void> loadFacets(quint64 generation);
    QCoro::Task<void> loadIds(quint64 generation);
    QCoro::Task<void> startFromFilters(QString mode);
    QCoro::Task<void> startPreselected();
    QCoro::Task<void> startCustomModule();
    QCoro::Task<void> createCustomModule(QStringList questionIds);
    QString sessionTitle() const;

    UnifiedBookmarksService* service_;
    Inputs inputs_;
    bool loaded_ = false;
    bool busy_ = false;
    bool loadingIds_ = false;
    bool includeMcqBank_ = true;
    bool includeMock_ = true;
    QSet<QString> statusTags_;
    QSet<QString> topics_;
    QSet<QString> books_;
    Mode mode_ = Mode::practice;
    QString title_;
    BookmarkFilterFacets facets_ = BookmarkFilterFacets::empty();
    UnifiedBookmarksPage page_;
    quint64 generation_ = 0;
    quint64 refreshGeneration_ = 0;
};

// Whether a custom-test creation reply made a module: a JSON object whose "success" is true, or,
// when it says nothing about success, one that carries a non-null "_id" or "data". A reply that
// says "success": false is never a module, whatever else it carries.
bool bookmarkModuleCreated(const QByteArray& body);
